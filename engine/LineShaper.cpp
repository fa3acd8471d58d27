#include "engine/LineShaper.h"

#include <algorithm>

#include "engine/ParseArabic.h"
#include "engine/UnicodeBidi.h"

namespace KeyCodeSystemModule {

namespace {

// Code points above U+10FFFF and surrogates are not characters: they read as U+FFFD.
char32_t valid(char32_t c) { return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c; }

// The combining and mirrored bits of the bidi properties, moved to where the line's flags keep
// them.
constexpr int kPropertyFlagsShift = 3;
static_assert(UnicodeBidi::Bits::Combining >> kPropertyFlagsShift == ShapedLine::Combining);
static_assert(UnicodeBidi::Bits::Mirrored >> kPropertyFlagsShift == ShapedLine::Mirrored);

}  // namespace

LineShaper::LineShaper(const EngineTables& tables, ShaperSwitches switches, bool markers,
                       bool filter)
    : t_(tables),
      switches_(switches),
      markers_(markers),
      filter_(filter),
      // Without keepRunOrder a reversed word order reverses every word, as it always did.
      visual_(switches.vavMode || (switches.reverseWords && switches.keepRunOrder)),
      forms_(tables),
      visualOrder_(tables, switches),
      wordOrder_(tables, switches) {}

// The characters, each classified once: validity, the filter, the markers, bidi class, Arabic
// or not.
template <typename Unit>
void LineShaper::load(const Unit* in, size_t n) {
  ShapedLine& line = line_;
  line.text.resize(n);
  line.classes.resize(n);
  line.flags.resize(n);
  glueAt_.clear();
  // Raw pointers: the byte-sized flags would otherwise make every store look like one to the
  // vectors themselves.
  char32_t* text = line.text.data();
  UnicodeBidi::BidiClass* classes = line.classes.data();
  uint8_t* flags = line.flags.data();
  const uint16_t* charProperties = t_.CharProperties.data();
  const size_t charPropertiesSize = t_.CharProperties.size();
  constexpr int shift = EngineTables::CharFlagsShift;
  const uint32_t numeral = switches_.vavMode ? EngineTables::Numeral << shift : 0;
  const bool filter = filter_;
  const bool markers = sizeof(Unit) == 4 && markers_;
  uint32_t held = 0;
  size_t w = 0, wide = 0;
  for (size_t i = 0; i < n; ++i) {
    char32_t c = in[i];
    if constexpr (sizeof(Unit) == 2) {
      if ((c & 0xF800) == 0xD800) [[unlikely]] {
        if (c < 0xDC00 && i + 1 < n && (in[i + 1] & 0xFC00) == 0xDC00) {
          c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
          ++i;
        } else {
          c = 0xFFFD;
        }
      }
    } else {
      if (markers && c == U' ' && i + 1 < n && in[i + 1] == BoundaryMarker) {
        glueAt_.push_back(static_cast<uint32_t>(w));
        ++i;
        continue;
      }
      c = valid(c);
    }
    uint32_t p = c < charPropertiesSize ? charProperties[c] : t_.charProperties(c);
    if (filter && (c == U'\r' || (p & EngineTables::Filtered << shift))) [[unlikely]] {
      c = c == U'\r' ? U' ' : U'\r';
      p = t_.charProperties(c);
    }
    text[w] = c;
    wide += c >= 0x10000;
    const UnicodeBidi::BidiClass cls = UnicodeBidi::classOf(static_cast<uint16_t>(p));
    classes[w] = cls;
    held |= 1u << cls;
    const uint32_t arabic = p >> shift & EngineTables::InArabicRanges;
    const uint32_t shapes = arabic && !(p & numeral) ? ShapedLine::Shapes : 0;
    flags[w] = static_cast<uint8_t>(
        arabic | shapes |
        ((p >> kPropertyFlagsShift) & (ShapedLine::Combining | ShapedLine::Mirrored)) |
        (p & EngineTables::Transparent << shift ? ShapedLine::Transparent : 0));
    ++w;
  }
  line.text.resize(w);
  line.classes.resize(w);
  line.flags.resize(w);
  line.held = held;
  line.wide = wide;
}

// In the export's case (one blank between words, no markers): the words cut and shaped, and
// the tokens found, in one pass.
void LineShaper::wordsAndTokens() {
  ShapedLine& line = line_;
  line.words.clear();
  forms_.reset();
  char32_t* text = line.text.data();
  UnicodeBidi::BidiClass* classes = line.classes.data();
  const uint8_t* flags = line.flags.data();
  const size_t n = line.size();
  const bool keepWords = !visual_;  // the word orders place the words themselves
  const bool tokens = visual_;
  const char32_t blank = t_.TextBreakeSpace[0];
  std::vector<ShapedLine::Word>& wordList = line.words;
  uint32_t start = 0;
  bool glued = false, shapesInWord = false;
  const auto endWord = [&](size_t end) {
    const size_t length = end - start;
    if (shapesInWord)
      forms_.word(text + start, flags + start, length, text + start);
    else
      forms_.passOver(length);
    if (keepWords) wordList.push_back({start, static_cast<uint32_t>(end), glued, shapesInWord});
  };
  // The run of token characters being read.
  size_t runStart = 0;
  bool runLeftToRight = false, runRightToLeft = false;
  const auto endRun = [&](size_t end, size_t lineLength) {
    Token token;
    if (runLeftToRight && !runRightToLeft &&
        tokenFinder_.tokenOfRun(text, flags, classes, lineLength, runStart, end, token))
      std::fill(classes + token.start, classes + token.end, token.direction);
  };
  uint8_t previous = 0;
  for (size_t w = 0; w < n; ++w) {
    const char32_t c = text[w];
    const uint8_t f = flags[w];
    if (c == blank) {
      endWord(w);
      start = static_cast<uint32_t>(w + 1);
      glued = shapesInWord = false;
    } else {
      if (w > start && c != U' ' && text[w - 1] != U' ' && ((f ^ previous) & ShapedLine::Arabic)) {
        endWord(w);
        start = static_cast<uint32_t>(w);
        glued = true;
        shapesInWord = false;
      }
      shapesInWord = shapesInWord || (f & ShapedLine::Shapes);
      previous = f;
    }
    if (tokens) {
      const UnicodeBidi::BidiClass cls = classes[w];
      if (TokenFinder::endsRun(c, cls, f & ShapedLine::Arabic)) {
        if (w > runStart) endRun(w, w + 1);
        runStart = w + 1;
        runLeftToRight = runRightToLeft = false;
      } else {
        runLeftToRight = runLeftToRight || cls == UnicodeBidi::L;
        runRightToLeft = runRightToLeft || cls == UnicodeBidi::R || cls == UnicodeBidi::AL;
      }
    }
  }
  endWord(n);
  if (tokens && n > runStart) endRun(n, n);
}

// The words: cut at every word separator and wherever a marker stood or, without markers,
// Arabic meets non-Arabic.
void LineShaper::splitWords() {
  ShapedLine& line = line_;
  const std::u32string& text = line.text;
  const size_t n = line.size();
  line.words.clear();
  const std::u32string& space = t_.TextBreakeSpace;
  uint32_t start = 0;
  size_t nextGlue = 0;
  bool glued = false, shapes = false;
  const auto endWord = [&](size_t end, bool nextGlued) {
    line.words.push_back({start, static_cast<uint32_t>(end), glued, shapes});
    glued = nextGlued;
    shapes = false;
  };
  for (size_t i = 0; i < n;) {
    bool glueHere;
    if (markers_) {
      while (nextGlue < glueAt_.size() && glueAt_[nextGlue] < i) ++nextGlue;
      glueHere = nextGlue < glueAt_.size() && glueAt_[nextGlue] == i && i > start;
    } else {
      glueHere =
          i > 0 && text[i] != U' ' && text[i - 1] != U' ' && line.arabic(i) != line.arabic(i - 1);
    }
    if (glueHere) {
      endWord(i, true);
      start = static_cast<uint32_t>(i);
    }
    const bool separator = space.size() == 1
                               ? text[i] == space[0]
                               : !space.empty() && text.compare(i, space.size(), space) == 0;
    if (separator) {
      endWord(i, false);
      i += space.size();
      start = static_cast<uint32_t>(i);
      continue;
    }
    shapes = shapes || line.shapes(i);
    ++i;
  }
  endWord(n, false);
}

// The words shaped, and for the visual order the tokens found.
void LineShaper::shapeWords() {
  if (!markers_ && t_.TextBreakeSpace.size() == 1) {
    wordsAndTokens();
  } else {
    forms_.reset();
    splitWords();
    for (const ShapedLine::Word& w : line_.words) {
      char32_t* word = line_.text.data() + w.start;
      if (w.shapes)
        forms_.word(word, line_.flags.data() + w.start, w.end - w.start, word);
      else
        forms_.passOver(w.end - w.start);
    }
    if (visual_ && line_.holds(UnicodeBidi::L)) {
      tokenFinder_.find(line_.text.data(), line_.flags.data(), line_.classes.data(), line_.size(),
                        tokens_);
      for (const Token& token : tokens_)
        std::fill(line_.classes.begin() + token.start, line_.classes.begin() + token.end,
                  token.direction);
    }
  }
}

void LineShaper::order(std::u32string& out) {
  if (visual_) {
    visualOrder_.write(line_, out);
    return;
  }
  const size_t begin = out.size();
  wordOrder_.write(line_, out);
  out.erase(std::remove(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end(), U'\0'),
            out.end());
  while (out.size() > begin && out.back() == U' ') out.pop_back();
}

void LineShaper::shape(std::u32string_view in, std::u32string& out) {
  load(in.data(), in.size());
  shapeWords();
  order(out);
}

void LineShaper::shape(std::u16string_view in, std::u32string& out) {
  read(in);
  order(out);
}

const ShapedLine& LineShaper::read(std::u16string_view in) {
  load(in.data(), in.size());
  shapeWords();
  return line_;
}

}  // namespace KeyCodeSystemModule
