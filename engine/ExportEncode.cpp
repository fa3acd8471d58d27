/*
 * Carries out the digit, NUL clean-up and font-encoding (VAV) steps of the export. ConvertNumbers
 * maps each character through convertedDigit, CleanFinalText removes NULs, and ConverTTexts in
 * mode 301 runs encodeBackToFront over the engine tables. LoadVAVReferences fills VavMasterDict
 * and VavExpDict from the three stored lists, one row per code point.
 */
#include "engine/ExportEncode.h"

#include <algorithm>

#include "engine/KeyCodeSystemModule.h"
#include "engine/NumberText.h"
#include "engine/UnicodeBidi.h"

namespace ExportModule {

namespace {

// Carriage-return-separated fields read as Int32 (empty or non-numeric: 0).
std::vector<int32_t> numberFields(const std::u32string& text) {
  std::vector<int32_t> fields;
  size_t start = 0;
  // Example: "12\r\r7" gives 12, 0, 7, and the empty text gives one field.
  while (true) {
    const size_t end = text.find(U'\r', start);
    const std::u32string_view field(text.data() + start,
                                    (end == std::u32string::npos ? text.size() : end) - start);
    fields.push_back(KeyCodeSystemModule::readInt32(field));
    if (end == std::u32string::npos) return fields;
    start = end + 1;
  }
}

bool isScalar(int32_t code) {
  // Accepts only Unicode scalar values, 0 to U+10FFFF without the surrogates, so the cast to
  // char32_t gives a real character.
  return code >= 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

}  // namespace

std::u32string ConvertNumbers(std::u32string text, int32_t mode) {
  if (mode == 1 || mode == 2) {
    for (char32_t& c : text) c = convertedDigit(c, mode);
  }
  return text;
}

QString ConvertNumbers(const QString& text, int32_t mode) {
  return QString::fromStdU32String(ConvertNumbers(text.toStdU32String(), mode));
}

QString ConvertSingleNumber(const QString& character, int32_t mode) {
  const KeyCodeSystemModule::EngineTables& tables = KeyCodeSystemModule::Tables();
  if (mode == 1) return tables.LatinNumaralDict.value(character, character);
  if (mode == 2) return tables.ArabicNumaralDict.value(character, character);
  return character;
}

void dropNul(std::u32string& text, size_t from) {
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
  // Example: a, m1, m2, b reverses to b, m2, m1, a; the run m2, m1 and the a after it are then
  // reversed, giving b, a, m1, m2.
  for (size_t i = 0; i < n; ++i) {
    if (!staysOnCharacter(text[i])) continue;
    size_t j = i + 1;
    while (j < n && staysOnCharacter(text[j])) ++j;
    if (j == n) break;  // marks that had no character before them
    std::reverse(text.begin() + static_cast<std::ptrdiff_t>(i),
                 text.begin() + static_cast<std::ptrdiff_t>(j + 1));
    // Continue after the base just moved, which ends this run.
    i = j;
  }
}

QString ConverTTexts(const QString& text, int32_t mode) {
  return QString::fromStdU32String(
      ConverTTexts(KeyCodeSystemModule::Tables(), text.toStdU32String(), mode));
}

void LoadVAVReferences(KeyCodeSystemModule::EngineTables& tables,
                       const KeyCodeSystemModule::StoredLists& lists) {
  const std::vector<int32_t> codes =
      numberFields(KeyCodeSystemModule::DecodeKeys(lists.VavCodePoints));
  const std::vector<int32_t> firsts =
      numberFields(KeyCodeSystemModule::DecodeKeys(lists.VavFirstCodes));
  const std::vector<int32_t> seconds =
      numberFields(KeyCodeSystemModule::DecodeKeys(lists.VavSecondCodes));
  const auto field = [](const std::vector<int32_t>& list, size_t i) {
    // A shorter list gives 0 for its missing rows.
    return i < list.size() ? list[i] : 0;
  };
  for (size_t i = 0; i < codes.size(); ++i) {
    const int32_t code = codes[i];
    // Codes up to 256 and non-scalars get no entry; a repeated code keeps its first row.
    if (code <= 256 || !isScalar(code)) continue;
    const auto key = static_cast<char32_t>(code);
    if (tables.VavMasterDict.contains(key)) continue;
    // Rows count from 1: the third code maps to 3, and VavExpDict maps 3 to its piece.
    const auto row = static_cast<int32_t>(i + 1);
    tables.VavMasterDict.insert(key, row);
    std::u32string piece;
    const int32_t first = field(firsts, i);
    // A first code that is not a scalar leaves a NUL, which CleanFinalText and the line converter
    // drop.
    piece += isScalar(first) ? static_cast<char32_t>(first) : U'\0';
    const int32_t second = field(seconds, i);
    // A second code joins only when it is at least 1, so a piece has one or two characters.
    if (second >= 1 && isScalar(second)) piece += static_cast<char32_t>(second);
    tables.VavExpDict.insert(row, piece);
  }
}

void LoadVAVReferences() {
  LoadVAVReferences(KeyCodeSystemModule::Tables(), KeyCodeSystemModule::StoredLists::builtIn());
}

}  // namespace ExportModule
