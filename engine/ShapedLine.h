#pragma once
// One line as the shaper holds it between its steps: the characters (filtered, without the
// boundary markers), which become their presentation forms when shaped, their bidirectional
// properties, and where its words lie.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace KeyCodeSystemModule {

struct ShapedLine {
  struct Word {
    uint32_t start, end;
    bool glued;   // the word begins where the line had no blank (Arabic meets non-Arabic)
    bool shapes;  // the word holds a character that takes part in shaping as an Arabic one
  };
  enum Flag : uint8_t { Arabic = 1, Shapes = 2 };
  std::u32string text;          // the characters; once shaped, their presentation forms
  std::vector<uint16_t> props;  // the UnicodeBidi properties of each character as it came
  std::vector<uint8_t> flags;   // Arabic: in the Arabic ranges; Shapes: shaped as Arabic
  std::vector<Word> words;      // split at the blanks and where Arabic meets non-Arabic
  uint32_t classes = 0;         // the bidi classes the line holds, one bit each
  size_t size() const { return text.size(); }
  bool arabic(size_t i) const { return flags[i] & Arabic; }
  bool shapes(size_t i) const { return flags[i] & Shapes; }
  bool holds(int bidiClass) const { return classes >> bidiClass & 1; }
};

// The switches of the shaper, as ParseArabic takes them.
struct ShaperSwitches {
  bool reverseLetters, reverseWords, vavMode, keepRunOrder;
};

}  // namespace KeyCodeSystemModule
