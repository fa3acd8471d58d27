/*
 * Builds two lookup tables from three stored lists of carriage-return-separated numbers, read side
 * by side by index. For each code above 256 that is a scalar value, VavMasterDict maps the code to
 * its row (index plus one). VavExpDict maps that row to a text made from the row's first code and,
 * when valid, its second code. A partner list that is shorter supplies 0 for the missing rows. The
 * form without arguments fills the program's own tables from the built-in lists.
 */
#include "engine/tables/VavReferences.h"

#include <string>
#include <vector>

#include "engine/tables/CodePoints.h"
#include "engine/tables/KeyCodeSystemModule.h"
#include "engine/tables/NumberText.h"

namespace ExportModule {

namespace {

// Carriage-return-separated fields read as Int32 (empty or non-numeric: 0).
std::vector<int32_t> numberFields(const std::u32string& text) {
  std::vector<int32_t> fields;
  size_t start = 0;
  while (true) {
    // An empty text still gives one field, and a trailing carriage return gives a last, empty
    // field that reads as 0.
    const size_t end = text.find(U'\r', start);
    const std::u32string_view field(text.data() + start,
                                    (end == std::u32string::npos ? text.size() : end) - start);
    fields.push_back(KeyCodeSystemModule::readInt32(field));
    if (end == std::u32string::npos) return fields;
    start = end + 1;
  }
}

}  // namespace

void LoadVAVReferences(KeyCodeSystemModule::EngineTables& tables,
                       const KeyCodeSystemModule::StoredLists& lists) {
  const std::vector<int32_t> codes =
      numberFields(KeyCodeSystemModule::DecodeKeys(lists.VavCodePoints));
  const std::vector<int32_t> firsts =
      numberFields(KeyCodeSystemModule::DecodeKeys(lists.VavFirstCodes));
  const std::vector<int32_t> seconds =
      numberFields(KeyCodeSystemModule::DecodeKeys(lists.VavSecondCodes));
  const auto field = [](const std::vector<int32_t>& list, size_t i) {
    return i < list.size() ? list[i] : 0;
  };
  for (size_t i = 0; i < codes.size(); ++i) {
    const int32_t code = codes[i];
    // Skipped codes still use up their row number, so a row is always the list position plus one,
    // never a count of kept entries.
    if (code <= 256 || !CodePoints::isScalarValue(code)) continue;
    const auto key = static_cast<char32_t>(code);
    // On a duplicate code the first row wins and later rows are ignored.
    if (tables.VavMasterDict.contains(key)) continue;
    const auto row = static_cast<int32_t>(i + 1);
    tables.VavMasterDict.insert(key, row);
    std::u32string piece;
    const int32_t first = field(firsts, i);
    // An invalid first code becomes U'\0', so every piece holds at least one character; the second
    // is added only when it is a character code.
    piece += CodePoints::isScalarValue(first) ? static_cast<char32_t>(first) : U'\0';
    const int32_t second = field(seconds, i);
    if (CodePoints::isCharacterCode(second)) piece += static_cast<char32_t>(second);
    tables.VavExpDict.insert(row, piece);
  }
}

void LoadVAVReferences() {
  LoadVAVReferences(KeyCodeSystemModule::Tables(), KeyCodeSystemModule::StoredLists::builtIn());
}

}  // namespace ExportModule
