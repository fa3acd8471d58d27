#pragma once
// Unicode properties of the bidirectional algorithm for every code point: the bidi class, the
// mirrored glyph, the paired brackets, and whether a character is a combining mark or a
// quotation mark. The tables are generated from ICU at build time (tools/BidiDataGenerator.cpp).
#include <cstdint>

#include "engine/tables/CodePoints.h"

namespace UnicodeBidi {

// Code points above U+10FFFF and surrogates are not characters: they read as U+FFFD.
inline char32_t validCodePoint(char32_t c) { return CodePoints::isScalarValue(c) ? c : 0xFFFD; }

enum BidiClass : uint8_t {
  L,
  R,
  AL,
  EN,
  ES,
  ET,
  AN,
  CS,
  NSM,
  BN,
  B,
  S,
  WS,
  ON,
  LRE,
  LRO,
  RLE,
  RLO,
  PDF,
  LRI,
  RLI,
  FSI,
  PDI,
  ClassCount
};

enum BracketType : uint8_t { NoBracket = 0, OpenBracket = 1, CloseBracket = 2 };

// The per-code-point word of the generated table.
namespace Bits {
inline constexpr uint16_t ClassMask = 0x1F;
inline constexpr uint16_t Combining = 1u << 5;      // general category Mn, Mc or Me
inline constexpr uint16_t Mirrored = 1u << 6;       // has a mirrored glyph
inline constexpr int BracketShift = 7;              // two bits: BracketType
inline constexpr uint16_t Quotation = 1u << 9;      // general category Pi or Pf, or " and '
inline constexpr uint16_t Pictographic = 1u << 10;  // Extended_Pictographic: starts an emoji
inline constexpr uint16_t EmojiExtend = 1u << 11;   // Grapheme_Cluster_Break Extend, not ZWNJ
}  // namespace Bits

// Generated data (UnicodeBidiData.cpp in the build tree).
namespace Data {
inline constexpr int BlockShift = 7;  // code points per block: 128
extern const uint16_t BlockIndex[0x110000 >> BlockShift];
extern const uint16_t Blocks[];
struct Pair {
  char32_t from, to;
};
extern const Pair Mirrors[];  // sorted by from
extern const int MirrorsCount;
// Brackets: from = the bracket, to = the key that an opening bracket shares with its closing
// partner (the closing bracket, canonically decomposed).
extern const Pair Brackets[];
extern const int BracketsCount;
// The Unicode version the tables were made from ("15.0.0"): the build host's ICU.
extern const char UnicodeVersion[];
}  // namespace Data

inline uint16_t propertiesOf(char32_t c) {
  if (c > 0x10FFFF) return Bits::ClassMask & L;
  return Data::Blocks[(uint32_t(Data::BlockIndex[c >> Data::BlockShift]) << Data::BlockShift) |
                      (c & ((1u << Data::BlockShift) - 1))];
}
inline BidiClass classOf(uint16_t properties) {
  return static_cast<BidiClass>(properties & Bits::ClassMask);
}
inline BidiClass bidiClass(char32_t c) { return classOf(propertiesOf(c)); }
inline bool isCombiningMark(char32_t c) { return propertiesOf(c) & Bits::Combining; }
inline BracketType bracketType(uint16_t properties) {
  return static_cast<BracketType>((properties >> Bits::BracketShift) & 3);
}

// The mirrored glyph of c, or c itself when it has none.
char32_t mirrored(char32_t c);
// Whether the mirrored glyph of every BMP character is a BMP character.
bool mirrorsStayInBmp();
// The key by which an opening and a closing bracket pair up (0 for other characters).
char32_t bracketKey(char32_t c);

}  // namespace UnicodeBidi
