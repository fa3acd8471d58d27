#include "engine/export/LineShaper.h"

#include <algorithm>

#include "engine/export/EmojiSequences.h"
#include "engine/export/LineLoop.h"
#include "engine/tables/UnicodeBidi.h"

namespace KeyCodeSystemModule {

namespace {

// The fields of LineShaper::describe.
constexpr uint32_t kClassMask = 0xFF;
constexpr int kFlagsShift = 8;                // the flags with digits shaped as Arabic
constexpr int kFontFlagsShift = 16;           // the flags for the font encoding
constexpr uint32_t kFiltered = 1u << 24;      // the input filter changes it (filteredCharacter)
constexpr uint32_t kPictographic = 1u << 25;  // an emoji, which may start a sequence

// The word list of the word orders. The marks at the start of a word glued to one that does not
// shape (Arabic marks after an emoji sequence or a Latin letter) are marks of that word's last
// character: they end that word, as a letter's marks follow the letter, so that an order which
// turns the word around keeps them on it. What only those marks parted from the word goes on it
// too.
class WordList {
 public:
  WordList(std::vector<ShapedLine::Word>& words, const uint8_t* flags)
      : words_(words), flags_(flags) {}

  void add(uint32_t start, uint32_t end, bool glued, bool shapes) {
    if (glued && start < end && !words_.empty() && !words_.back().shapes) {
      ShapedLine::Word& before = words_.back();
      uint32_t rest = start;
      while (rest < end && (flags_[rest] & ShapedLine::Combining)) ++rest;
      if (rest > start || tookMarks_) {
        bool restShapes = false;
        for (uint32_t i = rest; i < end && !restShapes; ++i)
          restShapes = flags_[i] & ShapedLine::Shapes;
        if (rest == end ||
            (!restShapes && !((flags_[rest] ^ flags_[before.start]) & ShapedLine::Arabic))) {
          before.end = end;
          tookMarks_ = rest == end;
          return;
        }
        before.end = rest;
        start = rest;
        shapes = restShapes;
      }
    }
    tookMarks_ = false;
    words_.push_back({start, end, glued, shapes});
  }

 private:
  std::vector<ShapedLine::Word>& words_;
  const uint8_t* flags_;
  bool tookMarks_ = false;  // the last word ends with the marks of the word glued to it
};

}  // namespace

void LineShaper::setSwitches(ShaperSwitches switches) {
  switches_ = switches;
  order_.setSwitches(switches);
}

uint32_t LineShaper::describe(const EngineTables& tables, char32_t c) {
  const uint16_t properties = UnicodeBidi::propertiesOf(c);
  const UnicodeBidi::BidiClass cls = UnicodeBidi::classOf(properties);
  const uint8_t f = tables.charFlags(c);
  const bool arabic = f & EngineTables::InArabicRanges;
  uint32_t flags = (arabic ? ShapedLine::Arabic : 0) |
                   (properties & UnicodeBidi::Bits::Combining ? ShapedLine::Combining : 0) |
                   (properties & UnicodeBidi::Bits::Mirrored ? ShapedLine::Mirrored : 0) |
                   (f & EngineTables::Transparent ? ShapedLine::Transparent : 0) |
                   (TokenFinder::endsRun(c, cls, arabic) ? ShapedLine::EndsRun : 0) |
                   (c == U' ' ? ShapedLine::Blank : 0) |
                   (c == 0x200C || c == 0x200D ? ShapedLine::Joiner : 0);
  // For the font encoding digits are no Arabic letters, nor the Arabic decimal and thousands
  // separators that go with them.
  const bool numberPart = (f & EngineTables::Numeral) || c == 0x066B || c == 0x066C;
  const uint32_t fontFlags = flags | (arabic && !numberPart ? ShapedLine::Shapes : 0);
  flags |= arabic ? ShapedLine::Shapes : 0;
  return cls | flags << kFlagsShift | fontFlags << kFontFlagsShift |
         (filteredCharacter(tables, c) != c ? kFiltered : 0) |
         (properties & UnicodeBidi::Bits::Pictographic ? kPictographic : 0);
}

void LineShaper::describeCharacters(EngineTables& tables) {
  tables.LineCharacters.clear();
  std::vector<uint32_t> described(tables.CharFlags.size());
  for (char32_t c = 0; c < described.size(); ++c) described[c] = describe(tables, c);
  tables.LineCharacters = std::move(described);
}

LineShaper::LineShaper(const EngineTables& tables, ShaperSwitches switches, LineInput input)
    : t_(tables),
      switches_(switches),
      markers_(input == LineInput::Marked),
      filter_(input == LineInput::AsTyped),
      forms_(tables),
      order_(tables, switches) {}

// The characters, each classified once: validity, the filter, the markers, bidi class, Arabic
// or not.
template <typename Unit>
void LineShaper::load(const Unit* in, size_t n) {
  glueAt_.clear();
  Loading loading;
  reserveLoad(n);
  loading.w = loadPiece(in, n, 0, loading);
  endLoad(loading);
}

// Room for n characters in the line's buffers, which keep the characters loaded so far.
void LineShaper::reserveLoad(size_t n) {
  ShapedLine& line = line_;
  if (line.text.size() >= n) return;
  line.text.resize(n);
  line.classes.resize(n);
  line.flags.resize(n);
}

// Loads in[0, n) after the characters loaded so far (loading.w of them), which the buffers have
// room for. Returns where the next character goes.
template <typename Unit>
size_t LineShaper::loadPiece(const Unit* in, size_t n, size_t w, Loading& loading) {
  // The shift a constant of the loop: one register more for the rest.
  return switches_.vavMode ? loadPieceWith<Unit, kFontFlagsShift>(in, n, w, loading)
                           : loadPieceWith<Unit, kFlagsShift>(in, n, w, loading);
}

template <typename Unit, int FlagsShift>
size_t LineShaper::loadPieceWith(const Unit* in, size_t n, size_t w, Loading& loading) {
  ShapedLine& line = line_;
  // Raw pointers: the byte-sized flags would otherwise make every store look like one to the
  // vectors themselves.
  char32_t* text = line.text.data();
  UnicodeBidi::BidiClass* classes = line.classes.data();
  uint8_t* flags = line.flags.data();
  const uint32_t* described = t_.LineCharacters.data();
  const size_t describedSize = t_.LineCharacters.size();
  const uint32_t filterBits = filter_ ? kFiltered : 0;
  const bool markers = sizeof(Unit) == 4 && markers_;
  uint32_t held = loading.held, describedHeld = loading.described;
  size_t wide = loading.wide;
  for (size_t i = 0; i < n; ++i) {
    char32_t c = in[i];
    uint32_t d;
    // Below U+10000, only a surrogate leads outside the BMP or to a character that is none.
    const bool plain = (c & 0xFFFFF800) != 0xD800 && !(markers && c == U' ');
    if (plain && c < describedSize) [[likely]] {
      d = described[c];
    } else {
      if constexpr (sizeof(Unit) == 2) {
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && (in[i + 1] & 0xFC00) == 0xDC00) {
          c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
          ++i;
        }
      } else if (markers && c == U' ' && i + 1 < n && in[i + 1] == BoundaryMarker) {
        glueAt_.push_back(static_cast<uint32_t>(w));
        ++i;
        continue;
      }
      c = UnicodeBidi::validCodePoint(c);
      wide += c >= 0x10000;
      d = c < describedSize ? described[c] : describe(t_, c);
    }
    if (d & filterBits) [[unlikely]] {
      c = filteredCharacter(t_, c);
      d = c < describedSize ? described[c] : describe(t_, c);
    }
    text[w] = c;
    const auto cls = static_cast<UnicodeBidi::BidiClass>(d & kClassMask);
    classes[w] = cls;
    held |= 1u << cls;
    const auto f = static_cast<uint8_t>(d >> FlagsShift);
    flags[w] = f;
    describedHeld |= d;
    ++w;
  }
  loading.held = held;
  loading.described = describedHeld;
  loading.wide = wide;
  return w;
}

void LineShaper::endLoad(const Loading& loading) {
  ShapedLine& line = line_;
  const size_t w = loading.w;
  line.text.resize(w);
  line.classes.resize(w);
  line.flags.resize(w);
  line.held = loading.held;
  line.wide = loading.wide;
  const int flagsShift = switches_.vavMode ? kFontFlagsShift : kFlagsShift;
  line.flagsHeld = static_cast<uint8_t>(loading.described >> flagsShift);
  if (line.flagsHeld & ShapedLine::Joiner) [[unlikely]]
    joinersInWords(line.flags.data(), w);
  if (loading.described & kPictographic) [[unlikely]] {
    if (keepEmojiSequences(line.text.data(), line.classes.data(), line.flags.data(), w))
      line.held |= 1u << UnicodeBidi::NSM;
  }
}

// The first line of text loaded piece by piece as its end is looked for, up to the line's end
// or, once limit units are loaded, the end of that piece: each piece is read from memory once,
// and classified while it is still in the cache. lineEnds: whether the line's end was reached.
// Returns the units loaded.
size_t LineShaper::loadWindow(std::u16string_view text, size_t limit, bool& lineEnds) {
  constexpr size_t kPiece = 16 * 1024;
  const char16_t* in = text.data();
  const size_t size = text.size();
  glueAt_.clear();
  Loading loading;
  size_t at = 0;
  while (true) {
    const size_t pieceEnd = std::min(size, at + std::min(kPiece, limit - at));
    size_t end = ExportModule::lineEndFrom(in, at, pieceEnd);
    lineEnds = end < pieceEnd || end == size;
    // A surrogate pair stays in one piece.
    if (!lineEnds && (in[end - 1] & 0xFC00) == 0xD800 && (in[end] & 0xFC00) == 0xDC00) ++end;
    reserveLoad(loading.w + (end - at));
    loading.w = loadPiece(in + at, end - at, loading.w, loading);
    at = end;
    if (lineEnds || at >= limit) break;
  }
  endLoad(loading);
  return at;
}

// A ZWJ or ZWNJ beside an Arabic character belongs to that Arabic word: it splits no word and
// takes part in the joining (ZWJ joins on both sides, ZWNJ on neither). Elsewhere (between
// emoji, in Latin text) it stays a neutral of the word it stands in.
void LineShaper::joinersInWords(uint8_t* flags, size_t n) {
  constexpr uint8_t arabicFlags = ShapedLine::Arabic | ShapedLine::Shapes;
  for (size_t i = 0; i < n;) {
    if (!(flags[i] & ShapedLine::Joiner)) {
      ++i;
      continue;
    }
    size_t after = i + 1;
    while (after < n && (flags[after] & ShapedLine::Joiner)) ++after;
    const uint8_t context =
        static_cast<uint8_t>((i > 0 ? flags[i - 1] : 0) | (after < n ? flags[after] : 0));
    if (context & ShapedLine::Arabic) {
      for (size_t j = i; j < after; ++j)
        flags[j] |= static_cast<uint8_t>((context & arabicFlags) | ShapedLine::Arabic |
                                         ShapedLine::EndsRun);
    }
    i = after;
  }
}

std::vector<uint8_t> LineShaper::arabicForWords(const EngineTables& tables,
                                                std::u32string_view text) {
  std::vector<uint8_t> flags(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    flags[i] = static_cast<uint8_t>(describe(tables, text[i]) >> kFlagsShift);
  joinersInWords(flags.data(), flags.size());
  for (uint8_t& f : flags) f &= ShapedLine::Arabic;
  return flags;
}

// The words, cut and shaped in one pass: a word ends at a blank (the word separator) and where
// a boundary marker stood or, in a line as typed, where Arabic meets non-Arabic (the word orders'
// list keeps the marks after a word that does not shape in that word: WordList). Then, for the
// visual order, the tokens.
void LineShaper::shapeWords() {
  forms_.reset();
  shapeForms(line_.size());
  applyTokens(line_.size());
}

// The forms of the words of [0, n), the joining state carried on from what was shaped before.
void LineShaper::shapeForms(size_t n) {
  ShapedLine& line = line_;
  line.words.clear();
  char32_t* text = line.text.data();
  const uint8_t* flags = line.flags.data();
  const bool keepWords = !order_.visual();  // the word orders place the words themselves
  // Nothing to shape and no word list wanted: the words do not matter.
  if (!keepWords && !(line.flagsHeld & ShapedLine::Shapes)) return;
  // Room for every word at once: the list never moves (a long line's would otherwise be
  // copied and faulted in again as it grows).
  if (keepWords) line.words.reserve(n + 1);
  WordList wordList(line.words, flags);
  uint32_t start = 0;
  bool glued = false, shapesInWord = false;
  const auto endWord = [&](size_t end) {
    const size_t length = end - start;
    if (shapesInWord)
      forms_.word(text + start, flags + start, length, text + start);
    else
      forms_.passOver(length);
    if (keepWords) wordList.add(start, static_cast<uint32_t>(end), glued, shapesInWord);
  };
  const uint32_t* glueAt = glueAt_.data();
  const uint32_t* glueEnd = glueAt + glueAt_.size();
  uint8_t previous = 0;
  for (size_t w = 0; w < n; ++w) {
    const uint8_t f = flags[w];
    if (f & ShapedLine::Blank) {
      endWord(w);
      start = static_cast<uint32_t>(w + 1);
      glued = shapesInWord = false;
      continue;
    }
    bool glueHere;
    if (markers_) {
      while (glueAt != glueEnd && *glueAt < w) ++glueAt;
      glueHere = glueAt != glueEnd && *glueAt == w;
    } else {
      glueHere = (f ^ previous) & ShapedLine::Arabic;
    }
    if (glueHere && w > start) {
      endWord(w);
      start = static_cast<uint32_t>(w);
      glued = true;
      shapesInWord = false;
    }
    shapesInWord = shapesInWord || (f & ShapedLine::Shapes);
    previous = f;
  }
  endWord(n);
}

// For the visual order, the tokens of [0, n): their characters take the token's class.
void LineShaper::applyTokens(size_t n) {
  ShapedLine& line = line_;
  if (!order_.visual() || !line.holds(UnicodeBidi::L)) {
    tokens_.clear();
    return;
  }
  tokenFinder_.find(line.text.data(), line.flags.data(), line.classes.data(), n, tokens_);
  for (const Token& token : tokens_)
    std::fill(line.classes.begin() + token.start, line.classes.begin() + token.end,
              token.direction);
}

void LineShaper::shape(std::u32string_view in, std::u32string& out) {
  load(in.data(), in.size());
  shapeWords();
  order_.write(line_, out);
}

void LineShaper::shape(std::u16string_view in, std::u32string& out) {
  read(in);
  order_.write(line_, out);
}

void LineShaper::write(Utf16LineWriter& writer) { order_.write(line_, writer); }

std::vector<Token> tokensOf(const EngineTables& tables, std::u32string_view line) {
  LineShaper shaper(tables, ShaperSwitches{true, true, false, true}, LineInput::AsTyped);
  std::u32string out;
  shaper.shape(line, out);
  return shaper.tokens();
}

const ShapedLine& LineShaper::read(std::u16string_view in) {
  load(in.data(), in.size());
  shapeWords();
  return line_;
}

LineShaper::Pieces LineShaper::readFirstLineInPieces(std::u16string_view text, size_t pieceLength,
                                                     LinePieces& pieces, Utf16LineWriter& writer,
                                                     size_t& length) {
  bool lineEnds;
  const size_t units = loadWindow(text, pieceLength, lineEnds);
  if (!lineEnds) return writeInPieces(text, units, pieceLength, pieces, writer, length);
  // A line of one piece: as readFirstLine reads it.
  shapeWords();
  length = units;
  return Pieces::Whole;
}

const ShapedLine& LineShaper::readFirstLine(std::u16string_view text, size_t& length) {
  bool lineEnds;
  length = loadWindow(text, SIZE_MAX, lineEnds);
  shapeWords();
  return line_;
}

}  // namespace KeyCodeSystemModule
