// ApplyLigatures: the ligature rows over a shaped text. A two-letter source also matches with
// combining marks between its letters (lam, fatha, alef); the marks follow the ligature.
#include <algorithm>

#include "engine/LigatureKeys.h"
#include "engine/ParseArabic.h"
#include "engine/UnicodeBidi.h"

namespace KeyCodeSystemModule {

namespace {

using Key = EngineTables::LigatureKey;

bool isMark(char32_t c) { return UnicodeBidi::isCombiningMark(c); }

// The index after the marks that follow position i (stopping at stop, which may be a mark).
size_t afterMarks(const std::u32string& text, size_t i, char32_t stop) {
  while (i < text.size() && text[i] != stop && isMark(text[i])) ++i;
  return i;
}

void replaceExactly(std::u32string& text, const std::u32string& source,
                    const std::u32string& ligature, std::u32string& out) {
  size_t found = text.find(source);
  if (found == std::u32string::npos) return;
  out.clear();
  size_t at = 0;
  while (found != std::u32string::npos) {
    out.append(text, at, found - at);
    out += ligature;
    at = found + source.size();
    found = text.find(source, at);
  }
  out.append(text, at, std::u32string::npos);
  text.swap(out);
}

// One row over the whole text, left to right, without overlaps; what it inserts is not
// searched again.
void applyRow(std::u32string& text, const std::u32string& source, const std::u32string& ligature,
              std::u32string& out) {
  if (source.size() != 2) {
    replaceExactly(text, source, ligature, out);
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

// All rows in one pass, for rows that cannot interact. The text is rewritten in place where
// every ligature is one character at most (a pair and its marks never grow, and the marks are
// read before they are overwritten), else into out.
void applyIndependentRows(std::u32string& text, const std::vector<Key>& keys,
                          const std::vector<std::pair<std::u32string, std::u32string>>& rows,
                          bool inPlace, std::u32string& out) {
  if (keys.empty()) return;
  const char32_t lowest = keys.front().first, highest = keys.back().first;
  const auto match = [&](size_t i, size_t& after) -> const Key* {
    const char32_t c = text[i];
    if (c < lowest || c > highest) return nullptr;
    after = afterMarks(text, i + 1, 0);
    return after < text.size() ? ligatureKeyOf(keys, c, text[after]) : nullptr;
  };
  size_t i = 0, after = 0;
  const Key* key = nullptr;
  while (i < text.size() && !(key = match(i, after))) ++i;
  if (!key) return;
  if (!inPlace) out.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(i));
  size_t w = i;  // where the next character goes, in place
  const auto put = [&](char32_t c) {
    if (inPlace)
      text[w++] = c;
    else
      out.push_back(c);
  };
  while (i < text.size()) {
    if (key) {
      for (const char32_t c : rows[key->row].second) put(c);
      for (size_t k = i + 1; k < after; ++k) put(text[k]);
      i = after + 1;
    } else {
      put(text[i++]);
    }
    key = i < text.size() ? match(i, after) : nullptr;
  }
  if (inPlace)
    text.resize(w);
  else
    text.swap(out);
}

}  // namespace

const EngineTables::LigatureKey* ligatureKeyOf(const std::vector<EngineTables::LigatureKey>& keys,
                                               char32_t first, char32_t second) {
  auto key = std::lower_bound(keys.begin(), keys.end(), first,
                              [](const Key& k, char32_t value) { return k.first < value; });
  for (; key != keys.end() && key->first == first; ++key) {
    if (key->second == second) return &*key;
  }
  return nullptr;
}

std::u32string ApplyLigatures(const EngineTables& tables, std::u32string text, int32_t reverse) {
  const bool reversed = reverse != 0;
  const auto& rows = reversed ? tables.LigatureRowsReverse : tables.LigatureRows;
  std::u32string out;
  if (tables.LigatureRowsIndependent) {
    applyIndependentRows(text, reversed ? tables.LigatureKeysReverse : tables.LigatureKeys, rows,
                         tables.LigaturesOneCharacter, out);
    return text;
  }
  for (const auto& [source, ligature] : rows) {
    if (!source.empty()) applyRow(text, source, ligature, out);
  }
  return text;
}

}  // namespace KeyCodeSystemModule
