#include "engine/VisualOrder.h"

#include <algorithm>

namespace KeyCodeSystemModule {

namespace {

using namespace UnicodeBidi;

bool isCombining(const ShapedLine& line, size_t i) { return line.props[i] & Bits::Combining; }

// The start of the group (a character and the combining marks after it) that ends before end,
// within a run that starts at start.
size_t groupStart(const ShapedLine& line, size_t start, size_t end) {
  size_t g = end - 1;
  while (g > start && isCombining(line, g)) --g;
  return g;
}

// Writes the characters straight into room made for them, mirrored where asked.
struct TextSink {
  const char32_t* text;
  const uint16_t* props;
  char32_t* out;
  void put(size_t i, bool mirror) {
    const char32_t c = text[i];
    if (c == U'\0') return;
    *out++ = mirror && (props[i] & Bits::Mirrored) ? mirrored(c) : c;
  }
};

// Keeps the positions, for a second look at the order.
struct EntrySink {
  std::vector<VisualOrder::Entry>* entries;
  void put(size_t i, bool mirror) { entries->push_back({static_cast<int32_t>(i), mirror}); }
};

}  // namespace

// Whether the groups starting at first and second hold a letter pair that a ligature row joins.
inline bool VisualOrder::joinsAsLigature(const ShapedLine& line, size_t first,
                                         size_t second) const {
  return line.arabic(second) && line.arabic(first) &&
         t_.joinsAsLigature(line.text[first], line.text[second]);
}

// A run read right to left: its groups (a character and the marks after it) last to first, each
// mirrored. A ligature pair: its second letter, its first, then the marks of each, so that the
// reversed ligature rows find the pair side by side.
template <typename Sink>
void VisualOrder::rightToLeftRun(const ShapedLine& line, size_t start, size_t end, Sink& sink) {
  for (size_t j = end; j > start;) {
    const size_t g = groupStart(line, start, j);
    if (g > start && line.arabic(g) && t_.mayEndLigature(line.text[g])) {
      const size_t g2 = groupStart(line, start, g);
      if (joinsAsLigature(line, g2, g)) {
        sink.put(g, true);
        sink.put(g2, true);
        for (size_t i = g2 + 1; i < g; ++i) sink.put(i, true);
        for (size_t i = g + 1; i < j; ++i) sink.put(i, true);
        j = g2;
        continue;
      }
    }
    for (size_t i = g; i < j; ++i) sink.put(i, true);
    j = g;
  }
}

// A run read left to right: as it stands, a ligature pair as in a right-to-left run.
template <typename Sink>
void VisualOrder::leftToRightRun(const ShapedLine& line, size_t start, size_t end, Sink& sink) {
  for (size_t g = start; g < end;) {
    size_t next = g + 1;
    while (next < end && isCombining(line, next)) ++next;
    if (next < end && line.arabic(g) && joinsAsLigature(line, g, next)) {
      size_t after = next + 1;
      while (after < end && isCombining(line, after)) ++after;
      sink.put(next, false);
      sink.put(g, false);
      for (size_t i = g + 1; i < next; ++i) sink.put(i, false);
      for (size_t i = next + 1; i < after; ++i) sink.put(i, false);
      g = after;
      continue;
    }
    for (size_t i = g; i < next; ++i) sink.put(i, false);
    g = next;
  }
}

template <typename Sink>
void VisualOrder::paragraph(const ShapedLine& line, size_t start, size_t end, bool allRightToLeft,
                            Sink& sink) {
  if (end <= start) return;
  if (!allRightToLeft) {
    levels_.resize(line.size());
    resolver_.resolve(classes_.data() + start, line.text.data() + start, end - start, 1,
                      levels_.data() + start, line.classes);
    // Every level odd and no left-to-right control: the paragraph reads right to left as one
    // run (marks stay with the character before them even across levels, as ICU writes it).
    const uint8_t* levels = levels_.data();
    allRightToLeft = !(line.classes & (1u << LRE | 1u << LRO | 1u << LRI));
    for (size_t i = start; i < end && allRightToLeft; ++i) allRightToLeft = levels[i] & 1;
  }  // The paragraph separator, if any, stays after the paragraph.
  const bool separated = classOf(line.props[end - 1]) == B;
  const size_t contentEnd = separated ? end - 1 : end;
  if (allRightToLeft) {
    rightToLeftRun(line, start, contentEnd, sink);
  } else {
    runs_.clear();
    const uint8_t* levels = levels_.data();
    for (size_t i = start; i < contentEnd;) {
      size_t runEnd = i + 1;
      while (runEnd < contentEnd && levels[runEnd] == levels[i]) ++runEnd;
      runs_.push_back({i, runEnd, levels[i]});
      i = runEnd;
    }
    // L2 on whole runs: from the highest level down to the lowest odd one, reverse every
    // sequence of runs at that level or above.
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
        size_t last = r;
        while (last < runOrder_.size() &&
               runs_[static_cast<size_t>(runOrder_[last])].level >= level)
          ++last;
        std::reverse(runOrder_.begin() + static_cast<std::ptrdiff_t>(r),
                     runOrder_.begin() + static_cast<std::ptrdiff_t>(last));
        r = last;
      }
    }
    for (const int32_t r : runOrder_) {
      const Run& run = runs_[static_cast<size_t>(r)];
      if (run.level & 1)
        rightToLeftRun(line, run.start, run.end, sink);
      else
        leftToRightRun(line, run.start, run.end, sink);
    }
  }
  if (separated) sink.put(end - 1, false);
}

template <typename Sink>
void VisualOrder::paragraphs(const ShapedLine& line, Sink& sink) {
  const size_t n = line.size();
  // Without left-to-right letters, numbers or bidi controls every character resolves to the
  // paragraph's level: each paragraph simply reads right to left.
  constexpr uint32_t leftToRightOrControls = 1u << L | 1u << EN | 1u << AN | 1u << LRE | 1u << LRO |
                                             1u << RLE | 1u << RLO | 1u << PDF | 1u << LRI |
                                             1u << RLI | 1u << FSI | 1u << PDI;
  const bool allRightToLeft = !(line.classes & leftToRightOrControls);
  if (!allRightToLeft) {
    classes_.resize(n);
    for (size_t i = 0; i < n; ++i) classes_[i] = classOf(line.props[i]);
    if (line.holds(L)) {
      // flags are non-zero exactly for the characters in the Arabic ranges.
      tokenFinder_.find(line.text.data(), line.flags.data(), classes_.data(), n, tokens_);
      for (const Token& token : tokens_)
        std::fill(classes_.begin() + static_cast<std::ptrdiff_t>(token.start),
                  classes_.begin() + static_cast<std::ptrdiff_t>(token.end), token.direction);
    }
  }
  if (!line.holds(B)) {
    paragraph(line, 0, n, allRightToLeft, sink);
    return;
  }
  for (size_t start = 0; start < n;) {
    size_t end = start;
    while (end < n && classOf(line.props[end]) != B) ++end;
    if (end < n) ++end;  // with its separator
    paragraph(line, start, end, allRightToLeft, sink);
    start = end;
  }
}

// Each stretch of the visual order that belongs to one Arabic word takes that word's characters
// in reading order, unmirrored.
void VisualOrder::lettersInReadingOrder(const ShapedLine& line) {
  const size_t n = line.size();
  wordOf_.assign(n, -1);
  int32_t word = -1;
  for (size_t i = 0; i < n; ++i) {
    if (!line.arabic(i)) continue;
    if (i == 0 || !line.arabic(i - 1)) ++word;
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
    if (highest - lowest + 1 == static_cast<int32_t>(end - k)) {
      for (size_t e = k; e < end; ++e) entries_[e] = {lowest + static_cast<int32_t>(e - k), false};
    } else {
      for (size_t e = k; e < end; ++e) picked_[static_cast<size_t>(entries_[e].position)] = 1;
      size_t e = k;
      for (int32_t p = lowest; p <= highest; ++p) {
        if (!picked_[static_cast<size_t>(p)]) continue;
        picked_[static_cast<size_t>(p)] = 0;
        entries_[e++] = {p, false};
      }
    }
    k = end;
  }
}

void VisualOrder::write(const ShapedLine& line, std::u32string& out) {
  const size_t begin = out.size();
  out.resize(begin + line.size());
  TextSink text{line.text.data(), line.props.data(), out.data() + begin};
  if (!switches_.reverseLetters && !switches_.vavMode) {
    entries_.clear();
    entries_.reserve(line.size());
    EntrySink sink{&entries_};
    paragraphs(line, sink);
    lettersInReadingOrder(line);
    for (const Entry& e : entries_) text.put(static_cast<size_t>(e.position), e.mirror);
  } else {
    paragraphs(line, text);
  }
  out.resize(static_cast<size_t>(text.out - out.data()));
  while (out.size() > begin && out.back() == U' ') out.pop_back();
  if (switches_.vavMode) std::reverse(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end());
}

}  // namespace KeyCodeSystemModule
