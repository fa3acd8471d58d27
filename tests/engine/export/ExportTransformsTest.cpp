// The export's text transforms, ligatures, the font-encoding conversion and the whole conversion
// for every export code.
#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>

#include <QFile>
#include <algorithm>

#include "core/Globals.h"
#include "engine/export/ExportLigate.h"
#include "engine/export/ExportModule.h"
#include "engine/tables/VavReferences.h"
#include "engine/typing/ParseArabic.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using EngineTest::exported;
using EngineTest::hex;
using KeyCodeSystemModule::BoundaryMarker;
using KeyCodeSystemModule::EngineTables;
using KeyCodeSystemModule::StoredLists;

const std::u32string M = std::u32string(U" ") + BoundaryMarker;  // the boundary marker

std::u32string normalise(std::u32string_view text) {
  return ExportModule::NormalizeTextForExport(EngineTest::builtInTables(), text, U"\r");
}

TEST(NormalizeTextForExport, MarksEveryChangeBetweenArabicAndOther) {
  const struct {
    std::u32string in, out;
  } cases[] = {
      {U"", U""},
      {U"abc def", U"abc def"},
      {U"\u0633\u0633 \u0628", U"\u0633\u0633 \u0628"},
      {U"\u0633A", U"\u0633" + M + U"A"},
      {U"A\u0633", U"A" + M + U"\u0633"},
      {U"\u0633 A", U"\u0633 A"},
      {U"\u0633"
       U"1",
       U"\u0633" + M + U"1"},
      {U"\u0633\u0661", U"\u0633\u0661"},
      {U"\u0633\r\u0633", U"\u0633" + M + U"\r" + M + U"\u0633"},
      {U"\u0633\n\u0633", U"\u0633" + M + U"\r" + M + U"\u0633"},
      {U"\u0633\r\n\u0633", U"\u0633" + M + U"\r" + M + U"\u0633"},
      {U".\u0633", U"." + M + U"\u0633"},
      // A joiner beside an Arabic letter belongs to its word; elsewhere it is no Arabic.
      {U"\u0628\u200D\u0628", U"\u0628\u200D\u0628"},
      {U"\u0628\u200Ca", U"\u0628\u200C" + M + U"a"},
      {U"a\u200Db", U"a\u200Db"},
  };
  for (const auto& c : cases) EXPECT_EQ(normalise(c.in), c.out);
  EXPECT_EQ(ExportModule::NormalizeTextForExport(EngineTest::builtInTables(), U"a\nb\rc", U"\r\n"),
            U"a\r\nb\r\nc");
}

TEST(DeNormalizeTextForExport, RemovesTheMarkersAndTheirBlanks) {
  const std::u32string marker(1, BoundaryMarker);
  const struct {
    std::u32string in, out;
  } cases[] = {
      {U" " + marker + U" ", U" "},
      {marker + U" X", U"X"},
      {U"a  b", U"a  b"},
      {U"a" + marker + U"b", U"ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExportModule::DeNormalizeTextForExport(c.in), c.out);
  const std::pair<std::u32string, std::u32string> roundTrips[] = {
      {U"\u0633A\u0633", U"\u0633A\u0633"},
      {U"x\u0633\r\n\u0633.", U"x\u0633\r\u0633."},
      {U"(\u0643\u0644\u0645\u0629)", U"(\u0643\u0644\u0645\u0629)"}};
  for (const auto& [text, unified] : roundTrips)
    EXPECT_EQ(ExportModule::DeNormalizeTextForExport(normalise(text)), unified);
}

TEST(ConvertNumbers, ModesOneAndTwo) {
  EXPECT_EQ(ExportModule::ConvertNumbers(U"42", 1), U"\u0664\u0662");
  EXPECT_EQ(ExportModule::ConvertNumbers(U"\u06F4", 1), U"\u06F4");
  EXPECT_EQ(ExportModule::ConvertNumbers(U"\u0664\u06F2", 2), U"42");
  for (const int mode : {0, 3})
    EXPECT_EQ(ExportModule::ConvertNumbers(U"4\u0664", mode), U"4\u0664");
}

TEST(ConvertSingleNumber, UsesTheNumeralMaps) {
  ScrambleModule::SetKeyPiecesFromBuild();
  KeyCodeSystemModule::SetupArabicCodeDicts(KeyCodeSystemModule::Tables(), StoredLists::builtIn(),
                                            false);
  const struct {
    QString in;
    int mode;
    QString out;
  } cases[] = {
      {QStringLiteral("7"), 1, QStringLiteral("\u0667")},
      {QStringLiteral("7"), 2, QStringLiteral("7")},
      {QStringLiteral("\u06F7"), 2, QStringLiteral("7")},
      {QStringLiteral("\u0667"), 1, QStringLiteral("\u0667")},
      {QStringLiteral("\u0628"), 1, QStringLiteral("\u0628")},
      {QStringLiteral("12"), 1, QStringLiteral("12")},
      {QStringLiteral("12"), 2, QStringLiteral("12")},
      {QStringLiteral("7"), 0, QStringLiteral("7")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExportModule::ConvertSingleNumber(c.in, c.mode), c.out) << c.mode;
}

TEST(CleanFinalText, RemovesNul) {
  EXPECT_EQ(ExportModule::CleanFinalText(std::u32string(U"\0a\0b\0", 5)), U"ab");
  EXPECT_EQ(ExportModule::CleanFinalText(QString::fromUtf16(u"\0a\0", 3)), QStringLiteral("a"));
  EXPECT_EQ(ExportModule::CleanFinalText(std::u32string(U"a b")), U"a b");
}

// Ligature lists of our own: rows given as (ligature, first, second).
StoredLists ligatureLists(const std::vector<std::array<std::u32string, 3>>& rows) {
  StoredLists lists = StoredLists::builtIn();
  std::u32string ligatures, seconds, firsts;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) {
      ligatures += U'\r';
      seconds += U'\r';
      firsts += U'\r';
    }
    ligatures += rows[i][0];
    firsts += rows[i][1];
    seconds += rows[i][2];
  }
  lists.LigatureTexts = EngineTest::stored(ligatures);
  lists.LigatureFirstParts = EngineTest::stored(firsts);
  lists.LigatureSecondParts = EngineTest::stored(seconds);
  return lists;
}

TEST(Ligatures, ElevenRowsUnlessTheSettingIsOn) {
  std::vector<std::array<std::u32string, 3>> rows;
  for (int i = 0; i < 14; ++i)
    rows.push_back({std::u32string(1, U'A' + i), U"x", std::u32string(1, U'a' + i)});
  const StoredLists lists = ligatureLists(rows);
  EngineTables t;
  KeyCodeSystemModule::LoadLigatures(t, lists, false);
  EXPECT_EQ(t.LigatureDict.size(), 11);
  EXPECT_EQ(t.LigatureDictSource.value(11), U"xk");
  EXPECT_EQ(t.LigatureDictSourceReverse.value(11), U"kx");
  KeyCodeSystemModule::LoadLigatures(t, lists, true);
  EXPECT_EQ(t.LigatureDict.size(), 14);
  KeyCodeSystemModule::LoadLigatures(t, lists, false);
  EXPECT_EQ(t.LigatureDict.size(), 11);
  // A shorter list: the rows past its end are empty and change nothing.
  KeyCodeSystemModule::LoadLigatures(t, ligatureLists({{U"L", U"x", U"y"}}), false);
  EXPECT_EQ(t.LigatureDict.size(), 11);
  EXPECT_EQ(KeyCodeSystemModule::ApplyLigatures(t, U"xy ab", 0), U"L ab");

  // The program's own tables from the built-in lists, by the caller's setting.
  ScrambleModule::SetKeyPiecesFromBuild();
  KeyCodeSystemModule::LoadLigatures(false);
  EXPECT_EQ(KeyCodeSystemModule::Tables().LigatureDict.size(), 11);
  KeyCodeSystemModule::LoadLigatures(true);
  EXPECT_GT(KeyCodeSystemModule::Tables().LigatureDict.size(), 11);
  KeyCodeSystemModule::LoadLigatures(false);
  EXPECT_EQ(KeyCodeSystemModule::Tables().LigatureDict.size(), 11);
}

// An export reads the rows loaded last, though its converter is kept from the export before:
// the built-in rows, none, a ligature of two characters (which the line writer cannot apply),
// then the built-in rows again.
TEST(Ligatures, AnExportReadsTheRowsLoadedLast) {
  ScrambleModule::SetKeyPiecesFromBuild();
  EngineTables t;
  KeyCodeSystemModule::SetupArabicCodeDicts(t, StoredLists::builtIn(), false);
  const std::u32string la = U"\u0644\u0627";
  const auto exportedBy = [&](int code) {
    return ExportModule::ConvertForExport(t, la, code, 0, U"\r");
  };
  const struct {
    StoredLists lists;
    std::u32string code1, code11;
  } loads[] = {
      {StoredLists::builtIn(), U"\uFEFB", U"\uFEFB"},
      {ligatureLists({}), U"\uFEDF\uFE8E", U"\uFE8E\uFEDF"},
      {ligatureLists({{U"LA", U"\uFEDF", U"\uFE8E"}}), U"LA", U"LA"},
      {StoredLists::builtIn(), U"\uFEFB", U"\uFEFB"},
  };
  for (const auto& [lists, code1, code11] : loads) {
    KeyCodeSystemModule::LoadLigatures(t, lists, false);
    EXPECT_EQ(hex(exportedBy(1)), hex(code1));
    EXPECT_EQ(hex(exportedBy(11)), hex(code11));
    EXPECT_EQ(hex(exportedBy(21)), hex(code11));
  }
}

TEST(Ligatures, ReplaceRowByRowWithoutOverlap) {
  EngineTables t;
  KeyCodeSystemModule::LoadLigatures(
      t, ligatureLists({{U"L", U"X", U"Y"}, {U"", U"", U""}, {U"M", U"L", U"Y"}}), true);
  EXPECT_EQ(KeyCodeSystemModule::ApplyLigatures(t, U"XYXY", 0), U"LL");
  EXPECT_EQ(KeyCodeSystemModule::ApplyLigatures(t, U"XXY", 0), U"XL");
  EXPECT_EQ(KeyCodeSystemModule::ApplyLigatures(t, U"XYY", 0),
            U"M");  // a later row sees the ligature
  EXPECT_EQ(KeyCodeSystemModule::ApplyLigatures(t, U"YX", 1), U"L");
  EXPECT_EQ(KeyCodeSystemModule::ApplyLigatures(t, U"YX", 2), U"L");
  EXPECT_EQ(KeyCodeSystemModule::ApplyLigatures(t, U"YX", 0), U"YX");
  EXPECT_EQ(KeyCodeSystemModule::ApplyLigatures(t, U"", 0), U"");
  EXPECT_EQ(KeyCodeSystemModule::ApplyLigatures(t, U"abc", 0),
            U"abc");  // the empty row adds nothing
  // The built-in rows: lam-alef in both letter orders.
  const EngineTables& built = EngineTest::builtInTables();
  EXPECT_EQ(KeyCodeSystemModule::ApplyLigatures(built, U"\uFEDF\uFE8E \uFEE0\uFE8E", 0),
            U"\uFEFB \uFEFC");
  EXPECT_EQ(KeyCodeSystemModule::ApplyLigatures(built, U"\uFE8E\uFEDF", 1), U"\uFEFB");
}

// Mended: a pair matches with combining marks between its letters; the marks follow the
// ligature. One pass serves rows that cannot interact; rows that can still go one by one.
TEST(Ligatures, LookThroughMarks) {
  const EngineTables& built = EngineTest::builtInTables();
  EXPECT_TRUE(built.LigatureRowsIndependent);
  const struct {
    std::u32string in;
    int reverse;
    std::u32string out;
  } cases[] = {
      {U"\uFEDF\u064E\uFE8E", 0, U"\uFEFB\u064E"},  // lam, fatha, alef
      {U"\uFEE0\u0651\u064E\uFE8E\u064B", 0, U"\uFEFC\u0651\u064E\u064B"},
      {U"\uFE8E\u064B\uFEE0", 1, U"\uFEFC\u064B"},            // reversed: alef, mark, lam
      {U"\uFEDF\u064E x\uFE8E", 0, U"\uFEDF\u064E x\uFE8E"},  // not through other characters
      {U"\uFEDF\u064E", 0, U"\uFEDF\u064E"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KeyCodeSystemModule::ApplyLigatures(built, c.in, c.reverse), c.out);
  EngineTables t;
  KeyCodeSystemModule::LoadLigatures(
      t, ligatureLists({{U"L", U"X", U"Y"}, {U"", U"", U""}, {U"M", U"L", U"Y"}}), true);
  EXPECT_FALSE(t.LigatureRowsIndependent);
  EXPECT_EQ(KeyCodeSystemModule::ApplyLigatures(t, U"X\u064EY\u0651Y", 0), U"M\u064E\u0651");
}

// A small chart of our own: the real font chart is not ours to ship.
TEST(ConverTTexts, LoadsTheChartAndTurnsTheTextAround) {
  StoredLists lists = StoredLists::builtIn();
  // Rows: 1 skipped (256), 2 X -> "1", 3 Y -> "23", 4 Z -> NUL, 5 W -> "4", 6 A (65, skipped),
  // 7..8 filler, 9 W again -> "9" (never used).
  lists.VavCodePoints = EngineTest::stored(U"256\r600\r601\r602\r603\r65\r0\r0\r603");
  lists.VavFirstCodes = EngineTest::stored(U"49\r49\r50\r0\r52\r53\r0\r0\r57");
  lists.VavSecondCodes = EngineTest::stored(U"0\r0\r51\r0\r0");
  EngineTables t;
  ExportModule::LoadVAVReferences(t, lists);
  EXPECT_EQ(t.VavMasterDict.size(), 4);
  EXPECT_EQ(t.VavMasterDict.value(char32_t(256), -1), -1);
  EXPECT_EQ(t.VavMasterDict.value(char32_t(600)), 2);
  EXPECT_EQ(t.VavMasterDict.value(char32_t(603)), 5);
  EXPECT_EQ(t.VavExpDict.value(3), U"23");
  EXPECT_EQ(t.VavExpDict.value(4), std::u32string(1, U'\0'));
  const struct {
    std::u32string in, out;
  } cases[] = {
      {U"", U""},
      {U"abc", U"cba"},
      {U"\u0259", U"23"},  // a two-character piece keeps its order
      {U"\u0258\u0259", U"231"},
      {U"\u025B", U"4"},  // the first row that names a code point wins
      {U"a\r\nb", U"b\n\ra"},
      {U"A\U0001F600B", U"B\U0001F600A"},  // by code point: the pair is not split
  };
  for (const auto& c : cases) EXPECT_EQ(ExportModule::ConverTTexts(t, c.in, 301), c.out);
  EXPECT_EQ(ExportModule::ConverTTexts(t, U"", 201), U"Not yet implimented");
  EXPECT_EQ(ExportModule::ConverTTexts(t, U"abc", 201), U"Not yet implimented");
  for (const int mode : {0, 202, 300, 302})
    EXPECT_EQ(ExportModule::ConverTTexts(t, U"abc", mode), U"");
  // The shipped chart is empty: 301 only turns the text around.
  EXPECT_TRUE(EngineTest::builtInTables().VavMasterDict.isEmpty());
}

// Mended: words glued in the input stay glued, and brackets embrace their text when the line is
// turned around.
TEST(ConvertForExport, GluedPunctuationAndBrackets) {
  const struct {
    std::u32string in;
    int code;
    std::u32string out;
    const char* before;
  } cases[] = {
      {U"\u0633\u0633.", 11, U".\uFEB2\uFEB3", "\". \uFEB2\uFEB3\""},
      {U"(\u0643\u0644\u0645\u0629)", 11, U"(\uFE94\uFEE4\uFEE0\uFEDB)",
       "\") \uFE94\uFEE4\uFEE0\uFEDB(\""},
      {U"\u0633\u0633A", 11, U"A\uFEB2\uFEB3", "\"A \uFEB2\uFEB3\""},
      {U"\u0633\u0633A B", 11, U"A B\uFEB2\uFEB3", "the glue is at the run's far end"},
      {U"\u0633\u0633. \u0628\u0628", 11, U"\uFE90\uFE91 .\uFEB2\uFEB3", "a real blank survives"},
      {U"\u0633\u0633.", 1, U".\uFEB3\uFEB2", "word order reversed, letters logical"},
      {U"(\u0643\u0644\u0645\u0629)", 1, U"(\uFEDB\uFEE0\uFEE4\uFE94)", ""},
      {U"(\u0643\u0644\u0645\u0629)", 2, U"(\uFEDB\uFEE0\uFEE4\uFE94)",
       "no reversal, no mirroring"},
      {U"\u0643 (abc) \u0643", 11, U"\u0643 (abc) \u0643", "brackets of a left-to-right word stay"},
      {U"\u0633\u0633.", 301, U".\uFEB2\uFEB3", "font encoding"},
      {U"(\u0643\u0644\u0645\u0629)", 301, U"(\uFE94\uFEE4\uFEE0\uFEDB)", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QString::fromStdU32String(exported(c.in, c.code)), QString::fromStdU32String(c.out))
        << c.code << " was " << c.before;
}

// Mended: a Latin phrase keeps its word order in the font-encoding export (it was "DEF ABC").
TEST(ConvertForExport, FontEncodingKeepsLatinPhrases) {
  EXPECT_EQ(exported(U"ABC DEF", 301), U"ABC DEF");
  EXPECT_EQ(exported(U"\u0643\u0643 ABC DEF \u0628\u0628", 301),
            U"\uFE90\uFE91 ABC DEF \uFEDA\uFEDB");
  EXPECT_EQ(exported(U"\u0643\u0643 12 \u0628\u0628", 301), U"\uFE90\uFE91 12 \uFEDA\uFEDB");
}

// The font encoding's own order: the words in the line's order, each run of non-Arabic
// characters (digits among them, with the Arabic decimal and thousands separators) built back to
// front and the trailing blanks trimmed, then the whole line turned around, each mark kept after
// its letter. Mended: a line that ended in a blank gained a leading one.
TEST(ConvertForExport, FontEncodingHasItsOwnOrder) {
  const std::u32string word = U"\u0643\u0644\u0645\u0629", wordR = U"\uFE94\uFEE4\uFEE0\uFEDB";
  const struct {
    std::u32string in, out;
    const char* what;
  } cases[] = {
      {word + U" ", wordR, "a trailing blank (was a leading blank)"},
      {word + U"   ", wordR, "trailing blanks"},
      {U"  " + word, wordR + U"  ", "leading blanks stay, at the far end"},
      {word + U" ABC DEF ", U"ABC DEF " + wordR, "a Latin phrase before a trailing blank"},
      {U"ABC  DEF", U"ABC  DEF", "a double blank inside a phrase"},
      {U"\u0627\u0644\u0639\u062F\u062F \u0661\u0662\u0663",
       U"\u0661\u0662\u0663 \u062F\uFEAA\uFECC\uFEDF\u0627",
       "Arabic-Indic digits read left to right"},
      {U"\u0661\u0665\u066B\u0665 \u0628\u0628", U"\uFE90\uFE91 \u0661\u0665\u066B\u0665",
       "the decimal separator stays in its number (was U+066B U+0661 U+0665 U+0665)"},
      {U"\u0643\u064E\u062A\u064E\u0628\u064E", U"\uFE90\u064E\uFE98\u064E\uFEDB\u064E",
       "marks after their letters"},
      {U"\u062Cab", U"ab\u062C", "a Latin word glued after a letter"},
      {U"\u0643\u0643 (abc) \u0628\u0628", U"\uFE90\uFE91 (abc) \uFEDA\uFEDB",
       "brackets around a Latin word"},
      {U"(X \u0639\u0631\u0628\u064A\u0629)", U"(\uFE94\uFEF4\uFE91\uFEAE\uFECB (X",
       "brackets mirror in runs of neutrals only, as in the other word orders"},
      {U"\u0643\u0643\r\n\u0628\u0628 ", U"\uFEDA\uFEDB\r\uFE90\uFE91", "lines last to first"},
  };
  for (const auto& c : cases) EXPECT_EQ(hex(exported(c.in, 301)), hex(c.out)) << c.what;
}

// The whole conversion of a small text of several lines for each export code.
TEST(ConvertForExport, EveryExportCodeOnSeveralLines) {
  // "Arab 12\n(Kalvo) ABC\n١٢٣ لا" : letters, digits, brackets, Latin, a lam-alef.
  const std::u32string text =
      U"\u0639\u0631\u0628 12\n(\u0643\u0627\u0644\u0641\u0648) ABC\r\n\u0661\u0662\u0663 "
      U"\u0644\u0627";
  const std::u32string arab = U"\uFECB\uFEAE\u0628", arabR = U"\u0628\uFEAE\uFECB";
  const std::u32string kalvo = U"\uFEDB\uFE8E\uFEDF\uFED4\uFEEE",
                       kalvoR = U"\uFEEE\uFED4\uFEDF\uFE8E\uFEDB";
  const struct {
    int code;
    std::u32string out;
  } cases[] = {
      {0,
       U"\u0639\u0631\u0628 12\r(\u0643\u0627\u0644\u0641\u0648) ABC\r\u0661\u0662\u0663 "
       U"\u0644\u0627"},
      {1, U"12 " + arab + U"\rABC (" + kalvo + U")\r\uFEFB \u0661\u0662\u0663"},
      {2, arab + U" 12\r(" + kalvo + U") ABC\r\u0661\u0662\u0663 \uFEFB"},
      {11, U"12 " + arabR + U"\rABC (" + kalvoR + U")\r\uFEFB \u0661\u0662\u0663"},
      {21, U"12 " + arabR + U"\rABC (" + kalvoR + U")\r\uFEFB \u0661\u0662\u0663"},
      {301, U"12 " + arabR + U"\rABC (" + kalvoR + U")\r\uFEFB \u0661\u0662\u0663"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QString::fromStdU32String(exported(text, c.code)), QString::fromStdU32String(c.out))
        << c.code;
  // Digits converted after the engine, for every code.
  EXPECT_EQ(exported(U"\u0628 12", 0, 1), U"\u0628 \u0661\u0662");
  EXPECT_EQ(exported(U"\u0628\u0628 \u0661\u0662", 11, 2), U"12 \uFE90\uFE91");
  // 301 hands the lines over last to first; the empty last line comes first.
  EXPECT_EQ(exported(U"a\nb\n", 301), U"a\rb\r");
  EXPECT_EQ(exported(std::u32string(U"\0a", 2), 11), U"a");
}

// The export's one call gives what its steps give one by one: NormalizeTextForExport,
// ParseArabic on each line (last to first for the font encoding), the lines joined,
// ApplyLigatures, DeNormalizeTextForExport, ConverTTexts, ConvertNumbers and CleanFinalText. So
// the words the shaper finds in a line as typed are the words the boundary markers give.
std::u32string stepByStep(std::u32string_view text, int code, int numbers) {
  const EngineTables& t = EngineTest::builtInTables();
  const ExportModule::ExportProfile p = ExportModule::ExportProfileFor(code);
  const std::u32string normalised = ExportModule::NormalizeTextForExport(t, text, U"\r");
  std::vector<std::u32string> lines;
  for (size_t start = 0;;) {
    const size_t end = normalised.find(U'\r', start);
    lines.push_back(normalised.substr(start, end == std::u32string::npos ? end : end - start));
    if (end == std::u32string::npos) break;
    start = end + 1;
  }
  if (p.reverseLines) std::reverse(lines.begin(), lines.end());
  std::u32string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += U'\r';
    joined += KeyCodeSystemModule::ParseArabic(t, lines[i], p.reverseLetters, p.reverseWords,
                                               p.vavMode, p.keepRunOrder);
  }
  joined = KeyCodeSystemModule::ApplyLigatures(t, joined, p.ligatureReverse);
  joined = ExportModule::DeNormalizeTextForExport(joined);
  if (p.convert) joined = ExportModule::ConverTTexts(t, joined, p.convertMode);
  if (numbers > 0) joined = ExportModule::ConvertNumbers(joined, numbers);
  return ExportModule::CleanFinalText(joined);
}

TEST(ConvertForExport, EqualsTheStepsOneByOne) {
  QStringList texts =
      EngineTest::sentences("arabic-sentences.txt") + EngineTest::sentences("mixed-sentences.txt");
  for (const QString& line : EngineTest::sentences("sentence-tokens.txt"))
    texts << line.section(u'\t', 0, 0);
  ASSERT_GE(texts.size(), 370);
  texts << texts.mid(0, 20).join(u'\n') << QStringLiteral("\u0628\0\u0628 a\0 ");
  for (const QString& text : texts) {
    const std::u32string in = text.toStdU32String();
    for (const int code : {1, 2, 5, 11, 21, 301}) {
      for (const int numbers : {0, 1, 2})
        EXPECT_EQ(hex(exported(in, code, numbers)), hex(stepByStep(in, code, numbers)))
            << code << " digits " << numbers << ": " << qPrintable(text);
    }
  }
}

// What each export code does to one text: the switches of its row show in the result. Arabic
// letters only, with a lam-alef and an empty last line, so the rows differ in letter order, word
// order, line order and shaping alone. Codes the export refuses (separators, no row, the font
// encodings not built) are the export's concern (ExportCodeTable in the main window's tests).
TEST(ExportProfile, SwitchesByCode) {
  // "Arab lam\nKalb\n"
  const std::u32string text = U"\u0639\u0631\u0628 \u0644\u0627\u0645\n\u0643\u0644\u0628\n";
  const std::u32string arab = U"\uFECB\uFEAE\u0628", lam = U"\uFEFB\u0645",
                       kalb = U"\uFEDB\uFEE0\uFE90";
  const std::u32string arabR = U"\u0628\uFEAE\uFECB", lamR = U"\u0645\uFEFB",
                       kalbR = U"\uFE90\uFEE0\uFEDB";
  const std::u32string unshaped = U"\u0639\u0631\u0628 \u0644\u0627\u0645\r\u0643\u0644\u0628\r";
  const std::u32string shapedOnly = arab + U" " + lam + U"\r" + kalb + U"\r";
  const std::u32string wordsReversed = lam + U" " + arab + U"\r" + kalb + U"\r";
  const std::u32string visual = lamR + U" " + arabR + U"\r" + kalbR + U"\r";
  const struct {
    std::vector<int> codes;
    std::u32string out;
    const char* what;
  } cases[] = {
      {{0}, unshaped, "the target shapes itself: line ends only"},
      {{1}, wordsReversed, "words last to first, letters in logical order"},
      {{2, 3, 4, 5, 99, 100, 200, 300, 400}, shapedOnly, "shaped, logical order"},
      {{11, 21}, visual, "letters and words in visual order"},
      // Lines shaped in VAV mode and joined last to first; the font encoding turns the whole
      // text around, so the lines come back in their order, each running right to left.
      {{301}, visual, "VAV fonts"},
  };
  for (const auto& c : cases) {
    for (const int code : c.codes)
      EXPECT_EQ(QString::fromStdU32String(exported(text, code)), QString::fromStdU32String(c.out))
          << code << ": " << c.what;
  }
}

TEST(ParseArabic, ReportsAFailureAndGivesEmptyText) {
  // The program's tables before any set-up: the shaper reports and returns nothing.
  KeyCodeSystemModule::EngineTables& tables = KeyCodeSystemModule::Tables();
  const auto saved = tables.Facts;
  tables.Facts.clear();
  EXPECT_EQ(KeyCodeSystemModule::ParseArabic(QStringLiteral("\u0628\u0628"), 0, 0, 0, 0),
            QString());
  EXPECT_EQ(Globals::CurrentExceptonNo, QStringLiteral("Export Engine-A-001"));
  tables.Facts = saved;
}

}  // namespace

namespace {

// The conversion line by line (Mac mode) gives what the whole-text conversion (Windows mode's
// two-character line break) gives, line breaks aside; and the QString form gives the same. With
// every digit conversion, and characters above the BMP (surrogate pairs in UTF-16).
TEST(ConvertForExport, LineByLineEqualsTheWholeText) {
  ScrambleModule::SetKeyPiecesFromBuild();
  KeyCodeSystemModule::SetupArabicCodeDicts(KeyCodeSystemModule::Tables(), StoredLists::builtIn(),
                                            false);
  QFile file(QStringLiteral(AK_ENGINE_TEST_DATA "/arabic-sentences.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text =
      QString::fromUtf8(file.readAll()) +
      QStringLiteral(
          "\r\n\u0628\u0628A\n\n\u0628\U0001F600\u0628 12 \u0661\u06F2 x\U0001D400y"
          "\n\U0001F600 \u0644\u0627 345\r");
  for (const int numbers : {0, 1, 2}) {
    for (const int code : {1, 2, 11, 21, 301, 5}) {
      const QString lineByLine = ExportModule::ConvertForExport(text, code, numbers, u"\r");
      EXPECT_EQ(QString::fromStdU32String(ExportModule::ConvertForExport(
                    EngineTest::builtInTables(), text.toStdU32String(), code, numbers, U"\r")),
                lineByLine)
          << code << " digits " << numbers;
      QString whole = ExportModule::ConvertForExport(text, code, numbers, u"\r\n");
      // The font encoding turns the whole text around, its line breaks too.
      whole.replace(code == 301 ? QStringLiteral("\n\r") : QStringLiteral("\r\n"),
                    QStringLiteral("\r"));
      EXPECT_EQ(whole, lineByLine) << code << " digits " << numbers;
    }
  }
  // The digits were converted and the pairs kept.
  const QString converted = ExportModule::ConvertForExport(text, 11, 2, u"\r");
  EXPECT_TRUE(converted.contains(QStringLiteral("\U0001F600")));
  EXPECT_TRUE(converted.contains(QStringLiteral("12")));
  EXPECT_FALSE(converted.contains(QChar(0x0661)));
  EXPECT_TRUE(ExportModule::ConvertForExport(text, 11, 1, u"\r").contains(QChar(0x0661)));
}

// Long lines are read in pieces of 16 Ki UTF-16 units as their ends are looked for: a pair, a lone
// surrogate or a line end on either side of a piece's end reads as in one piece.
TEST(ConvertForExport, LongLinesReadAsInOnePiece) {
  ScrambleModule::SetKeyPiecesFromBuild();
  KeyCodeSystemModule::SetupArabicCodeDicts(KeyCodeSystemModule::Tables(), StoredLists::builtIn(),
                                            false);
  const QString filler = QStringLiteral("\u0628\u0644\u0627 ab (1) ");
  const auto upTo = [&](qsizetype length) {
    QString text;
    while (text.size() < length) text += filler;
    text.truncate(length);
    return text;
  };
  constexpr qsizetype piece = 16 * 1024;
  const QString pair = QStringLiteral("\U0001F600");
  const QString ends[] = {QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("\r\n")};
  QString text;
  for (qsizetype shift = -2; shift <= 2; ++shift) {
    for (const QString& end : ends) {
      text += upTo(piece + shift) + pair + upTo(piece) + end;         // a pair across the end
      text += upTo(piece + shift) + end;                              // a line end at it
      text += upTo(piece + shift) + QChar(0xD83D) + end;              // a lone high surrogate
      text += upTo(piece + shift) + QChar(0xDE00) + upTo(100) + end;  // a lone low one
      text += upTo(2 * piece + shift) + pair + QChar(0xD83D) + upTo(3) + end;
    }
  }
  text += upTo(3 * piece);  // the last line without an end
  for (const int code : {1, 2, 11, 21, 301}) {
    EXPECT_EQ(ExportModule::ConvertForExport(text, code, 0, u"\r"),
              QString::fromStdU32String(ExportModule::ConvertForExport(
                  EngineTest::builtInTables(), text.toStdU32String(), code, 0, U"\r")))
        << code;
  }
}

}  // namespace

namespace {

// The characters of a text as letters: presentation forms read as what they decompose to (a
// lam-alef ligature as its two letters), a mirrored glyph and its partner as one character, NUL
// left out; sorted.
std::u32string lettersOf(const std::u32string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfkc = unorm2_getNFKCInstance(&status);
  std::u32string out;
  for (const char32_t c : text) {
    if (c == U'\0') continue;
    UChar parts[8];
    status = U_ZERO_ERROR;
    const bool presentationForm = (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
    const int32_t n = presentationForm ? unorm2_getRawDecomposition(nfkc, static_cast<UChar32>(c),
                                                                    parts, 8, &status)
                                       : -1;
    if (U_SUCCESS(status) && n > 0) {
      for (int32_t i = 0; i < n; ++i) out += static_cast<char32_t>(parts[i]);
      continue;
    }
    out += std::min(c, static_cast<char32_t>(u_charMirror(static_cast<UChar32>(c))));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Mended: the export deleted the user's U+EFFFD, the blank before it and a leading TAB. Now no
// converting code loses or invents a character.
TEST(ConvertForExport, NoCharacterIsLostOrInvented) {
  QStringList lines =
      EngineTest::sentences("arabic-sentences.txt") + EngineTest::sentences("mixed-sentences.txt");
  ASSERT_GE(lines.size(), 340);
  for (const QString& line : EngineTest::sentences("sentence-tokens.txt"))
    lines << line.section(u'\t', 0, 0);
  lines << QStringLiteral("\u0643\u0644\u0645\u0629 \U000EFFFD\u0646")
        << QStringLiteral("ab \U000EFFFDcd \u0628\U000EFFFD") << QStringLiteral("\t\t(\u0628)\t");
  for (const QString& line : lines) {
    const std::u32string text = line.toStdU32String();
    for (const int code : {1, 2, 3, 5, 11, 21, 301}) {
      EXPECT_EQ(QString::fromStdU32String(lettersOf(exported(text, code))),
                QString::fromStdU32String(lettersOf(text)))
          << code << ": " << qPrintable(line);
    }
  }
}

}  // namespace
