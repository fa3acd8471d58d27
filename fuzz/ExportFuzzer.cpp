// Shaping and the whole export conversion over any code point sequence. The first bytes choose
// the export code (0..399, every code the export menu can hold), the digit conversion, the
// shaping switches, the ligature set and the line break; every three bytes after them make one code
// point (up to U+FFFFFF: surrogates and values above U+10FFFF included).
#include <string>

#include "engine/export/EngineSetup.h"
#include "engine/export/ExportModule.h"
#include "engine/tables/KeyCodeSystemModule.h"
#include "engine/tables/ScrambleModule.h"
#include "engine/typing/ParseArabic.h"

namespace {

const KeyCodeSystemModule::EngineTables& tables(bool allLigatures) {
  auto make = [](bool all) {
    ScrambleModule::SetKeyPiecesFromBuild();
    KeyCodeSystemModule::EngineTables t;
    KeyCodeSystemModule::SetupArabicCodeDicts(t, KeyCodeSystemModule::StoredLists::builtIn(), all);
    return t;
  };
  static const KeyCodeSystemModule::EngineTables some = make(false), all = make(true);
  return allLigatures ? all : some;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int32_t exportCode = (data[0] | (data[1] << 8)) % 400;
  const int32_t numberConvert = data[2] % 4;
  const uint8_t switches = data[3];
  std::u32string text;
  for (size_t i = 4; i + 3 <= size; i += 3)
    text.push_back(static_cast<char32_t>(data[i] | (data[i + 1] << 8) | (data[i + 2] << 16)));
  const auto& t = tables(switches & 0x10);
  (void)KeyCodeSystemModule::ParseArabic(t, text, switches & 1, (switches >> 1) & 1,
                                         (switches >> 2) & 1, (switches >> 3) & 1);
  (void)ExportModule::ConvertForExport(t, text, exportCode, numberConvert,
                                       switches & 0x20 ? U"\r\n" : U"\r");
  return 0;
}
