#include "engine/VisualOrder.h"

#include <algorithm>

namespace KeyCodeSystemModule {

namespace {

using namespace UnicodeBidi;

// The start of the group (a character and the combining marks after it) that ends before end,
// within a run that starts at start.
size_t groupStart(const std::u32string& text, size_t start, size_t end) {
  size_t g = end - 1;
  while (g > start && isCombiningMark(text[g])) --g;
  return g;
}

}  // namespace

// Whether the groups [first, second) and [second, ...) hold a letter pair that a ligature row
// joins.
bool VisualOrder::joinsAsLigature(const ShapedLine& line, size_t first, size_t second) const {
  return line.arabic[first] && line.arabic[second] &&
         t_.joinsAsLigature(line.forms[first], line.forms[second]);
}

// A ligature pair: its second letter, its first, then the marks of each, so that the ligature
// rows find the pair side by side (reversed, as the reversed rows read it) in either direction.
void VisualOrder::putPair(size_t first, size_t second, size_t end, bool mirror) {
  entries_.push_back({static_cast<int32_t>(second), mirror});
  entries_.push_back({static_cast<int32_t>(first), mirror});
  for (size_t i = first + 1; i < second; ++i) entries_.push_back({static_cast<int32_t>(i), mirror});
  for (size_t i = second + 1; i < end; ++i) entries_.push_back({static_cast<int32_t>(i), mirror});
}

// A run read right to left: its groups (a character and the marks after it) last to first, each
// mirrored.
void VisualOrder::rightToLeftRun(const ShapedLine& line, size_t start, size_t end) {
  const std::u32string& text = line.text;
  for (size_t j = end; j > start;) {
    const size_t g = groupStart(text, start, j);
    if (g > start) {
      const size_t g2 = groupStart(text, start, g);
      if (joinsAsLigature(line, g2, g)) {
        putPair(g2, g, j, true);
        j = g2;
        continue;
      }
    }
    for (size_t i = g; i < j; ++i) entries_.push_back({static_cast<int32_t>(i), true});
    j = g;
  }
}

// A run read left to right: as it stands.
void VisualOrder::leftToRightRun(const ShapedLine& line, size_t start, size_t end) {
  const std::u32string& text = line.text;
  for (size_t g = start; g < end;) {
    size_t next = g + 1;
    while (next < end && isCombiningMark(text[next])) ++next;
    if (next < end && joinsAsLigature(line, g, next)) {
      size_t after = next + 1;
      while (after < end && isCombiningMark(text[after])) ++after;
      putPair(g, next, after, false);
      g = after;
      continue;
    }
    for (size_t i = g; i < next; ++i) entries_.push_back({static_cast<int32_t>(i), false});
    g = next;
  }
}

void VisualOrder::paragraph(const ShapedLine& line, size_t start, size_t end) {
  runs_.clear();
  // Every level odd and no left-to-right control: the whole paragraph reads right to left as
  // one run (marks stay with the character before them even across levels, as ICU writes it).
  bool oneRun = true;
  for (size_t i = start; i < end && oneRun; ++i) {
    const BidiClass c = classes_[i];
    oneRun = (levels_[i] & 1) && c != LRE && c != LRO && c != LRI;
  }
  if (oneRun) {
    if (end > start) rightToLeftRun(line, start, end);
    return;
  }
  for (size_t i = start; i < end; ++i) {
    if (runs_.empty() || runs_.back().level != levels_[i])
      runs_.push_back({i, i + 1, levels_[i]});
    else
      runs_.back().end = i + 1;
  }
  // L2 on whole runs: from the highest level down to the lowest odd one, reverse every sequence
  // of runs at that level or above.
  runOrder_.resize(runs_.size());
  uint8_t highest = 0, lowestOdd = 0xFF;
  for (size_t r = 0; r < runs_.size(); ++r) {
    runOrder_[r] = static_cast<int32_t>(r);
    highest = std::max(highest, runs_[r].level);
    if (runs_[r].level & 1) lowestOdd = std::min(lowestOdd, runs_[r].level);
  }
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (size_t r = 0; r < runOrder_.size();) {
      if (runs_[static_cast<size_t>(runOrder_[r])].level < level) {
        ++r;
        continue;
      }
      size_t end = r;
      while (end < runOrder_.size() && runs_[static_cast<size_t>(runOrder_[end])].level >= level)
        ++end;
      std::reverse(runOrder_.begin() + static_cast<std::ptrdiff_t>(r),
                   runOrder_.begin() + static_cast<std::ptrdiff_t>(end));
      r = end;
    }
  }
  for (const int32_t r : runOrder_) {
    const Run& run = runs_[static_cast<size_t>(r)];
    if (run.level & 1)
      rightToLeftRun(line, run.start, run.end);
    else
      leftToRightRun(line, run.start, run.end);
  }
}

// Each stretch of the visual order that belongs to one Arabic word takes that word's characters
// in reading order, unmirrored.
void VisualOrder::lettersInReadingOrder(const ShapedLine& line) {
  const size_t n = line.size();
  wordOf_.assign(n, -1);
  int32_t word = -1;
  for (size_t i = 0; i < n; ++i) {
    if (!line.arabic[i]) continue;
    if (i == 0 || !line.arabic[i - 1]) ++word;
    wordOf_[i] = word;
  }
  picked_.assign(n, 0);
  for (size_t k = 0; k < entries_.size();) {
    const int32_t w = wordOf_[static_cast<size_t>(entries_[k].position)];
    size_t end = k + 1;
    if (w < 0) {
      k = end;
      continue;
    }
    int32_t lowest = entries_[k].position, highest = lowest;
    while (end < entries_.size() && wordOf_[static_cast<size_t>(entries_[end].position)] == w) {
      lowest = std::min(lowest, entries_[end].position);
      highest = std::max(highest, entries_[end].position);
      ++end;
    }
    for (size_t e = k; e < end; ++e) picked_[static_cast<size_t>(entries_[e].position)] = 1;
    size_t e = k;
    for (int32_t p = lowest; p <= highest; ++p) {
      if (!picked_[static_cast<size_t>(p)]) continue;
      picked_[static_cast<size_t>(p)] = 0;
      entries_[e++] = {p, false};
    }
    k = end;
  }
}

void VisualOrder::write(const ShapedLine& line, std::u32string& out) {
  const size_t n = line.size();
  classes_.resize(n);
  for (size_t i = 0; i < n; ++i) classes_[i] = bidiClass(line.text[i]);
  tokenFinder_.find(line.text.data(), line.arabic.data(), classes_.data(), n, tokens_);
  for (const Token& token : tokens_)
    std::fill(classes_.begin() + static_cast<std::ptrdiff_t>(token.start),
              classes_.begin() + static_cast<std::ptrdiff_t>(token.end), token.direction);
  levels_.resize(n);
  entries_.clear();
  // Each paragraph of the line on its own, its separator after it.
  for (size_t start = 0; start <= n;) {
    size_t end = start;
    while (end < n && classes_[end] != B) ++end;
    const size_t withSeparator = end < n ? end + 1 : end;
    if (withSeparator > start) {
      resolver_.resolve(classes_.data() + start, line.text.data() + start, withSeparator - start, 1,
                        levels_.data() + start);
      paragraph(line, start, end);
    }
    if (end < n) entries_.push_back({static_cast<int32_t>(end), false});
    start = end + 1;
  }
  if (!switches_.reverseLetters && !switches_.vavMode) lettersInReadingOrder(line);
  const size_t begin = out.size();
  for (const Entry& e : entries_) {
    const char32_t form = line.forms[static_cast<size_t>(e.position)];
    if (form == U'\0') continue;
    out.push_back(e.mirror ? mirrored(form) : form);
  }
  while (out.size() > begin && out.back() == U' ') out.pop_back();
  if (switches_.vavMode) std::reverse(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end());
}

}  // namespace KeyCodeSystemModule
