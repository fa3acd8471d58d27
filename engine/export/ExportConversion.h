#pragma once
// The export's conversion of a text for an export code, as the export pipeline runs it.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/tables/EngineTables.h"

namespace ExportModule {

// What an export code asks of the engine.
struct ExportProfile {
  bool skip = false;  // no conversion at all
  int32_t reverseLetters = 0, reverseWords = 0, vavMode = 0, keepRunOrder = 0;
  int32_t ligatureReverse = 0;
  bool reverseLines = false;
  bool convert = false;
  int32_t convertMode = 0;
};
ExportProfile ExportProfileFor(int32_t exportCode);

// The whole conversion of the export text for an export code: every line end made lineBreak
// (the target platform's: CR in Mac mode, CR LF in Windows mode), then (unless code 0) each
// line shaped, the lines joined (last to first for 301-399), ligatures and the font encoding;
// then the digits by numberConvert (the "NumberConvertPopupMenu" index) and the clean-up. Code
// points above U+10FFFF and surrogates read as U+FFFD.
std::u32string ConvertForExport(const KeyCodeSystemModule::EngineTables& tables,
                                std::u32string_view text, int32_t exportCode, int32_t numberConvert,
                                std::u32string_view lineBreak);
QString ConvertForExport(const QString& text, int32_t exportCode, int32_t numberConvert,
                         QStringView lineBreak);

}  // namespace ExportModule
