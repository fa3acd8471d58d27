#include "engine/export/EmojiSequences.h"

#include "engine/export/ShapedLine.h"

namespace KeyCodeSystemModule {

namespace {

constexpr char32_t kZwj = 0x200D;

bool has(char32_t c, uint16_t bit) { return UnicodeBidi::propertiesOf(c) & bit; }

}  // namespace

// The grapheme clusters of emoji (UAX #29, GB9 and GB11): an emoji, then the characters that
// extend it, and ZWJ with the emoji after it.
bool keepEmojiSequences(const char32_t* text, UnicodeBidi::BidiClass* classes, uint8_t* flags,
                        size_t n) {
  using UnicodeBidi::Bits::EmojiExtend;
  using UnicodeBidi::Bits::Pictographic;
  bool any = false;
  const auto mark = [&](size_t k) {
    flags[k] |= ShapedLine::Combining;
    classes[k] = UnicodeBidi::NSM;
    any = true;
  };
  for (size_t i = 0; i < n;) {
    if (!has(text[i], Pictographic)) {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < n) {
      if (has(text[j], EmojiExtend)) {
        mark(j++);
      } else if (text[j] == kZwj && j + 1 < n && has(text[j + 1], Pictographic)) {
        mark(j);
        mark(j + 1);
        j += 2;
      } else {
        break;
      }
    }
    i = j;
  }
  return any;
}

}  // namespace KeyCodeSystemModule
