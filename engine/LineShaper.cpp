#include "engine/LineShaper.h"

#include <algorithm>

#include "engine/ParseArabic.h"
#include "engine/UnicodeBidi.h"

namespace KeyCodeSystemModule {

namespace {

// Code points above U+10FFFF and surrogates are not characters: they read as U+FFFD.
char32_t valid(char32_t c) { return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c; }

}  // namespace

LineShaper::LineShaper(const EngineTables& tables, ShaperSwitches switches, bool markers,
                       bool filter)
    : t_(tables),
      switches_(switches),
      markers_(markers),
      filter_(filter),
      // Without keepRunOrder a reversed word order reverses every word, as it always did.
      visual_(switches.vavMode || (switches.reverseWords && switches.keepRunOrder)),
      forms_(tables, switches.vavMode),
      visualOrder_(tables, switches),
      wordOrder_(tables, switches) {}

// The characters, each classified once: validity, the filter, the markers, bidi properties,
// Arabic or not.
void LineShaper::load(std::u32string_view in) {
  ShapedLine& line = line_;
  const size_t n = in.size();
  line.text.resize(n);
  line.props.resize(n);
  line.flags.resize(n);
  glueAt_.clear();
  // Raw pointers: the byte-sized flags would otherwise make every store look like one to the
  // vectors themselves.
  char32_t* text = line.text.data();
  uint16_t* props = line.props.data();
  uint8_t* flags = line.flags.data();
  const uint8_t* charFlags = t_.CharFlags.data();
  const size_t charFlagsSize = t_.CharFlags.size();
  const bool vavMode = switches_.vavMode, filter = filter_, markers = markers_;
  // The words too, in the export's case: one blank between words, no markers.
  const bool words = !markers && t_.TextBreakeSpace.size() == 1;
  const char32_t blank = words ? t_.TextBreakeSpace[0] : 0;
  std::vector<ShapedLine::Word>& wordList = line.words;
  wordList.clear();
  uint32_t start = 0;
  bool glued = false, shapesInWord = false;
  uint8_t previous = 0;
  uint32_t classes = 0;
  size_t w = 0;
  for (size_t i = 0; i < n; ++i) {
    char32_t c = in[i];
    if (markers && c == U' ' && i + 1 < n && in[i + 1] == BoundaryMarker) {
      glueAt_.push_back(static_cast<uint32_t>(w));
      ++i;
      continue;
    }
    c = valid(c);
    uint8_t f = c < charFlagsSize ? charFlags[c] : t_.charFlags(c);
    if (filter && (c == U'\r' || (f & EngineTables::Filtered))) {
      c = c == U'\r' ? U' ' : U'\r';
      f = t_.charFlags(c);
    }
    text[w] = c;
    const uint16_t p = UnicodeBidi::propertiesOf(c);
    props[w] = p;
    classes |= 1u << UnicodeBidi::classOf(p);
    const bool arabic = f & EngineTables::InArabicRanges;
    const bool shapes = arabic && !(vavMode && (f & EngineTables::Numeral));
    const uint8_t f2 = (arabic ? ShapedLine::Arabic : 0) | (shapes ? ShapedLine::Shapes : 0);
    flags[w] = f2;
    if (words) {
      if (c == blank) {
        wordList.push_back({start, static_cast<uint32_t>(w), glued, shapesInWord});
        start = static_cast<uint32_t>(w + 1);
        glued = shapesInWord = false;
      } else {
        if (w > start && c != U' ' && text[w - 1] != U' ' &&
            ((f2 ^ previous) & ShapedLine::Arabic)) {
          wordList.push_back({start, static_cast<uint32_t>(w), glued, shapesInWord});
          start = static_cast<uint32_t>(w);
          glued = true;
          shapesInWord = false;
        }
        shapesInWord = shapesInWord || shapes;
        previous = f2;
      }
    }
    ++w;
  }
  if (words) wordList.push_back({start, static_cast<uint32_t>(w), glued, shapesInWord});
  wordsSplit_ = words;
  line.text.resize(w);
  line.props.resize(w);
  line.flags.resize(w);
  line.classes = classes;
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

void LineShaper::shape(std::u32string_view in, std::u32string& out) {
  load(in);
  if (!wordsSplit_) splitWords();
  forms_.reset();
  for (const ShapedLine::Word& w : line_.words) {
    char32_t* word = line_.text.data() + w.start;
    if (w.shapes)
      forms_.word(word, w.end - w.start, word);
    else
      forms_.passOver(w.end - w.start);
  }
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

}  // namespace KeyCodeSystemModule
