/*
 * Prepares what a Utf16LineWriter reads from the tables. serves checks that the ligature rows fit
 * a writer that swaps a pair for one unit. ligaturesOf gives each row's single ligature character.
 * kindsOf gives each BMP character a byte of WriterKind bits. The constructor picks the keys and
 * the kinds that matter for one direction and one digit conversion.
 */
#include "engine/export/Utf16LineWriter.h"

namespace KeyCodeSystemModule {

bool Utf16LineWriter::serves(const EngineTables& tables) {
  if (!tables.LigatureRowsIndependent) return false;
  // Each part must be one UTF-16 unit that the writer neither drops (NUL) nor trims (a trailing
  // blank).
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
    // A row whose ligature is not exactly one character keeps 0.
    if (rows[r].second.size() == 1) ligatures[r] = rows[r].second[0];
  }
  return ligatures;
}

std::vector<uint8_t> Utf16LineWriter::kindsOf(const EngineTables& tables) {
  using Kind = EngineTables::WriterKind;
  // Only the BMP is covered; keys above it are left unmarked by the size check in mark.
  std::vector<uint8_t> kinds(0x10000, 0);
  const auto mark = [&](const std::vector<EngineTables::LigatureKey>& keys, Kind kind) {
    for (const EngineTables::LigatureKey& key : keys)
      if (key.first < kinds.size()) kinds[key.first] |= kind;
  };
  mark(tables.LigatureKeys, Kind::StartsPair);
  mark(tables.LigatureKeysReverse, Kind::StartsReversedPair);
  for (char32_t c = 0; c < kinds.size(); ++c) {
    if (tables.mayEndLigature(c)) kinds[c] |= Kind::EndsPair;
    if (ExportModule::convertedDigit(c, 1) != c) kinds[c] |= Kind::WesternDigit;
    if (ExportModule::convertedDigit(c, 2) != c) kinds[c] |= Kind::ArabicDigit;
  }
  // Marking NUL lets the as-they-stand loops stop at it, so put can drop it.
  kinds[0] |= Kind::Nul;
  return kinds;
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
  // Digit kinds enter the mask only for conversions 1 and 2; any other numberConvert adds none.
  kindMask_ = (reverseLigatures ? Kind::StartsReversedPair : Kind::StartsPair) | Kind::Nul |
              (numberConvert == 1   ? Kind::WesternDigit
               : numberConvert == 2 ? Kind::ArabicDigit
                                    : 0);
  if (!keys_->empty()) {
    // The range spans the first key's first part to the last key's, e.g. 0x644 and 0x64A give span
    // 6; put's unsigned c - lowest_ wraps for smaller c.
    lowest_ = keys_->front().first;
    span_ = keys_->back().first - lowest_;
  }
}

}  // namespace KeyCodeSystemModule
