#pragma once
// Export text transforms and the font-encoding (VAV) conversion.
#include <QString>
#include <cstdint>
#include <string>

#include "engine/EngineTables.h"
#include "engine/StoredLists.h"

namespace ExportModule {

// Fills VavMasterDict and VavExpDict from the three stored font-encoding lists.
void LoadVAVReferences(KeyCodeSystemModule::EngineTables& tables,
                       const KeyCodeSystemModule::StoredLists& lists);
void LoadVAVReferences();

}  // namespace ExportModule

namespace ExportModule {

// Every line end becomes lineBreak, and " " + U+EFFFD goes wherever two neighbouring
// characters differ in being Arabic (a ZWJ or ZWNJ beside an Arabic letter counts as Arabic).
// The export itself inserts no markers (its shaper finds those places in the line), so a
// U+EFFFD the user typed is kept there.
std::u32string NormalizeTextForExport(const KeyCodeSystemModule::EngineTables& tables,
                                      std::u32string_view text, std::u32string_view lineBreak);
// With the platform's line break (CR in Mac mode, CR LF in Windows mode).
QString NormalizeTextForExport(const QString& text);
// Removes the boundary markers: " " + U+EFFFD, U+EFFFD + " ", then any U+EFFFD left.
std::u32string DeNormalizeTextForExport(std::u32string_view text);
QString DeNormalizeTextForExport(const QString& text);
// Mode 1: European digits to U+0660..; mode 2: both Arabic-Indic series to European; else none.
std::u32string ConvertNumbers(std::u32string text, int32_t mode);
QString ConvertNumbers(const QString& text, int32_t mode);
// One typed character through the numeral maps (mode 1 Latin -> Arabic-Indic, 2 the reverse).
QString ConvertSingleNumber(const QString& character, int32_t mode);
// Removes NUL characters.
QString CleanFinalText(const QString& text);
std::u32string CleanFinalText(std::u32string text);

// Font-encoding conversion. 301: every character through the VAV table, the whole text back to
// front (by code point, a combining mark kept after the character it follows; a two-character
// piece keeps its order); 201: "Not yet implimented"; any other mode: the empty text.
std::u32string ConverTTexts(const KeyCodeSystemModule::EngineTables& tables,
                            std::u32string_view text, int32_t mode);
QString ConverTTexts(const QString& text, int32_t mode);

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

// The whole conversion of the export text for an export code, as the export pipeline runs it:
// every line end made lineBreak (the target platform's: CR in Mac mode, CR LF in Windows mode),
// then (unless code 0) each line shaped, the lines joined (last to first for 301-399),
// ligatures and the font encoding; then the digits by numberConvert (the
// "NumberConvertPopupMenu" index) and the clean-up. Code points above U+10FFFF and surrogates
// read as U+FFFD.
std::u32string ConvertForExport(const KeyCodeSystemModule::EngineTables& tables,
                                std::u32string_view text, int32_t exportCode, int32_t numberConvert,
                                std::u32string_view lineBreak);
QString ConvertForExport(const QString& text, int32_t exportCode, int32_t numberConvert,
                         QStringView lineBreak);

}  // namespace ExportModule
