// The order of the reversed exports, checked by hand: where neutrals, brackets and bidi controls
// land, lam-alef through marks, the user's own characters kept, and invalid code points. Each
// expected text is the visual order, left to right.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/export/ExportModule.h"
#include "engine/export/LineShaper.h"
#include "engine/typing/ParseArabic.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using EngineTest::exported;
using EngineTest::hex;

struct Case {
  const char32_t* in;
  int code;
  const char32_t* out;
  const char* what;
};

void expectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases)
    EXPECT_EQ(hex(exported(c.in, c.code)), hex(c.out)) << c.code << ": " << c.what;
}

// "نسخة" and "عربية" as code 11 writes them (letters reversed).
#define NUSKHA U"\uFE94\uFEA8\uFEB4\uFEE7"
#define ARABIYA U"\uFE94\uFEF4\uFE91\uFEAE\uFECB"

TEST(VisualOrder, BracketsPairAcrossTokenEdges) {
  expectCases({
      {U"\u0627\u0644\u0637\u0631\u0627\u0632 (\u0646\u0633\u062E\u0629 2)", 11,
       U"(2 " NUSKHA U") \u0632\u0627\uFEAE\uFEC4\uFEDF\u0627",
       "the model (version 2): was \"2) ... )\", both facing one way, the number outside"},
      {U"(X \u0639\u0631\u0628\u064A\u0629)", 11, U"(" ARABIYA U" X)", "was \") ... (X\""},
      {U"(Arial \u060C Times)", 11, U"(Arial \u060C Times)",
       "the Arabic comma between Latin words: was \"Times) \u060C (Arial\""},
      {U"\u0627\u0644\u0637\u0631\u0627\u0632 (\u0646\u0633\u062E\u0629 2)", 1,
       U"(2 \uFEE7\uFEB4\uFEA8\uFE94) \u0627\uFEDF\uFEC4\uFEAE\u0627\u0632",
       "word order reversed, letters in reading order"},
  });
}

TEST(VisualOrder, PunctuationOnlyWordsAreReversedAndMirrored) {
  expectCases({
      {U"\u0627\u0633\u062A\u062E\u062F\u0645 {} \u0647\u0646\u0627", 11,
       U"\uFE8E\uFEE8\uFEEB {} \u0645\uFEAA\uFEA8\uFE98\uFEB3\u0627", "was \"}{\""},
      {U"\u0627\u0644\u0637\u0648\u0644 <= 0", 11, U"0 => \u0644\uFEEE\uFEC4\uFEDF\u0627",
       "the length <= 0: was \">= 0\", the operator beyond the 0"},
      {U"( \u0645\u062B\u0644\u0627 int64 )", 11, U"( int64 \uFEFC\uFE9C\uFEE3 )",
       "was \"int64 ( ... )\""},
  });
}

TEST(VisualOrder, SentencePunctuationEndsTheSentence) {
  expectCases({
      {U"\u062A\u0639\u0630\u0631 \u0641\u062A\u062D \u0627\u0644\u0645\u0644\u0641 Report.", 11,
       U".Report \uFED2\uFEE0\uFEE4\uFEDF\u0627 \uFEA2\uFE98\uFED3 \u0631\uFEAC\uFECC\uFE97",
       "was \"Report.\", the full stop between the name and the Arabic"},
      {U"\u0627\u0644\u0639\u062F\u062F \u0644\u0627 \u064A\u0633\u0627\u0648\u064A 7.", 11,
       U".7 \u064A\u0648\uFE8E\uFEB4\uFEF3 \uFEFB \u062F\uFEAA\uFECC\uFEDF\u0627", "was \"7.\""},
      {U"\u0627\u0644\u0646\u0635\".", 11, U".\"\uFEBA\uFEE8\uFEDF\u0627",
       "a cluster glued to Arabic: was \"\\\".\""},
  });
}

TEST(VisualOrder, SeparatorsStayBetweenArabicAndLatin) {
  expectCases({
      {U"Ctrl+\u062D\u0631\u0641", 11, U"\u0641\uFEAE\uFEA3+Ctrl", "was \"Ctrl+\" beyond the word"},
      {U"\u0628\u064A\u062A-2b", 11, U"2b-\uFE96\uFEF4\uFE91", "was \"-2b\""},
  });
}

TEST(VisualOrder, QuotesAndBidiControls) {
  expectCases({
      {U"\u0627\u0644\u0644\u0648\u0646 \u201Dblue\u201C \u062C\u0645\u064A\u0644", 11,
       U"\uFEDE\uFEF4\uFEE4\uFE9F \u201Cblue\u201D \u0646\uFEEE\uFEE0\uFEDF\u0627",
       "asymmetric quotes face the word: was \u201Dblue\u201C"},
      {U"\u0623 \u202A<\u202C \u0628", 11, U"\u0628 \u202C\u202A< \u0623",
       "'<' embedded left to right stays '<' (was '>')"},
      {U"\u0623 \u202E<b\u202C \u0628", 11, U"\u0628 \u202Cb>\u202E \u0623",
       "a right-to-left override reverses and mirrors"},
      {U"\u0627\u0644\u0627\u0633\u0645 \u2066John Smith\u2069 \u0645\u0633\u062C\u0644", 11,
       U"\uFEDE\uFEA0\uFEB4\uFEE3 \u2069John Smith\u2066 \uFEE2\uFEB3\uFEFB\u0627",
       "an isolate keeps its phrase"},
  });
}

// "%s", "%.*s", "{0}", "&lt;", "--no-cache", "open_file()", "C++": the standard display splits
// them; the export keeps them whole.
TEST(VisualOrder, TokensStayWhole) {
  expectCases({
      {U"\u0627\u0643\u062A\u0628 %s \u0641\u064A \u0627\u0644\u062D\u0642\u0644", 11,
       U"\uFEDE\uFED8\uFEA4\uFEDF\u0627 \uFEF2\uFED3 %s \uFE90\uFE98\uFEDB\u0627", "%s"},
      {U"\u0627\u0644\u0642\u064A\u0645\u0629 %.*s \u0637\u0648\u064A\u0644\u0629", 11,
       U"\uFE94\uFEE0\uFEF3\uFEEE\uFEC3 %.*s \uFE94\uFEE4\uFEF4\uFED8\uFEDF\u0627", "%.*s"},
      {U"\u0627\u0633\u062A\u0628\u062F\u0644 {0} \u0628\u0627\u0644\u0627\u0633\u0645", 11,
       U"\uFEE2\uFEB3\uFEFB\uFE8E\uFE91 {0} \u0644\uFEAA\uFE92\uFE98\uFEB3\u0627", "{0}"},
      {U"\u0627\u0633\u062A\u062E\u062F\u0645 &lt; \u0628\u062F\u0644\u0627", 11,
       U"\uFEFB\uFEAA\uFE91 &lt; \u0645\uFEAA\uFEA8\uFE98\uFEB3\u0627", "&lt;"},
      {U"\u0645\u0639 --no-cache", 11, U"--no-cache \uFECA\uFEE3", "--no-cache"},
      {U"\u0627\u0633\u062A\u062F\u0639 open_file() \u0623\u0648\u0644\u0627", 11,
       U"\uFEFB\u0648\u0623 open_file() \u0639\uFEAA\uFE98\uFEB3\u0627", "open_file()"},
      {U"\u0644\u063A\u0629 C++ \u0647\u0646\u0627", 11,
       U"\uFE8E\uFEE8\uFEEB C++ \uFE94\uFED0\uFEDF", "C++"},
      {U"\u0628\u064A\u0646 1990 \u0648 2000", 11, U"2000 \u0648 1990 \uFEE6\uFEF4\uFE91",
       "numbers keep their digits and their places"},
  });
  const auto tokens = KeyCodeSystemModule::tokensOf(
      EngineTest::builtInTables(), U"(Report.) \u201Dblue\u201C &lt; C++ Ctrl+\u062D 2) %s");
  std::vector<std::u32string> texts;
  const std::u32string line = U"(Report.) \u201Dblue\u201C &lt; C++ Ctrl+\u062D 2) %s";
  for (const auto& t : tokens) texts.push_back(line.substr(t.start, t.end - t.start));
  // Brackets that pair inside a token stay in it; quotes, a bracket whose partner is outside,
  // and a separator touching Arabic do not; a number is no token.
  EXPECT_EQ(texts,
            (std::vector<std::u32string>{U"(Report.)", U"blue", U"&lt;", U"C++", U"Ctrl", U"%s"}));
}

// Mended: a token glued to an Arabic word, directly or through punctuation, stays whole in
// every export that orders by the bidirectional algorithm, and in the font encoding: only the
// separator between the two is left to the algorithm ("s%", "lu%", "no-cache--", "usr/bin/", "++C",
// "HOME$" before). Markup tags are tokens, and an explicit mark ends a token.
TEST(VisualOrder, TokensGluedToArabicStayWhole) {
  // Each token whole and in its place in the visual line: where it starts in the exports of codes
  // 1, 11, 21 and 301 (301 leaves the separator after the token to the algorithm, which puts it
  // first).
  constexpr int codes[] = {1, 11, 21, 301};
  struct Token {
    std::u32string text;
    std::array<size_t, 4> at;
  };
  const struct {
    const char32_t* in;
    std::vector<Token> tokens;
  } cases[] = {
      {U"\u0628\u0640%s", {{U"%s", {0, 0, 0, 0}}}},
      {U"\u0627\u0644\u0623\u062E\u064A\u0631:%s", {{U"%s", {0, 0, 0, 1}}}},
      {U"\u062E\u0637\u0623:%lu %s", {{U"%lu", {0, 0, 0, 1}}, {U"%s", {4, 4, 4, 5}}}},
      {U"\u0627\u0644\u062E\u064A\u0627\u0631:--no-cache", {{U"--no-cache", {0, 0, 0, 1}}}},
      {U"\u0627\u0644\u0645\u0633\u0627\u0631:/usr/bin", {{U"/usr/bin", {0, 0, 0, 1}}}},
      {U"C++\u0644\u063A\u0629", {{U"C++", {3, 3, 3, 3}}}},
      {U"\u0627\u0644\u0645\u062A\u063A\u064A\u0631:$HOME", {{U"$HOME", {0, 0, 0, 1}}}},
      {U"<i>\u062A\u0645 \u0627\u0644\u062D\u0641\u0638.</i>",
       {{U"<i>", {13, 13, 13, 13}}, {U"</i>", {0, 0, 0, 1}}}},
      {U"<b>\u062A\u0646\u0628\u064A\u0647</b>", {{U"<b>", {9, 9, 9, 9}}, {U"</b>", {0, 0, 0, 0}}}},
      {U"\u0633\u0637\u0631<br/>\u0633\u0637\u0631", {{U"<br/>", {3, 3, 3, 3}}}},
      {U"\u0627\u0643\u062A\u0628 <text> \u0647\u0646\u0627", {{U"<text>", {4, 4, 4, 4}}}},
  };
  for (const auto& c : cases) {
    for (size_t i = 0; i < std::size(codes); ++i) {
      const std::u32string out = exported(c.in, codes[i]);
      for (const Token& token : c.tokens)
        EXPECT_EQ(out.substr(std::min(token.at[i], out.size()), token.text.size()), token.text)
            << codes[i] << ": " << hex(token.text) << " at " << token.at[i] << " in " << hex(out);
    }
  }
  // The separators are no part of the tokens; after a mark the slash is no part of the next one
  // (a plain word, "d", needs no token).
  const std::u32string marks = U"\u0627\u0644\u0627\u062B\u0646\u064A\u0646 d\u200F/M\u200F/y";
  const std::u32string line =
      U"\u062E\u0637\u0623:%lu <b>\u062A</b> C++\u0644 Ctrl+\u0633 " + marks;
  std::vector<std::u32string> texts;
  for (const auto& t : KeyCodeSystemModule::tokensOf(EngineTest::builtInTables(), line))
    texts.push_back(line.substr(t.start, t.end - t.start));
  EXPECT_EQ(texts,
            (std::vector<std::u32string>{U"%lu", U"<b>", U"</b>", U"C++", U"Ctrl", U"M", U"y"}));
  EXPECT_EQ(hex(exported(marks, 11)),
            hex(U"y/\u200FM/\u200Fd \uFEE6\uFEF4\uFEE8\uFE9B\uFEFB\u0627"));
}

// Mended: after an explicit mark (RLM, ALM, LRM) a placeholder keeps what its syntax starts
// with ("%", "$", "#", "@"; was "1$s%"), while a separator after a mark is left to the
// bidirectional algorithm as before (the CLDR date and time patterns).
TEST(VisualOrder, TokensAfterAnExplicitMarkStayWhole) {
  const std::u32string word = U"\u0645\u062A\u0627\u062D";  // "available"
  const std::u32string placeholders[] = {U"%s",       U"%1$s", U"${name}", U"%(name)s",
                                         U"%lld",     U"%.2f", U"%-10s",   U"$t(key)",
                                         U"%{count}", U"#tag", U"@user"};
  for (const std::u32string& placeholder : placeholders) {
    for (const char32_t mark : {U'\u200F', U'\u061C', U'\u200E'}) {
      for (const std::u32string& line :
           {word + U" " + mark + placeholder, word + U" " + mark + placeholder + U" " + word,
            word + mark + placeholder + mark + word}) {
        std::vector<std::u32string> texts;
        for (const auto& t : KeyCodeSystemModule::tokensOf(EngineTest::builtInTables(), line))
          texts.push_back(line.substr(t.start, t.end - t.start));
        EXPECT_EQ(texts, std::vector<std::u32string>{placeholder}) << hex(line);
        for (const int code : {1, 11, 21, 301})
          EXPECT_NE(exported(line, code).find(placeholder), std::u32string::npos)
              << code << ": " << hex(line) << " gives " << hex(exported(line, code));
      }
    }
  }
  // The separators of the date and time patterns after a mark are no part of a token.
  const struct {
    const char32_t* in;
    std::vector<std::u32string> tokens;
  } patterns[] = {
      {U"\u0627\u0644\u064A\u0648\u0645 d\u200F/M\u200F/y", {U"M", U"y"}},
      {U"\u0627\u0644\u062A\u0627\u0631\u064A\u062E y\u200F-M\u200F-d", {U"M", U"d"}},
      {U"\u0627\u0644\u0642\u064A\u0645\u0629 a\u061C/b", {U"b"}},
      {U"\u0627\u0644\u0648\u0642\u062A H\u200E:mm", {U"mm"}},
      {U"\u0627\u0644\u0642\u0627\u0626\u0645\u0629 a\u200F,b", {U"b"}},
  };
  for (const auto& [in, tokens] : patterns) {
    const std::u32string line = in;
    std::vector<std::u32string> texts;
    for (const auto& t : KeyCodeSystemModule::tokensOf(EngineTest::builtInTables(), line))
      texts.push_back(line.substr(t.start, t.end - t.start));
    EXPECT_EQ(texts, tokens) << hex(line);
  }
}

// Mended: beside an explicit mark a token keeps the closer of a pair whose opener it keeps ("<br>"
// before RLM gave "<<br"). Each syntax, with or without a mark before and after it, glued to
// Arabic or between blanks, is one token and stands where a plain word of its length stands.
TEST(VisualOrder, TokensKeepTheirPairsBesideExplicitMarks) {
  const std::u32string word = U"\u0627\u0644\u062E\u064A\u0631";  // "good"
  const std::u32string syntaxes[] = {
      U"<x>",      U"<br>",    U"</b>", U"<a href=\"x\">", U"{x}",   U"{{n}}", U"${x}", U"%(name)s",
      U"%{count}", U"$t(key)", U"%s",   U"#tag",           U"@user", U"&lt;"};
  const std::u32string marks[] = {U"", U"\u200F", U"\u061C", U"\u200E"};
  for (const std::u32string& syntax : syntaxes) {
    // The same line with a plain word in place of the syntax: where the token must stand.
    std::u32string plain(syntax.size(), U'q');
    for (size_t i = 0; i < syntax.size(); ++i)
      if (syntax[i] == U' ') plain[i] = U' ';
    for (const std::u32string& before : marks) {
      for (const std::u32string& after : marks) {
        for (const std::u32string& blank : {std::u32string(U" "), std::u32string()}) {
          const auto lineWith = [&](const std::u32string& middle) {
            return word + blank + before + middle + after + blank + word;
          };
          const std::u32string line = lineWith(syntax);
          if (syntax.find(U' ') == std::u32string::npos) {
            std::vector<std::u32string> texts;
            for (const auto& t : KeyCodeSystemModule::tokensOf(EngineTest::builtInTables(), line))
              texts.push_back(line.substr(t.start, t.end - t.start));
            EXPECT_EQ(texts, std::vector<std::u32string>{syntax}) << hex(line);
          }
          for (const int code : {1, 11, 21, 301}) {
            std::u32string expected = exported(lineWith(plain), code);
            const size_t at = expected.find(plain);
            ASSERT_NE(at, std::u32string::npos) << code << ": " << hex(expected);
            expected.replace(at, plain.size(), syntax);
            EXPECT_EQ(hex(exported(line, code)), hex(expected)) << code << ": " << hex(line);
          }
        }
      }
    }
  }
}

// The emoji sequences of the tests below, each with what it stands as.
struct EmojiSequence {
  const char32_t* sequence;
  bool asOneEmoji;  // placed where one emoji would be (a flag reads as letters, a keycap as a
                    // number)
  const char* what;
};

const std::vector<EmojiSequence>& emojiSequences() {
  static const std::vector<EmojiSequence> sequences = {
      {U"\U0001F44D\U0001F3FD", true, "skin tone"},
      {U"\U0001F468\u200D\U0001F469\u200D\U0001F467", true, "ZWJ family"},
      {U"\U0001F469\U0001F3FD\u200D\U0001F4BB", true, "skin tone and ZWJ"},
      {U"\u2764\uFE0F", true, "VS16"},
      {U"\U0001F3F3\uFE0F\u200D\U0001F308", true, "VS16 and ZWJ"},
      {U"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F", true,
       "tag sequence"},
      {U"1\uFE0F\u20E3", false, "keycap"},
      {U"#\uFE0F\u20E3", false, "keycap"},
      {U"\U0001F1F8\U0001F1E6", false, "flag"},
      {U"\U0001F600", true, "plain"},
  };
  return sequences;
}

// The line with the stand-in U+FFFC replaced by what.
std::u32string placed(std::u32string line, const std::u32string& what) {
  return line.replace(line.find(U'\uFFFC'), 1, what);
}

// A sequence (with what follows it) in a line, through every code: whole, and where one emoji
// would stand.
void expectEmojiWholeAndInPlace(const std::u32string& context, const EmojiSequence& s,
                                const std::u32string& after, const char* what) {
  const std::u32string standIn = U"\U0001F600";  // one emoji, no sequence
  const std::u32string whole = s.sequence + after;
  const std::u32string line = placed(context, whole);
  for (const int code : {1, 2, 3, 11, 21, 301}) {
    const std::u32string out = exported(line, code);
    EXPECT_NE(out.find(whole), std::u32string::npos)
        << code << ' ' << s.what << what << ": " << hex(line) << " gives " << hex(out);
    if (!s.asOneEmoji) continue;
    std::u32string one = exported(placed(context, standIn), code);
    EXPECT_EQ(hex(out), hex(one.replace(one.find(standIn), standIn.size(), whole)))
        << code << ' ' << s.what << what << ": " << hex(line);
  }
}

// Mended: an emoji sequence stays in its own order, as one picture ("\U0001F3FD\U0001F44D", a
// swatch before the thumb, and the family "\U0001F467\u200D\U0001F469\u200D\U0001F468" before),
// and stands where one emoji would. Flags and keycaps were whole before and still are.
TEST(VisualOrder, EmojiSequencesStayWhole) {
  const std::u32string thanks = U"\u0634\u0643\u0631\u0627", very = U"\u062C\u062F\u0627";
  const std::u32string x = U"\uFFFC";  // where the sequence goes
  const std::u32string contexts[] = {thanks + x,        thanks + U" " + x + U" " + very,
                                     x + U" " + thanks, U"thanks " + x + U" a lot",
                                     U"thanks" + x,     U"thanks " + x + U" " + thanks};
  for (const EmojiSequence& s : emojiSequences()) {
    for (const std::u32string& context : contexts) expectEmojiWholeAndInPlace(context, s, U"", "");
  }
}

// Mended: the combining marks after an emoji sequence stay on it in codes 301, 2 and 3, as they
// do in the visual codes ("\U0001F44D\u0651\U0001F3FD" in 301 for the thumb with a skin tone and
// a shadda: the Arabic mark began a word of its own, and the font encoding put it on the thumb;
// in 2 and 3 a run of Latin words turned around left it behind). Arabic and other marks, one or
// two, in Arabic, Latin and digit contexts; a Latin letter and a digit keep them the same way.
TEST(VisualOrder, EmojiSequencesKeepTheMarksAfterThem) {
  const struct {
    std::u32string marks;
    const char* what;
  } marks[] = {
      {U"\u0651", " + shadda"},          {U"\u06E1", " + small high dotless head of khah"},
      {U"\u064E", " + fatha"},           {U"\u0301", " + acute"},
      {U"\u0651\u064E", " + two marks"}, {U"\u0301\u0651", " + acute and shadda"},
  };
  const std::u32string thanks = U"\u0634\u0643\u0631\u0627", very = U"\u062C\u062F\u0627";
  const std::u32string number = U"\u0627\u0644\u0639\u062F\u062F";  // "the number"
  const std::u32string x = U"\uFFFC";
  const std::u32string contexts[] = {
      // Arabic
      U"\u0628" + x, thanks + U" " + x + U" " + very, x + U" " + thanks,
      // Latin
      U"thanks " + x + U" a lot", U"thanks" + x, U"thanks " + x + U" " + thanks,
      // digits
      U"12" + x, U"\u0661\u0662" + x + U" " + thanks, number + U" 7" + x + U" 8",
      number + U" " + x + U"\u06F3"};
  std::vector<EmojiSequence> bases = emojiSequences();
  bases.push_back({U"b", false, "Latin letter"});
  bases.push_back({U"7", false, "digit"});
  for (const EmojiSequence& s : bases) {
    for (const auto& [after, what] : marks) {
      for (const std::u32string& context : contexts)
        expectEmojiWholeAndInPlace(context, s, after, what);
    }
  }
}

// Mended: lam-alef forms in codes 11 and 21 when the alef carries a mark, as in 1 and 2.
TEST(VisualOrder, LamAlefThroughMarks) {
  const std::u32string mithlan = U"\u0645\u062B\u0644\u0627\u064B";  // "for example"
  const std::u32string awwalan = U"\u0623\u0648\u0644\u0627\u064B";  // "firstly"
  const std::u32string la = U"\u0644\u0627\u0651";
  const std::u32string lamFathaAlef = U"\u0644\u064E\u0627";
  for (const int code : {11, 21, 301}) {
    expectCases({
        {mithlan.c_str(), code, U"\uFEFC\u064B\uFE9C\uFEE3", "was U+FE8E U+064B U+FEE0"},
        {awwalan.c_str(), code, U"\uFEFB\u064B\u0648\u0623", ""},
        {la.c_str(), code, U"\uFEFB\u0651", ""},
        {lamFathaAlef.c_str(), code, U"\uFEFB\u064E", "the mark on the lam"},
    });
  }
  for (const int code : {1, 2}) {
    expectCases({
        {mithlan.c_str(), code, U"\uFEE3\uFE9C\uFEFC\u064B", ""},
        {lamFathaAlef.c_str(), code, U"\uFEFB\u064E", "was U+FEDF U+064E U+FE8E"},
    });
  }
}

// Mended: the export deletes nothing the user typed: U+EFFFD and the blank before it (they were
// taken for the boundary marker), a leading TAB (trimmed as trailing white space).
TEST(VisualOrder, TheUsersOwnCharactersStay) {
  const std::u32string word = U"\u0643\u0644\u0645\u0629", wordR = U"\uFE94\uFEE4\uFEE0\uFEDB";
  const std::u32string marker(1, KeyCodeSystemModule::BoundaryMarker);
  for (const int code : {11, 21, 301}) {
    EXPECT_EQ(hex(exported(word + U" " + marker + U"\u0646", code)),
              hex(U"\u0646" + marker + U" " + wordR))
        << code;
    EXPECT_EQ(hex(exported(U"\t" + word, code)), hex(wordR + U"\t")) << code;
  }
  EXPECT_EQ(hex(exported(word + U" " + marker + U"\u0646", 1)),
            hex(U"\u0646" + marker + U" \uFEDB\uFEE0\uFEE4\uFE94"));
  EXPECT_EQ(hex(exported(U"\t" + word, 1)), hex(U"\uFEDB\uFEE0\uFEE4\uFE94\t"));
  EXPECT_EQ(hex(exported(U"ab " + marker + U"cd", 2)), hex(marker + U"cd ab"));
  // The program's own conversion, from UTF-16.
  ScrambleModule::SetKeyPiecesFromBuild();
  KeyCodeSystemModule::SetupArabicCodeDicts(KeyCodeSystemModule::Tables(),
                                            KeyCodeSystemModule::StoredLists::builtIn(), false);
  EXPECT_EQ(
      ExportModule::ConvertForExport(QStringLiteral("\t\u0643\u0644\u0645\u0629"), 11, 0, u"\r"),
      QStringLiteral("\uFE94\uFEE4\uFEE0\uFEDB\t"));
}

// Code points above U+10FFFF and surrogates read as U+FFFD.
TEST(VisualOrder, InvalidCodePointsBecomeReplacementCharacters) {
  const std::u32string invalid{
      U'a', char32_t(0x110000), char32_t(0xD800), char32_t(0xDFFF), char32_t(0xFFFFFFFF), U'b'};
  const std::u32string replaced = U"a\uFFFD\uFFFD\uFFFD\uFFFDb";
  for (const int code : {0, 1, 2, 11, 301})
    EXPECT_EQ(hex(exported(invalid, code)), hex(replaced)) << code;
  const KeyCodeSystemModule::EngineTables& t = EngineTest::builtInTables();
  EXPECT_EQ(hex(KeyCodeSystemModule::ParseArabic(t, invalid, 1, 1, 0, 1)), hex(replaced));
  EXPECT_EQ(hex(KeyCodeSystemModule::FilterInput(t, invalid)), hex(replaced));
  EXPECT_EQ(hex(ExportModule::NormalizeTextForExport(t, invalid, U"\r")), hex(replaced));
}

}  // namespace
