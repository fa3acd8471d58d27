/*
 * Holds the export's digit conversion, NUL removal and font-encoding conversion, each in a UTF-32
 * form with a QString wrapper that converts to UTF-32, calls it and converts back. ConverTTexts
 * hands its characters to encodeBackToFront, and reverseByCharacter gives the same back-to-front
 * order without the table lookups.
 */
#include "engine/export/ExportEncode.h"

#include <algorithm>

#include "engine/tables/NumberText.h"
#include "engine/tables/UnicodeBidi.h"

namespace ExportModule {

std::u32string ConvertNumbers(std::u32string text, int32_t mode) {
  if (mode == 1 || mode == 2) {
    // Only modes 1 and 2 touch the text; any other mode returns it unchanged, as convertedDigit
    // would leave every character anyway.
    for (char32_t& c : text) c = convertedDigit(c, mode);
  }
  return text;
}

QString ConvertNumbers(const QString& text, int32_t mode) {
  return QString::fromStdU32String(ConvertNumbers(text.toStdU32String(), mode));
}

QString ConvertSingleNumber(const QString& character, int32_t mode) {
  const KeyCodeSystemModule::EngineTables& tables = KeyCodeSystemModule::Tables();
  // A character with no entry in the map comes back as it is.
  if (mode == 1) return tables.LatinNumaralDict.value(character, character);
  if (mode == 2) return tables.ArabicNumaralDict.value(character, character);
  return character;
}

void dropNul(std::u32string& text, size_t from) {
  // Erase-remove from position from to the end; from must not exceed the text's size.
  text.erase(std::remove(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), U'\0'),
             text.end());
}

std::u32string CleanFinalText(std::u32string text) {
  dropNul(text, 0);
  return text;
}

QString CleanFinalText(const QString& text) {
  return QString::fromStdU32String(CleanFinalText(text.toStdU32String()));
}

std::u32string ConverTTexts(const KeyCodeSystemModule::EngineTables& tables,
                            std::u32string_view text, int32_t mode) {
  // Checked before 301, so mode 201 never reaches the table.
  if (mode == 201) return U"Not yet implimented";
  if (mode != 301) return {};
  std::u32string out;
  out.reserve(text.size());
  encodeBackToFront(tables, text, [&](char32_t c) { out.push_back(c); });
  return out;
}

void reverseByCharacter(std::u32string& text) {
  std::reverse(text.begin(), text.end());
  // Each character now follows its marks: put it back in front of them.
  const size_t n = text.size();
  // Example: "am b" with m a mark after a becomes "b ma" reversed; at the m, j stops on a and [m,
  // a] is reversed, giving "b am".
  for (size_t i = 0; i < n; ++i) {
    if (!staysOnCharacter(text[i])) continue;
    size_t j = i + 1;
    while (j < n && staysOnCharacter(text[j])) ++j;
    // Marks that led the original text end up last after the reversal and stay in reversed order.
    if (j == n) break;  // marks that had no character before them
    std::reverse(text.begin() + static_cast<std::ptrdiff_t>(i),
                 text.begin() + static_cast<std::ptrdiff_t>(j + 1));
    // Skips the character just moved in front; the loop's ++i then steps past it.
    i = j;
  }
}

QString ConverTTexts(const QString& text, int32_t mode) {
  return QString::fromStdU32String(
      ConverTTexts(KeyCodeSystemModule::Tables(), text.toStdU32String(), mode));
}

}  // namespace ExportModule
