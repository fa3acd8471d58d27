// The ligature rows over a shaped text, row by row, or in one pass where they cannot interact. A
// two-letter source also matches with combining marks between its letters (lam, fatha, alef);
// the marks follow the ligature.
#include "engine/export/ExportLigate.h"

#include <algorithm>

#include "engine/export/Utf32Replace.h"
#include "engine/tables/LigatureKeys.h"
#include "engine/tables/UnicodeBidi.h"

namespace KeyCodeSystemModule {

namespace {

using Key = EngineTables::LigatureKey;

bool isMark(char32_t c) { return UnicodeBidi::isCombiningMark(c); }

// The index after the marks that follow position i (stopping at stop, which may be a mark).
size_t afterMarks(const std::u32string& text, size_t i, char32_t stop) {
  while (i < text.size() && text[i] != stop && isMark(text[i])) ++i;
  return i;
}

// One row over the whole text, left to right, without overlaps; what it inserts is not
// searched again.
void applyRow(std::u32string& text, const std::u32string& source, const std::u32string& ligature,
              std::u32string& out) {
  if (source.size() != 2) {
    Utf32Text::replaceAll(text, source, ligature, out);
    return;
  }
  const char32_t first = source[0], second = source[1];
  size_t i = text.find(first);
  if (i == std::u32string::npos) return;
  out.assign(text, 0, i);
  bool changed = false;
  while (i < text.size()) {
    if (text[i] == first) {
      const size_t j = afterMarks(text, i + 1, second);
      if (j < text.size() && text[j] == second) {
        out += ligature;
        out.append(text, i + 1, j - i - 1);
        i = j + 1;
        changed = true;
        continue;
      }
    }
    out.push_back(text[i++]);
  }
  if (changed) text.swap(out);
}

}  // namespace

namespace {

// All rows in one pass, in place: rows that cannot interact (LigatureRowsIndependent), each
// ligature one character at most, give what they give row by row. A first part meets the
// character after its marks, which the first row of that pair joins to it.
void applyIndependentRows(const EngineTables& tables, std::u32string& text, bool reverse) {
  const std::vector<Key>& keys = reverse ? tables.LigatureKeysReverse : tables.LigatureKeys;
  if (keys.empty()) return;
  const auto& rows = reverse ? tables.LigatureRowsReverse : tables.LigatureRows;
  const char32_t lowest = keys.front().first, span = keys.back().first - lowest;
  const size_t n = text.size();
  size_t w = 0;
  for (size_t i = 0; i < n;) {
    const char32_t c = text[i];
    if (c - lowest <= span) [[unlikely]] {
      size_t j = i + 1;
      while (j < n && isMark(text[j])) ++j;
      // The tables know the second parts of the rows in their own letter order.
      const bool mayJoin = j < n && (reverse || tables.mayEndLigature(text[j]));
      if (const Key* key = mayJoin ? ligatureKeyOf(keys, c, text[j]) : nullptr) {
        for (const char32_t l : rows[key->row].second) text[w++] = l;
        for (size_t k = i + 1; k < j; ++k) text[w++] = text[k];
        i = j + 1;
        continue;
      }
    }
    text[w++] = c;
    ++i;
  }
  text.resize(w);
}

}  // namespace

std::u32string ApplyLigatures(const EngineTables& tables, std::u32string text, int32_t reverse) {
  if (tables.LigatureRowsIndependent && tables.LigaturesOneCharacter) {
    applyIndependentRows(tables, text, reverse != 0);
    return text;
  }
  std::u32string out;
  for (const auto& [source, ligature] :
       reverse != 0 ? tables.LigatureRowsReverse : tables.LigatureRows) {
    if (!source.empty()) applyRow(text, source, ligature, out);
  }
  return text;
}

QString ApplyLigatures(const QString& text, int32_t reverse) {
  return QString::fromStdU32String(ApplyLigatures(Tables(), text.toStdU32String(), reverse));
}

}  // namespace KeyCodeSystemModule
