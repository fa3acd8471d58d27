#pragma once
// The encoding stage of the export: the font encoding (VAV), the digits and the clean-up of the
// finished text. The line writer (Utf16LineWriter.h) converts the digits on its way out with the
// same convertedDigit.
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/tables/EngineTables.h"
#include "engine/tables/UnicodeBidi.h"

namespace ExportModule {

// One digit under the export's number conversion: 1 makes Western digits Arabic-Indic, 2 makes
// Arabic-Indic and Extended Arabic-Indic digits Western; anything else is left as it is.
inline char32_t convertedDigit(char32_t c, int32_t mode) {
  if (mode == 1) {
    if (c >= U'0' && c <= U'9') return 0x0660 + (c - U'0');
  } else if (mode == 2) {
    if (c >= 0x0660 && c <= 0x0669) return U'0' + (c - 0x0660);
    if (c >= 0x06F0 && c <= 0x06F9) return U'0' + (c - 0x06F0);
  }
  return c;
}

// Mode 1: European digits to U+0660..; mode 2: both Arabic-Indic series to European; else none.
std::u32string ConvertNumbers(std::u32string text, int32_t mode);
QString ConvertNumbers(const QString& text, int32_t mode);
// One typed character through the numeral maps (mode 1 Latin -> Arabic-Indic, 2 the reverse).
QString ConvertSingleNumber(const QString& character, int32_t mode);
// Removes NUL characters.
QString CleanFinalText(const QString& text);
std::u32string CleanFinalText(std::u32string text);
// The same from position from on.
void dropNul(std::u32string& text, size_t from);

// What the font encoding keeps after the character before it: a combining mark.
inline bool staysOnCharacter(char32_t c) {
  return UnicodeBidi::isCombiningMark(UnicodeBidi::validCodePoint(c));
}

// The font encoding 301 of text, one character at a time to sink: back to front by character,
// each with the combining marks after it (a mark stays on its letter), every character through
// the VAV table.
template <typename Sink>
void encodeBackToFront(const KeyCodeSystemModule::EngineTables& tables, std::u32string_view text,
                       Sink&& sink) {
  const bool mapped = !tables.VavMasterDict.isEmpty();  // the shipped chart maps nothing
  for (size_t end = text.size(); end > 0;) {
    size_t start = end - 1;
    while (start > 0 && staysOnCharacter(text[start])) --start;
    for (size_t i = start; i < end; ++i) {
      const char32_t c = UnicodeBidi::validCodePoint(text[i]);
      const int32_t row = mapped ? tables.VavMasterDict.value(c, -1) : -1;
      if (row > 0) [[unlikely]] {
        for (const char32_t piece : tables.VavExpDict.value(row)) sink(piece);
      } else {
        sink(c);
      }
    }
    end = start;
  }
}

// Font-encoding conversion. 301: every character through the VAV table, the whole text back to
// front (by code point, a combining mark kept after the character it follows; a two-character
// piece keeps its order); 201: "Not yet implimented"; any other mode: the empty text.
std::u32string ConverTTexts(const KeyCodeSystemModule::EngineTables& tables,
                            std::u32string_view text, int32_t mode);
QString ConverTTexts(const QString& text, int32_t mode);
// The text back to front as ConverTTexts takes it (each character with the combining marks after
// it), without the table: turned around by ConverTTexts, it reads as it did. Marks before the
// first character go one by one.
void reverseByCharacter(std::u32string& text);

}  // namespace ExportModule
