// Shaping and word order of one line: positions, runs, tatweel, marks, digits and the word-order
// switches, each mended fault with the sentence that shows it.
#include <gtest/gtest.h>

#include "engine/typing/ParseArabic.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using EngineTest::hex;

using KeyCodeSystemModule::ParseArabic;

struct Switches {
  int reverseLetters = 0, reverseWords = 0, vavMode = 0, keepRunOrder = 0;
};

std::u32string shape(std::u32string_view line, Switches s = {}) {
  return ParseArabic(EngineTest::builtInTables(), line, s.reverseLetters, s.reverseWords, s.vavMode,
                     s.keepRunOrder);
}

struct Case {
  const char32_t* line;
  Switches switches;
  const char32_t* expected;
  const char* what;
};

void expectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(hex(shape(c.line, c.switches)), hex(c.expected)) << c.what;
}

TEST(ParseArabic, FormsByPosition) {
  expectCases({
      {U"\u0628\u0628", {}, U"\uFE91\uFE90", "two joining letters: initial, final"},
      {U"\u0628\u0628\u0628", {}, U"\uFE91\uFE92\uFE90", "three: initial, medial, final"},
      {U"\u0628\u0628", {1}, U"\uFE90\uFE91", "reversed letters"},
      {U"\u0628", {}, U"\u0628", "a one-letter word is left as it is"},
      {U"\u062F\u0628",
       {},
       U"\u062F\u0628",
       "the last letter after a non-joining one stands alone"},
      {U"\u0628\u062F", {}, U"\uFE91\uFEAA", "a right-joining letter at the end is final"},
      {U"\u062F\u0628\u0628",
       {},
       U"\u062F\uFE91\uFE90",
       "a group starts after a non-joining letter"},
      {U"\u0644\u0627", {}, U"\uFEDF\uFE8E", "lam-alef stays two letters until the ligatures"},
      {U"\u0628\u0628 \u0628\u0628", {}, U"\uFE91\uFE90 \uFE91\uFE90", "words are shaped apart"},
  });
}

TEST(ParseArabic, RunsInsideWords) {
  expectCases({
      {U"\u062Cab", {}, U"ab\u062C", "a run after a letter goes in front of the word"},
      {U"\u062Cab", {1}, U"ab\u062C", "... in both letter orders"},
      {U"ab\u062C", {}, U"ab\u062C", "a run before a letter"},
      {U"ab\u062C", {1}, U"\u062Cab", "... reversed"},
      {U"ab\u062C", {0, 0, 1, 0}, U"ba\u062C", "font-encoding runs are built back to front"},
  });
  const std::u32string withNul(U"\u0628\0\u0628", 3);
  EXPECT_EQ(hex(shape(withNul)), hex(U"\u0628\u0628")) << "NUL breaks the joining and disappears";
}

TEST(ParseArabic, WordOrderOfArabicAndOtherWords) {
  // A1 L1 L2 A2: the two words without Arabic letters keep their reading order with keepRunOrder.
  const char32_t* line = U"\u0633\u0633 ab cd \u062A\u062A";
  const std::u32string a1 = U"\uFEB3\uFEB2", a2 = U"\uFE97\uFE96";
  const struct {
    Switches s;
    std::u32string expected;
  } cases[] = {
      {{0, 1, 0, 1}, a2 + U" ab cd " + a1},
      {{0, 1, 0, 0}, a2 + U" cd ab " + a1},
      {{0, 0, 0, 1}, a1 + U" cd ab " + a2},
      {{0, 0, 0, 0}, a1 + U" ab cd " + a2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hex(shape(line, c.s)), hex(c.expected)) << c.s.reverseWords << c.s.keepRunOrder;
  // Words without Arabic letters at the end of the line: the second is put in front of the first.
  EXPECT_EQ(hex(shape(U"\u0633\u0633 ab cd ef", {0, 1, 0, 1})), hex(U"ab cd ef \uFEB3\uFEB2"));
}

TEST(ParseArabic, BlanksAndEmptyWords) {
  expectCases({
      {U"", {}, U"", "empty line"},
      {U"   ", {}, U"", "blanks only"},
      {U"\u0628\u0628  \u0628\u0628",
       {},
       U"\uFE91\uFE90  \uFE91\uFE90",
       "two blanks keep an empty word"},
      {U"  \u0628\u0628", {}, U"  \uFE91\uFE90", "leading blanks survive in logical word order"},
      {U"  \u0628\u0628",
       {0, 1},
       U"\uFE91\uFE90",
       "and are trailing blanks when words are reversed"},
      {U"\u0628\u0628\r\u0628\u0628", {}, U"\uFE91\uFE90 \uFE91\uFE90", "a CR separates words"},
      {U"\u0628\u0628\u2028\u0628\u0628",
       {},
       U"\r\uFE91\uFE90\uFE91\uFE90",
       "a filtered character becomes a CR that breaks the joining"},
  });
}

TEST(ParseArabic, Tatweel) {
  expectCases({
      {U"\u0628\u0640\u0628",
       {},
       U"\uFE91\u0640\uFE90",
       "letters on both sides of a tatweel stay joined"},
      {U"\u0628\u0640", {}, U"\uFE91\u0640", "a letter before a final tatweel"},
      {U"\u0628\u0628\u0640\u0628",
       {},
       U"\uFE91\uFE92\u0640\uFE90",
       "a medial letter before a tatweel"},
      {U"\u062F\u0640\u0628",
       {},
       U"\u062F\u0640\uFE90",
       "a tatweel after a non-joining letter joins on"},
      // Mended: a right-joining letter joined on its right keeps its final form before a tatweel
      // (it was left unjoined, U+062F).
      {U"\u0628\u062F\u0640", {}, U"\uFE91\uFEAA\u0640", "right-joining letter, then tatweel"},
  });
}

// Mended: ZWJ joins on both sides (joining type C, as the tatweel), ZWNJ breaks the join; both
// stay in the text and in their word (a kaf before ZWJ was isolated, and ZWNJ split the word).
TEST(ParseArabic, JoinersJoinAndBreak) {
  const Switches word{0, 1, 0, 1};
  expectCases({
      {U"\u0643\u200D", {}, U"\uFEDB\u200D", "kaf before ZWJ: initial (was U+0643)"},
      {U"\u200D\u0628", {}, U"\u200D\uFE90", "beh after ZWJ: final (was U+0628)"},
      {U"\u0628\u200D\u0628", {}, U"\uFE91\u200D\uFE90", "beh ZWJ beh: initial, final"},
      {U"\u0628\u0628\u200D\u0628", {}, U"\uFE91\uFE92\u200D\uFE90", "a medial before ZWJ"},
      {U"\u062F\u200D\u0628", {}, U"\u062F\u200D\uFE90", "dal joins nothing after it"},
      {U"\u0628\u200C\u0628", {}, U"\u0628\u200C\u0628", "ZWNJ: both stand alone"},
      {U"\u0628\u0628\u200C\u0628\u0628",
       {},
       U"\uFE91\uFE90\u200C\uFE91\uFE90",
       "ZWNJ between two joined pairs"},
      {U"\u0628\u0628\u200C\u0628\u0628",
       {1},
       U"\uFE90\uFE91\u200C\uFE90\uFE91",
       "reversed letters: the word reversed as one"},
      {U"\u0628\u0628\u200C\u0628\u0628 \u0643\u0643", word,
       U"\uFEDB\uFEDA \uFE91\uFE90\u200C\uFE91\uFE90",
       "reversed words: ZWNJ is inside its word (was split into two words)"},
      {U"a\u200Db \u0628\u0628", word, U"\uFE91\uFE90 a\u200Db", "between Latin letters"},
  });
}

// Mended: a letter joined to nothing on either side stands alone (it took its initial form).
TEST(ParseArabic, ALetterBetweenTwoBreaksStandsAlone) {
  expectCases({
      {U"\u062F\u0641\u0621", {}, U"\u062F\u0641\u0621", "dif' (was U+FED3 in the middle)"},
      {U"\u0648\u0637\u0621", {}, U"\u0648\u0637\u0621", "wat'"},
      {U"\u0627\u0644\u062F\u0628\u061F",
       {},
       U"\u0627\uFEDF\uFEAA\u0628\u061F",
       "a word before the question mark (beh was U+FE91)"},
  });
}

// Mended: marks are looked through, and pass beside their letter.
TEST(ParseArabic, VocalisedTextJoinsAcrossMarks) {
  expectCases({
      {U"\u0643\u064E\u062A\u064E\u0628\u064E",
       {},
       U"\uFEDB\u064E\uFE98\u064E\uFE90\u064E",
       "kataba (kaf was U+0643, teh U+062A)"},
      {U"\u0643\u064E\u062A\u064E\u0628\u064E",
       {1},
       U"\uFE90\u064E\uFE98\u064E\uFEDB\u064E",
       "reversed: each mark stays after its letter"},
      {U"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F\u064C",
       {},
       U"\uFEE3\u064F\uFEA4\u064E\uFEE4\u0651\u064E\uFEAA\u064C",
       "two marks on one letter"},
      {U"\u062F\u064E\u0628",
       {},
       U"\u062F\u064E\u0628",
       "a mark after a non-joining letter keeps the break"},
      {U"\u0628\u064E", {}, U"\u0628\u064E", "a letter with only marks after it stands alone"},
  });
}

// Mended: a one-letter Arabic word is an Arabic word for the word order.
TEST(ParseArabic, OneLetterWordsKeepTheNumbersInPlace) {
  const Switches word{0, 1, 0, 1}, design{1, 1, 0, 1};
  // "between 1990 and 2000"; it was "1990 و 2000 نيب", which reads "between 2000 and 1990".
  EXPECT_EQ(hex(shape(U"\u0628\u064A\u0646 1990 \u0648 2000", design)),
            hex(U"2000 \u0648 1990 \uFEE6\uFEF4\uFE91"));
  EXPECT_EQ(hex(shape(U"\u0628\u064A\u0646 1990 \u0648 2000", word)),
            hex(U"2000 \u0648 1990 \uFE91\uFEF4\uFEE6"));
}

// Mended: Arabic-Indic numbers keep their digits in reading order when letters are reversed.
TEST(ParseArabic, ArabicIndicNumbersStayLeftToRight) {
  const Switches design{1, 1, 0, 1};
  expectCases({
      {U"\u0661\u0662\u0663", design, U"\u0661\u0662\u0663", "123 (was 321)"},
      {U"\u06F4\u06F2", design, U"\u06F4\u06F2", "extended digits"},
      {U"\u0663\u066B\u0661\u0664", design, U"\u0663\u066B\u0661\u0664",
       "3.14 with the decimal separator"},
      {U"\u0661\u066C\u0662\u0665\u0660", design, U"\u0661\u066C\u0662\u0665\u0660", "1,250"},
      {U"\u0627\u0644\u0639\u062F\u062F \u0661\u0662\u0663", design,
       U"\u0661\u0662\u0663 \u062F\uFEAA\uFECC\uFEDF\u0627", "a number after a word"},
      {U"\u0661\u0662\u0663",
       {0, 0, 1, 0},
       U"\u0663\u0662\u0661",
       "font-encoding runs are back to front"},
  });
}

}  // namespace
