#include "engine/export/Utf16LineWriter.h"

namespace KeyCodeSystemModule {

bool Utf16LineWriter::serves(const EngineTables& tables) {
  if (!tables.LigatureRowsIndependent) return false;
  const auto fits = [](char32_t c) { return c != U' ' && c != U'\0' && c < 0x10000; };
  for (const auto& [source, ligature] : tables.LigatureRows) {
    if (source.empty()) continue;
    if (source.size() != 2 || !fits(source[0]) || !fits(source[1])) return false;
    if (ligature.size() != 1 || !fits(ligature[0])) return false;
  }
  return true;
}

std::vector<char32_t> Utf16LineWriter::ligaturesOf(const EngineTables& tables,
                                                   bool reverseLigatures) {
  const auto& rows = reverseLigatures ? tables.LigatureRowsReverse : tables.LigatureRows;
  std::vector<char32_t> ligatures(rows.size(), 0);
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].second.size() == 1) ligatures[r] = rows[r].second[0];
  }
  return ligatures;
}

Utf16LineWriter::Utf16LineWriter(const EngineTables& tables, bool reverseLigatures,
                                 const std::vector<char32_t>& ligatures, int32_t numberConvert)
    : keys_(reverseLigatures ? &tables.LigatureKeysReverse : &tables.LigatureKeys),
      ligatures_(ligatures.data()),
      numberConvert_(numberConvert),
      kinds_(tables.WriterKinds.data()),
      kindsEnd_(static_cast<char32_t>(tables.WriterKinds.size())),
      reversedPairs_(reverseLigatures) {
  using Kind = EngineTables::WriterKind;
  kindMask_ = (reverseLigatures ? Kind::StartsReversedPair : Kind::StartsPair) | Kind::Nul |
              (numberConvert == 1   ? Kind::WesternDigit
               : numberConvert == 2 ? Kind::ArabicDigit
                                    : 0);
  if (!keys_->empty()) {
    lowest_ = keys_->front().first;
    span_ = keys_->back().first - lowest_;
  }
}

}  // namespace KeyCodeSystemModule
