#include "engine/ExportSingleNumber.h"

#include "engine/EngineTables.h"

namespace ExportModule {

QString ConvertSingleNumber(const QString& character, int32_t mode) {
  if (mode == 1) return KeyCodeSystemModule::LatinNumaralDict.value(character, character);
  if (mode == 2) return KeyCodeSystemModule::ArabicNumaralDict.value(character, character);
  return character;
}

}  // namespace ExportModule
