#include "engine/export/VisualOrder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace KeyCodeSystemModule {

namespace {

using namespace UnicodeBidi;

bool isCombining(const ShapedLine& line, size_t i) { return line.combining(i); }

// The start of the group (a character and the combining marks after it) that ends before end,
// within a run that starts at start.
size_t groupStart(const ShapedLine& line, size_t start, size_t end) {
  size_t g = end - 1;
  while (g > start && isCombining(line, g)) --g;
  return g;
}

// The start of the run of characters at level before end, within [start, end): eight levels at a
// time while they all match.
size_t runStart(const uint8_t* levels, size_t start, size_t end, uint8_t level) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  const uint64_t all = kOnes * level;
  size_t i = end;
  while (std::endian::native == std::endian::little && i - start >= 8) {
    uint64_t eight;
    std::memcpy(&eight, levels + i - 8, 8);
    const uint64_t differs = eight ^ all;
    if (differs) return i - static_cast<size_t>(std::countl_zero(differs)) / 8;
    i -= 8;
  }
  while (i > start && levels[i - 1] == level) --i;
  return i;
}

// The character at i as a run puts it: mirrored, where asked, if it has a mirrored glyph.
char32_t asPut(const char32_t* text, const uint8_t* flags, size_t i, bool mirror) {
  const char32_t c = text[i];
  return mirror && (flags[i] & ShapedLine::Mirrored) ? mirrored(c) : c;
}

// Writes the characters straight into room made for them, mirrored where asked.
struct TextSink {
  const char32_t* text;
  const uint8_t* flags;
  char32_t* out;
  void put(size_t i, bool mirror) { *out++ = asPut(text, flags, i, mirror); }
};

// Hands the characters to a UTF-16 line writer, mirrored where asked.
struct WriterSink {
  const char32_t* text;
  const uint8_t* flags;
  Utf16LineWriter writer;
  void put(size_t i, bool mirror) { writer.put(asPut(text, flags, i, mirror)); }
  // The same for a character the next one put does not pair with.
  void putUnpaired(size_t i, bool mirror) { writer.putUnpaired(asPut(text, flags, i, mirror)); }
};
template <typename Sink>
constexpr bool kWritesUtf16 = std::is_same_v<Sink, WriterSink>;

// Hands the visual order on to out, except that each stretch of it that belongs to one Arabic
// word (a run of characters in the Arabic ranges) takes that word's characters in the stretch
// in reading order, unmirrored. A word's bounds are found when the order comes to it; its
// stretches are few (only its ends can share a level run with what lies outside it).
template <typename Out>
struct ReadingOrderSink {
  const uint8_t* flags;
  size_t n;
  std::vector<uint32_t>* stretch;  // the positions of the current stretch
  std::vector<uint8_t>* picked;
  Out out;
  size_t wordStart = 0, wordEnd = 0;  // the word of the current stretch
  uint32_t lowest = 0, highest = 0;

  [[gnu::always_inline]] void put(size_t i, bool mirror) {
    if (!(flags[i] & ShapedLine::Arabic)) {
      flush();
      out.put(i, mirror);
      return;
    }
    if (i < wordStart || i >= wordEnd) {
      flush();
      wordStart = i;
      while (wordStart > 0 && (flags[wordStart - 1] & ShapedLine::Arabic)) --wordStart;
      wordEnd = i + 1;
      while (wordEnd < n && (flags[wordEnd] & ShapedLine::Arabic)) ++wordEnd;
    }
    if (stretch->empty()) lowest = highest = static_cast<uint32_t>(i);
    stretch->push_back(static_cast<uint32_t>(i));
    lowest = std::min(lowest, static_cast<uint32_t>(i));
    highest = std::max(highest, static_cast<uint32_t>(i));
  }
  void flush() {
    if (stretch->empty()) return;
    if (highest - lowest + 1 == stretch->size()) {
      for (uint32_t p = lowest; p <= highest; ++p) out.put(p, false);
    } else {
      picked->assign(highest - lowest + 1, 0);
      for (const uint32_t p : *stretch) (*picked)[p - lowest] = 1;
      for (uint32_t p = lowest; p <= highest; ++p) {
        if ((*picked)[p - lowest]) out.put(p, false);
      }
    }
    stretch->clear();
  }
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
void VisualOrder::rightToLeftRun(const ShapedLine& line, size_t start, size_t end, Sink& out) {
  Sink& sink = out;
  const uint8_t* flags = line.flags.data();
  const char32_t* text = line.text.data();
  for (size_t j = end; j > start;) {
    if constexpr (kWritesUtf16<Sink>) {
      // Most characters: neither a mark, nor mirrored, nor the end of a pair.
      j = sink.writer.putBackwardsAsTheyStand(text, flags, start, j,
                                              ShapedLine::Combining | ShapedLine::Mirrored,
                                              EngineTables::EndsPair);
      if (j == start) break;
    }
    // Most groups are one character that ends no ligature pair.
    const size_t last = j - 1;
    const uint8_t f = flags[last];
    if (!(f & ShapedLine::Combining) &&
        !((f & ShapedLine::Arabic) && last > start && t_.mayEndLigature(text[last]))) {
      sink.put(last, true);
      j = last;
      continue;
    }
    const size_t g = groupStart(line, start, j);
    bool unpaired = false;  // the group's character and the next one put are no pair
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
      // The next character put is g2's: when both go out as they stand (not mirrored, g2's no
      // mark), a writer of reversed pairs looks up (text[g], text[g2]), the pair just refused.
      if constexpr (kWritesUtf16<Sink>)
        unpaired = sink.writer.reversedPairs() && line.arabic(g2) &&
                   !((flags[g] | flags[g2]) & ShapedLine::Mirrored) &&
                   !(flags[g2] & ShapedLine::Combining);
    }
    size_t i = g;
    if constexpr (kWritesUtf16<Sink>) {
      // A character with its marks: the marks mostly go out as they stand.
      if (unpaired)
        sink.putUnpaired(i, true);
      else
        sink.put(i, true);
      i = sink.writer.putForwardsAsTheyStand(text, flags, i + 1, j, ShapedLine::Mirrored, 0);
    }
    for (; i < j; ++i) sink.put(i, true);
    j = g;
  }
}

// A run read left to right: as it stands, a ligature pair as in a right-to-left run.
template <typename Sink>
void VisualOrder::leftToRightRun(const ShapedLine& line, size_t start, size_t end, Sink& out) {
  Sink& sink = out;
  const uint8_t* flags = line.flags.data();
  for (size_t g = start; g < end;) {
    if constexpr (kWritesUtf16<Sink>) {
      g = sink.writer.putForwardsAsTheyStand(line.text.data(), flags, g, end, ShapedLine::Arabic,
                                             ShapedLine::Combining);
      if (g == end) break;
    }
    // Most groups are one character that starts no ligature pair.
    if (!(flags[g] & ShapedLine::Arabic) &&
        !(g + 1 < end && (flags[g + 1] & ShapedLine::Combining))) {
      sink.put(g, false);
      ++g;
      continue;
    }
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
  bool twoLevels = false;  // every level 1 or 2
  if (!allRightToLeft) {
    levels_.resize(line.size());
    const uint8_t bound = resolver_.resolve(line.classes.data() + start, line.text.data() + start,
                                            end - start, 1, levels_.data() + start, line.held);
    // Levels 1 and 2 only: the runs are read as they come. Every level 1 reads the same there
    // as one right-to-left run, so the levels need no pass of their own.
    twoLevels = bound <= 2;
    if (!twoLevels) {
      const uint8_t* levels = levels_.data();
      uint8_t every = 0xFF, highest = 0;
      for (size_t i = start; i < end; ++i) {
        every &= levels[i];
        highest = std::max(highest, levels[i]);
      }
      // Every level odd and no left-to-right control: the paragraph reads right to left as one
      // run (marks stay with the character before them even across levels, as ICU writes it).
      allRightToLeft = !(line.held & (1u << LRE | 1u << LRO | 1u << LRI)) && (every & 1);
      twoLevels = highest <= 2;
    }
  }  // The paragraph separator, if any, stays after the paragraph.
  const bool separated = line.classes[end - 1] == B;
  const size_t contentEnd = separated ? end - 1 : end;
  if (allRightToLeft) {
    rightToLeftRun(line, start, contentEnd, sink);
  } else if (twoLevels) {
    // Right-to-left runs and left-to-right ones between them: L2 turns the order of the runs
    // around, and nothing else.
    const uint8_t* levels = levels_.data();
    for (size_t j = contentEnd; j > start;) {
      const uint8_t level = levels[j - 1];
      const size_t i = runStart(levels, start, j - 1, level);
      if (level & 1)
        rightToLeftRun(line, i, j, sink);
      else
        leftToRightRun(line, i, j, sink);
      j = i;
    }
  } else {
    runs_.clear();
    runLevels_.clear();
    const uint8_t* levels = levels_.data();
    for (size_t i = start; i < contentEnd;) {
      size_t runEnd = i + 1;
      while (runEnd < contentEnd && levels[runEnd] == levels[i]) ++runEnd;
      runs_.push_back({i, runEnd, levels[i]});
      runLevels_.push_back(levels[i]);
      i = runEnd;
    }
    // L2 on whole runs: a run reorders as its characters would, each at the same level.
    UnicodeBidi::visualOrder(runLevels_.data(), runLevels_.size(), runOrder_);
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
  const bool allRightToLeft = !(line.held & leftToRightOrControls);
  if (!line.holds(B)) {
    paragraph(line, 0, n, allRightToLeft, sink);
    return;
  }
  for (size_t start = 0; start < n;) {
    size_t end = start;
    while (end < n && line.classes[end] != B) ++end;
    if (end < n) ++end;  // with its separator
    paragraph(line, start, end, allRightToLeft, sink);
    start = end;
  }
}

// The characters in visual order to the sink.
template <typename Sink>
void VisualOrder::inOrder(const ShapedLine& line, Sink& sink) {
  if (!switches_.reverseLetters) {
    ReadingOrderSink<Sink> inReadingOrder{line.flags.data(), line.size(), &stretch_, &picked_,
                                          sink};
    paragraphs(line, inReadingOrder);
    inReadingOrder.flush();
    sink = inReadingOrder.out;
  } else {
    paragraphs(line, sink);
  }
}

void VisualOrder::write(const ShapedLine& line, Utf16LineWriter& writer) {
  WriterSink sink{line.text.data(), line.flags.data(), writer};
  inOrder(line, sink);
  writer = sink.writer;
}

bool VisualOrder::writePiece(const ShapedLine& line, size_t n,
                             const UnicodeBidi::SharedOpenings& shared, Utf16LineWriter& writer,
                             char16_t* to, LinePieces& pieces) {
  if (levels_.size() < n) levels_.resize(n);
  uint8_t* levels = levels_.data();
  resolver_.resolve(line.classes.data(), line.text.data(), n, 1, levels, line.held, shared);
  const uint8_t* flags = line.flags.data();
  WriterSink sink{line.text.data(), flags, writer};
  const auto run = [&](size_t i, size_t j, uint8_t level, auto& out) {
    if (level & 1)
      rightToLeftRun(line, i, j, out);
    else
      leftToRightRun(line, i, j, out);
  };
  for (size_t i = 0; i < n;) {
    const uint8_t level = levels[i];
    size_t j = i + 1;
    while (j < n && levels[j] == level) ++j;
    sink.writer.begin(to);
    if (switches_.reverseLetters) {
      run(i, j, level, sink);
    } else {
      // An Arabic word whose letters stand at two levels is put in reading order across its runs:
      // such a line is converted whole.
      if (i > 0 && (flags[i - 1] & flags[i] & ShapedLine::Arabic)) return false;
      ReadingOrderSink<WriterSink> inReadingOrder{flags, n, &stretch_, &picked_, sink};
      run(i, j, level, inReadingOrder);
      inReadingOrder.flush();
      sink = inReadingOrder.out;
    }
    char16_t* const end = sink.writer.position();
    if (!pieces.addRun(to, end, level)) return false;
    to = end;
    i = j;
  }
  writer = sink.writer;
  return true;
}

void VisualOrder::write(const ShapedLine& line, std::u32string& out) {
  const size_t begin = out.size();
  out.resize(begin + line.size());
  TextSink text{line.text.data(), line.flags.data(), out.data() + begin};
  inOrder(line, text);
  out.resize(static_cast<size_t>(text.out - out.data()));
}

}  // namespace KeyCodeSystemModule
