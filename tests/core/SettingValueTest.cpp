// The setting value type and the leading-number reading that settings and the engine share.
#include <gtest/gtest.h>

#include "core/SettingValue.h"
#include "core/TextNumber.h"

namespace {

// The number is read after leading blanks and may carry a sign, fraction and exponent; reading
// stops at the first character that does not fit. For example, "12abc34" gives 12, while "e5" and
// "-" give 0.
TEST(TextNumber, LeadingNumberOfAText) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"32 pt", 32},     {"abc", 0},      {"", 0},   {"  7", 7},
      {"-12.5x", -12.5}, {"1e3", 1000},   {"+4", 4}, {"3.", 3},
      {".5", 0.5},       {"12abc34", 12}, {"-", 0},  {"1734567890", 1734567890.0},
      {"2.5e-1", 0.25},  {"e5", 0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(TextNumber::leadingNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// An absent value and an empty text both read as 0, false and empty. A text converts through its
// leading number, so "18 pt" gives 18, and the double 32.0 prints as "32" with no fraction.
TEST(SettingConvert, EmptyAndMissingReadAsZeroFalseAndEmpty) {
  for (const SettingValue& v : {SettingValue{}, SettingValue{QString()}}) {
    EXPECT_EQ(SettingConvert::toInt32(v), 0);
    EXPECT_EQ(SettingConvert::toDouble(v), 0.0);
    EXPECT_FALSE(SettingConvert::toBool(v));
    EXPECT_EQ(SettingConvert::toText(v), QString());
    EXPECT_TRUE(SettingConvert::isEmpty(v));
  }
  EXPECT_EQ(SettingConvert::toInt32(SettingValue{32.0}), 32);
  EXPECT_EQ(SettingConvert::toInt32(SettingValue{QString("18 pt")}), 18);
  EXPECT_TRUE(SettingConvert::toBool(SettingValue{true}));
  EXPECT_EQ(SettingConvert::toText(SettingValue{32.0}), "32");
  EXPECT_EQ(SettingConvert::toText(SettingValue{int32_t{-4}}), "-4");
}

}  // namespace
