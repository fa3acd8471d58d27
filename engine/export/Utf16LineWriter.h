#pragma once
// Where the visual order of an export line goes when nothing after it reaches further than a
// letter pair: straight into the UTF-16 result, the ligature rows and the digit conversion
// applied on the way, NUL dropped, the trailing blanks trimmed at the end. What it writes is what
// the visual order, ApplyLigatures and ConvertNumbers give one after the other. A small value: the
// order's inner loops keep a copy of it in registers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/export/ExportEncode.h"
#include "engine/export/Utf16Units.h"
#include "engine/tables/EngineTables.h"
#include "engine/tables/LigatureKeys.h"
#include "engine/tables/UnicodeBidi.h"

namespace KeyCodeSystemModule {

class Utf16LineWriter {
 public:
  // Whether the tables' ligature rows can be applied this way: rows that cannot interact, each
  // pair of BMP characters (neither a blank) joined into one BMP character (no blank, no NUL).
  static bool serves(const EngineTables& tables);

  // ligatures: for each row, the one character of its ligature (outlives the writer).
  // reverseLigatures: the rows match their pairs in reversed letter order.
  Utf16LineWriter(const EngineTables& tables, bool reverseLigatures,
                  const std::vector<char32_t>& ligatures, int32_t numberConvert);
  // For each row, the one character of its ligature.
  static std::vector<char32_t> ligaturesOf(const EngineTables& tables, bool reverseLigatures);
  // EngineTables::WriterKinds of the tables' keys and the digit conversions.
  static std::vector<uint8_t> kindsOf(const EngineTables& tables);

  // Starts a line at out, which has room for what the line can make.
  void begin(char16_t* out) {
    out_ = lineStart_ = out;
    pending_ = false;
  }
  // The next character of the line's order; NUL is dropped.
  void put(char32_t c) {
    if (c == U'\0') [[unlikely]]
      return;
    if (pending_ && completesPending(c)) [[unlikely]]
      return;
    if (c - lowest_ <= span_) [[unlikely]] {
      // It may start a pair: its place is kept until the character after its marks comes.
      pending_ = true;
      pendingFirst_ = c;
      pendingAt_ = out_;
    }
    write(c);
  }
  // Whether the pairs are matched in reversed letter order.
  bool reversedPairs() const { return reversedPairs_; }
  // The same as put for a character the caller knows the character after it does not pair with:
  // it starts no pair.
  void putUnpaired(char32_t c) {
    if (c == U'\0') [[unlikely]]
      return;
    if (pending_ && completesPending(c)) [[unlikely]]
      return;
    write(c);
  }
  // The characters that go out as they stand, one unit each as it is, in a few steps: nothing
  // waits for the character after them, they wait for nothing, none is NUL or a digit the
  // conversion changes. The run [start, j) from its end: the characters are put until one has
  // a flag of skipFlags (ShapedLine::Flag), or a kind of skipKinds (EngineTables::WriterKind),
  // or does not go out as it stands. Returns where it stopped.
  size_t putBackwardsAsTheyStand(const char32_t* text, const uint8_t* flags, size_t start, size_t j,
                                 uint8_t skipFlags, uint8_t skipKinds) {
    if (pending_) return j;
    const uint8_t mask = kindMask_ | skipKinds;
    char16_t* out = out_;
    for (; j > start; --j) {
      const char32_t c = text[j - 1];
      if ((flags[j - 1] & skipFlags) || c >= kindsEnd_ || (kinds_[c] & mask)) break;
      *out++ = static_cast<char16_t>(c);
    }
    out_ = out;
    return j;
  }
  // The same forwards over [g, end), where a character is put only if the one after it in the run
  // has none of nextFlags.
  size_t putForwardsAsTheyStand(const char32_t* text, const uint8_t* flags, size_t g, size_t end,
                                uint8_t skipFlags, uint8_t nextFlags) {
    if (pending_) return g;
    char16_t* out = out_;
    for (; g < end; ++g) {
      const char32_t c = text[g];
      if ((flags[g] & skipFlags) || (g + 1 < end && (flags[g + 1] & nextFlags)) || c >= kindsEnd_ ||
          (kinds_[c] & kindMask_))
        break;
      *out++ = static_cast<char16_t>(c);
    }
    out_ = out;
    return g;
  }
  // Where the next unit goes.
  char16_t* position() const { return out_; }
  // Ends the line: its trailing blanks go. Returns the end of what it wrote.
  char16_t* end() {
    while (out_ > lineStart_ && out_[-1] == u' ') --out_;
    return out_;
  }

 private:
  // With a first part waiting: a mark goes out after it; any other character ends the wait, and
  // if the two are a pair, it takes the place of the first as their ligature. Whether c is done.
  bool completesPending(char32_t c) {
    if (UnicodeBidi::isCombiningMark(c)) {
      write(c);
      return true;
    }
    pending_ = false;
    if (const EngineTables::LigatureKey* key = ligatureKeyOf(*keys_, pendingFirst_, c)) {
      *pendingAt_ = static_cast<char16_t>(digit(ligatures_[key->row]));
      return true;
    }
    return false;
  }
  char32_t digit(char32_t c) const { return ExportModule::convertedDigit(c, numberConvert_); }
  void write(char32_t c) { out_ = ExportModule::putUtf16(out_, digit(c)); }

  const std::vector<EngineTables::LigatureKey>* keys_;
  const char32_t* ligatures_;       // by row: the one character of its ligature
  char32_t lowest_ = 1, span_ = 0;  // the first parts of the pairs lie in lowest + [0, span]
  int32_t numberConvert_;
  const uint8_t* kinds_;  // EngineTables::WriterKinds, over [0, kindsEnd_)
  char32_t kindsEnd_;
  uint8_t kindMask_;  // the kinds that matter to this writer
  bool reversedPairs_;
  char16_t* out_ = nullptr;
  char16_t* lineStart_ = nullptr;
  bool pending_ = false;
  char32_t pendingFirst_ = 0;
  char16_t* pendingAt_ = nullptr;
};

}  // namespace KeyCodeSystemModule
