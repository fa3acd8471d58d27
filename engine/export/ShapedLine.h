#pragma once
// One line as the shaper holds it between its steps: the characters (filtered, without the
// boundary markers), which become their presentation forms when shaped, one byte of bidi class
// and one byte of flags each, and where its words lie.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tables/UnicodeBidi.h"

namespace KeyCodeSystemModule {

// The boundary marker character that NormalizeTextForExport puts where Arabic meets non-Arabic;
// the shaper ends a word where one stood.
inline constexpr char32_t BoundaryMarker = 0xEFFFD;

struct ShapedLine {
  struct Word {
    uint32_t start, end;
    bool glued;   // the word begins where the line had no blank (Arabic meets non-Arabic)
    bool shapes;  // the word holds a character that takes part in shaping as an Arabic one
  };
  enum Flag : uint8_t {
    Arabic = 1,        // in the Arabic ranges
    Shapes = 2,        // shaped as Arabic
    Combining = 4,     // a combining mark
    Mirrored = 8,      // has a mirrored glyph
    Transparent = 16,  // looked through when a letter looks at the one after it
    EndsRun = 32,      // ends a run of token characters (TokenFinder::endsRun)
    Blank = 64,        // U+0020
    Joiner = 128,      // ZWJ or ZWNJ: part of the word it stands in
  };
  std::u32string text;  // the characters; once shaped, their presentation forms
  // The bidi class of each character as it came; for the visual order, a token's characters
  // read as L.
  std::vector<UnicodeBidi::BidiClass> classes;
  std::vector<uint8_t> flags;
  std::vector<Word> words;  // split at the blanks and where Arabic meets non-Arabic (only for
                            // the orders that place whole words)
  uint32_t held = 0;        // the bidi classes the line holds as typed, one bit each
  size_t wide = 0;          // the characters above the BMP
  uint8_t flagsHeld = 0;    // the flags any character has
  size_t size() const { return text.size(); }
  bool arabic(size_t i) const { return flags[i] & Arabic; }
  bool shapes(size_t i) const { return flags[i] & Shapes; }
  bool combining(size_t i) const { return flags[i] & Combining; }
  bool holds(int bidiClass) const { return held >> bidiClass & 1; }
};

// The switches of the shaper, as ParseArabic takes them.
struct ShaperSwitches {
  bool reverseLetters, reverseWords, vavMode, keepRunOrder;

  // From the export settings' numbers, as the export codes give them.
  static ShaperSwitches of(int32_t reverseLetters, int32_t reverseWords, int32_t vavMode,
                           int32_t keepRunOrder) {
    return {reverseLetters != 0, reverseWords != 0, vavMode == 1, keepRunOrder == 1};
  }
};

}  // namespace KeyCodeSystemModule
