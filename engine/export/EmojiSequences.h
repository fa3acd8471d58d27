#pragma once
// Emoji sequences kept whole: an emoji (Extended_Pictographic) with the skin tones, variation
// selectors, tags and marks after it, and the emoji joined to it by ZWJ, is one picture. Its
// characters after the first become marks of it: flagged as combining and of class NSM, they take
// the emoji's level, and every order keeps them after it in their own order, as it keeps a
// letter's marks after the letter. Flags (regional indicator pairs) and keycaps (a digit, "#" or
// "*" with its marks) need nothing more.
#include <cstddef>
#include <cstdint>

#include "engine/tables/UnicodeBidi.h"

namespace KeyCodeSystemModule {

// text[0, n) with its bidi classes and ShapedLine flags. Returns whether any character became a
// mark.
bool keepEmojiSequences(const char32_t* text, UnicodeBidi::BidiClass* classes, uint8_t* flags,
                        size_t n);

}  // namespace KeyCodeSystemModule
