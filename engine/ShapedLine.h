#pragma once
// One line as the shaper holds it between its steps: the characters (filtered, without the
// boundary markers), their presentation forms and where its words lie.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace KeyCodeSystemModule {

struct ShapedLine {
  struct Word {
    size_t start, end;
    bool glued;  // the word begins where the line had no blank (Arabic meets non-Arabic)
  };
  std::u32string text;
  std::vector<char32_t> forms;  // the presentation form of each character
  std::vector<uint8_t> arabic;  // the character lies in the Arabic ranges
  std::vector<uint8_t> shapes;  // the character takes part in shaping as an Arabic one
  std::vector<Word> words;      // split at the blanks and where Arabic meets non-Arabic
  size_t size() const { return text.size(); }
};

// The switches of the shaper, as ParseArabic takes them.
struct ShaperSwitches {
  bool reverseLetters, reverseWords, vavMode, keepRunOrder;
};

}  // namespace KeyCodeSystemModule
