#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/tables/CodePoints.h"
#include "engine/tables/UnicodeBidi.h"

// The edges of the scalar values, and 0, which is one but names no character in the tables.
TEST(CodePoints, ScalarValuesAndCharacterCodesAtTheEdges) {
  const struct {
    int64_t code;
    bool scalar;
    bool character;
  } cases[] = {
      {std::numeric_limits<int64_t>::min(), false, false},
      {std::numeric_limits<int32_t>::min(), false, false},
      {-1, false, false},
      {0, true, false},
      {1, true, true},
      {0xD7FF, true, true},
      {0xD800, false, false},
      {0xDBFF, false, false},
      {0xDC00, false, false},
      {0xDFFF, false, false},
      {0xE000, true, true},
      {0xFFFF, true, true},
      {0x10000, true, true},
      {0x10FFFF, true, true},
      {0x110000, false, false},
      {std::numeric_limits<int32_t>::max(), false, false},
      {std::numeric_limits<uint32_t>::max(), false, false},
      {std::numeric_limits<int64_t>::max(), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.code);
    EXPECT_EQ(CodePoints::isScalarValue(c.code), c.scalar);
    EXPECT_EQ(CodePoints::isCharacterCode(c.code), c.character);
  }
}

// The callers' own types: a char32_t past the range and a negative int32_t are no scalar values,
// and the export reads every code point that is none as U+FFFD, keeping U+0000.
TEST(CodePoints, EveryIntegerTypeKeepsItsValue) {
  EXPECT_FALSE(CodePoints::isScalarValue(char32_t(0xFFFFFFFF)));
  EXPECT_FALSE(CodePoints::isScalarValue(int32_t(-0xD800)));
  EXPECT_TRUE(CodePoints::isScalarValue(char32_t(0x10FFFF)));
  const struct {
    char32_t in, out;
  } cases[] = {{0, 0},           {0xD7FF, 0xD7FF},     {0xD800, 0xFFFD},   {0xDFFF, 0xFFFD},
               {0xE000, 0xE000}, {0x10FFFF, 0x10FFFF}, {0x110000, 0xFFFD}, {0xFFFFFFFF, 0xFFFD}};
  for (const auto& c : cases) EXPECT_EQ(UnicodeBidi::validCodePoint(c.in), c.out) << uint32_t(c.in);
}
