// Lines longer than a piece are converted piece by piece. With pieces of a few characters every
// kind of line below is cut many times, and must convert exactly as when it is taken whole (the
// conversion of the UTF-32 text, which never cuts a line).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cstdint>

#include "engine/export/LinePieces.h"
#include "engine/export/LineShaper.h"
#include "engine/export/Utf16LineWriter.h"
#include "engine/tables/StoredLists.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using KeyCodeSystemModule::LineShaper;

// Pieces of the given length while it lives.
class PieceLength {
 public:
  explicit PieceLength(size_t length) : saved_(KeyCodeSystemModule::linePieceLength()) {
    KeyCodeSystemModule::setLinePieceLength(length);
  }
  ~PieceLength() { KeyCodeSystemModule::setLinePieceLength(saved_); }

 private:
  size_t saved_;
};

void setUpTables() {
  ScrambleModule::SetKeyPiecesFromBuild();
  KeyCodeSystemModule::SetupArabicCodeDicts(KeyCodeSystemModule::Tables(),
                                            KeyCodeSystemModule::StoredLists::builtIn(), false);
}

QString joined(const QStringList& sentences) { return sentences.join(u' '); }

// Words of every kind, in an order that a small generator shuffles: each seed a different line.
QString shuffledLine(uint32_t seed, int words) {
  static const QStringList kinds = {
      QStringLiteral("\u0643\u062A\u0628"),              // an Arabic word
      QStringLiteral("\u0644\u0627"),                    // lam-alef: a ligature
      QStringLiteral("\u0628\u0651\u064E\u062A"),        // marks
      QStringLiteral("\u0643\u0640\u0640\u062A\u0628"),  // tatweels
      QStringLiteral("\u0643\u200D"),                    // ZWJ
      QStringLiteral("\u0644\u200C\u0627"),              // ZWNJ
      QStringLiteral("quick"),
      QStringLiteral("abcdefghijklmnop"),
      QStringLiteral("(a"),
      QStringLiteral("b)"),
      QStringLiteral("[\u0643"),
      QStringLiteral("\u062A]"),
      QStringLiteral("%s"),
      QStringLiteral("\u0628\u0640%lu"),
      QStringLiteral("--no-cache"),
      QStringLiteral("C++\u0644\u063A\u0629"),
      QStringLiteral("&lt;"),
      QStringLiteral("\"quoted\""),
      QStringLiteral("<b>\u062A\u0646\u0628\u064A\u0647</b>"),
      QStringLiteral("12.5"),
      QStringLiteral("\u0661\u0662\u066B\u0665"),
      QStringLiteral("\u0628\u0661\u0662\u062A"),  // an Arabic word at two levels
      QStringLiteral("$100"),
      QStringLiteral("d\u200F/M\u200F/y"),
      QStringLiteral("\u200E"),
      QStringLiteral("a\tb"),
      QStringLiteral("x\u00ADy"),  // a soft hyphen (BN)
      QString(QChar(0)),
      QStringLiteral("\U0001F600"),
      QStringLiteral("\U0001D400\U0001D401"),  // letters above the BMP
      QStringLiteral("\u0628\U0001F600\u0628"),
      QStringLiteral("<>"),
      QStringLiteral("a.b,c"),
      QStringLiteral("!"),
      QStringLiteral("  "),
      QStringLiteral("\U0001F44D\U0001F3FD"),                        // an emoji with a skin tone
      QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"),  // a ZWJ family
      QStringLiteral("\u0643\U0001F3F4\U000E0067\U000E0062\U000E007F"),  // a tag sequence
      QStringLiteral("("),                                               // that may never close
      QStringLiteral(")"),
      QStringLiteral("[\u0643"),
      QStringLiteral("abc]"),
      QStringLiteral("\u0651"),
  };
  QString line;
  uint32_t state = seed * 2654435761u + 1;
  for (int i = 0; i < words; ++i) {
    state = state * 1664525u + 1013904223u;
    line += kinds[static_cast<qsizetype>((state >> 8) % kinds.size())];
    line += (state >> 4) % 5 == 0 ? QString() : QStringLiteral(" ");
  }
  return line;
}

QStringList longLines() {
  QStringList lines = {
      joined(EngineTest::sentences("arabic-sentences.txt")),
      joined(EngineTest::sentences("mixed-sentences.txt")),
      joined(EngineTest::sentences("sentence-tokens.txt")),
      QStringLiteral("the quick brown fox jumps over the lazy dog ").repeated(40),
      QStringLiteral("abcdefghijklmnopqrstuvwxyz").repeated(40),
      QStringLiteral("\u0643\u062A\u0628 ").repeated(200),
      // Brackets around long stretches, nested, and past the 63 that are looked for.
      QStringLiteral("(") + QStringLiteral("abcd efgh ").repeated(30) + QStringLiteral(") \u0643"),
      QStringLiteral("\u0643 (") + QStringLiteral("\u0643\u062A\u0628 ").repeated(30) +
          QStringLiteral("abc)"),
      QStringLiteral("(").repeated(70) +
          QStringLiteral("abcdefgh \u0643\u062A\u0628 ").repeated(20) +
          QStringLiteral(")").repeated(70),
      // Opening brackets that no closing one follows: at the start, among nested pairs, of
      // several kinds, one whose kind closes elsewhere, and before 63 more that fill BD16's stack.
      QStringLiteral("(") + QStringLiteral("abcd \u0643\u062A\u0628 (x) ").repeated(30),
      QStringLiteral("\u0643 [abc] ") + QStringLiteral("efgh (\u0643) ").repeated(20) +
          QStringLiteral("{ \u0643\u062A\u0628 [") + QStringLiteral("abcd efgh ").repeated(20),
      QStringLiteral("(abc ") + QStringLiteral("\u0643\u062A\u0628 abcd ").repeated(20) +
          QStringLiteral("[x]") + QStringLiteral(" efgh").repeated(20),
      QStringLiteral("[ ") + QStringLiteral("(").repeated(63) +
          QStringLiteral("abcdefgh \u0643\u062A\u0628 ").repeated(20) + QStringLiteral("]") +
          QStringLiteral(")").repeated(63),
      QStringLiteral("( ") + QStringLiteral("abcdefgh \u0643\u062A\u0628 ").repeated(20) +
          QStringLiteral("(").repeated(64) + QStringLiteral("abcd efgh ").repeated(20) +
          QStringLiteral(")").repeated(64),
      // Taken to close never, then closing: far away, and after pairs of its own kind.
      QStringLiteral("(") + QStringLiteral("abcd (efgh) \u0643\u062A\u0628 ").repeated(60) +
          QStringLiteral(") x"),
      QStringLiteral("[[") + QStringLiteral("abcd [efgh] \u0643 ").repeated(60) +
          QStringLiteral("] abcd efgh ").repeated(4),
      // Pairs around a whole line, nested, across pieces, and quotes around it; pairs decided by
      // right-to-left text before them, with digits and marks beside their brackets, and pairs
      // that end otherwise than they were taken to.
      QStringLiteral("(") + joined(EngineTest::sentences("mixed-sentences.txt")) +
          QStringLiteral(")"),
      QStringLiteral("((") + joined(EngineTest::sentences("arabic-sentences.txt")) +
          QStringLiteral(") ") + joined(EngineTest::sentences("mixed-sentences.txt")) +
          QStringLiteral(")"),
      QStringLiteral("\u00AB") + joined(EngineTest::sentences("mixed-sentences.txt")) +
          QStringLiteral("\u00BB"),
      QStringLiteral("\u0643 (") + QStringLiteral("abcd efgh ").repeated(40) + QStringLiteral(")"),
      QStringLiteral("abc (5 ") + QStringLiteral("\u0643\u062A\u0628 12 ").repeated(40) +
          QStringLiteral(")\u0651 7 abc"),
      QStringLiteral("abc (") + QStringLiteral("abcd efgh ").repeated(40) + QStringLiteral(")"),
      QStringLiteral("abc (") + QStringLiteral("abcd efgh ").repeated(40) +
          QStringLiteral("\u0643)"),
      QStringLiteral("abc [ (") + QStringLiteral("abcd \u0643\u062A\u0628 ").repeated(40) +
          QStringLiteral("] abcd ") + QStringLiteral("\u0643\u062A\u0628 ").repeated(40) +
          QStringLiteral(")"),
      QStringLiteral("abc (def") + QStringLiteral(" \u0643\u062A\u0628").repeated(40) +
          QStringLiteral(" ghi"),
      QStringLiteral("[ (") + QStringLiteral("\u0643\u062A\u0628 ").repeated(40) +
          QStringLiteral("] abcd ") + QStringLiteral("\u0643\u062A\u0628 ").repeated(40) +
          QStringLiteral(")"),
      QStringLiteral("(") + QStringLiteral("\u0643\u062A\u0628 ").repeated(40) +
          QStringLiteral("[").repeated(64) + QStringLiteral("abcd efgh ").repeated(20) +
          QStringLiteral(")"),
      QStringLiteral("(") + QStringLiteral("\u0643\u062A\u0628 ").repeated(40) +
          QStringLiteral("abcd a)b"),
      // A tag whose ">" before a mark closes it across many cuts.
      QStringLiteral("\u0643\u062A\u0628 <a ") + QStringLiteral("abcdefgh").repeated(20) +
          QStringLiteral("=\"x\">\u200F \u0643\u062A\u0628"),
      // A token with its connector again far away, an entity with a long name.
      QStringLiteral("\u0643+") + QStringLiteral("abcdefgh").repeated(20) + QStringLiteral("+x"),
      QStringLiteral("\u0643 &") + QStringLiteral("abcdefgh").repeated(20) + QStringLiteral(";"),
      // Blanks at the end and at the start of the line.
      QStringLiteral("   ") + QStringLiteral("\u0643\u062A\u0628 abc ").repeated(40) +
          QStringLiteral("   "),
  };
  for (uint32_t seed = 1; seed <= 48; ++seed) lines << shuffledLine(seed, 300);
  return lines;
}

TEST(LinePieces, ALineCutIntoPiecesConvertsAsTheWholeLine) {
  setUpTables();
  const QStringList lines = longLines();
  const QString text = lines.join(u'\n');
  for (const size_t length : {8, 13, 64, 1000}) {
    const PieceLength pieces(length);
    for (const int code : {1, 11, 21}) {
      for (const int numbers : {0, 1, 2}) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
          const QString& line = lines[i];
          ASSERT_EQ(ExportModule::ConvertForExport(line, code, numbers, u"\r"),
                    QString::fromStdU32String(ExportModule::ConvertForExport(
                        EngineTest::builtInTables(), line.toStdU32String(), code, numbers, U"\r")))
              << "line " << i << " pieces of " << length << " code " << code << " digits "
              << numbers;
        }
      }
      // The lines one after the other: the converter's buffers kept from line to line.
      EXPECT_EQ(ExportModule::ConvertForExport(text, code, 0, u"\r"),
                QString::fromStdU32String(ExportModule::ConvertForExport(
                    EngineTest::builtInTables(), text.toStdU32String(), code, 0, U"\r")))
          << length;
    }
  }
}

// The word orders take a long line whole, and the steps after the shaper take it in stretches:
// each gives what the conversion of the whole text gives (with a two-character line break, which
// takes every step over the whole text at once).
TEST(LinePieces, ALongLineGoesThroughTheStepsAfterTheShaperInStretches) {
  setUpTables();
  for (const size_t length : {8, 13, 64, 1000}) {
    const PieceLength pieces(length);
    for (const int code : {2, 301, 5}) {
      for (const int numbers : {0, 1, 2}) {
        for (const QString& line : longLines()) {
          ASSERT_EQ(ExportModule::ConvertForExport(line, code, numbers, u"\r"),
                    ExportModule::ConvertForExport(line, code, numbers, u"\r\n"))
              << "stretches of " << length << " code " << code << " digits " << numbers << " "
              << line.toStdString();
        }
      }
    }
  }
}

// The line is cut where it can be, taken whole where it is short, and refused (for the
// conversion of the whole line) where an explicit embedding, an isolate or a paragraph
// separator reaches across every cut.
TEST(LinePieces, LongLinesAreCutUnlessSomethingReachesAcross) {
  setUpTables();
  const KeyCodeSystemModule::EngineTables& tables = KeyCodeSystemModule::Tables();
  LineShaper shaper(tables, KeyCodeSystemModule::ShaperSwitches::of(1, 1, 0, 1),
                    KeyCodeSystemModule::LineInput::AsTyped);
  ASSERT_TRUE(shaper.cutsLongLines());
  ASSERT_TRUE(KeyCodeSystemModule::LineCuts::serve(tables));
  const std::vector<char32_t> ligatures =
      KeyCodeSystemModule::Utf16LineWriter::ligaturesOf(tables, true);
  KeyCodeSystemModule::Utf16LineWriter writer(tables, true, ligatures, 0);
  KeyCodeSystemModule::LinePieces pieces;
  const QString latin = QStringLiteral("the quick brown fox ").repeated(20);
  const QString arabic = QStringLiteral("\u0643\u062A\u0628 ").repeated(40);
  const struct {
    QString line;
    LineShaper::Pieces expected;
  } cases[] = {
      {latin, LineShaper::Pieces::Written},
      {arabic, LineShaper::Pieces::Written},
      {QStringLiteral("abcdefghij").repeated(40), LineShaper::Pieces::Written},
      {QStringLiteral("the quick"), LineShaper::Pieces::Whole},
      {latin + QChar(0x202A) + arabic, LineShaper::Pieces::Refused},  // LRE
      {latin + QChar(0x202B) + arabic, LineShaper::Pieces::Refused},  // RLE
      {latin + QChar(0x202C) + arabic, LineShaper::Pieces::Refused},  // PDF
      {latin + QChar(0x202D) + arabic, LineShaper::Pieces::Refused},  // LRO
      {latin + QChar(0x202E) + arabic, LineShaper::Pieces::Refused},  // RLO
      {latin + QChar(0x2066) + arabic, LineShaper::Pieces::Refused},  // LRI
      {latin + QChar(0x2067) + arabic, LineShaper::Pieces::Refused},  // RLI
      {latin + QChar(0x2068) + arabic, LineShaper::Pieces::Refused},  // FSI
      {latin + QChar(0x2069) + arabic, LineShaper::Pieces::Refused},  // PDI
      {latin + QChar(0x2029) + arabic, LineShaper::Pieces::Refused},  // paragraph separator
  };
  for (const auto& [line, expected] : cases) {
    const std::u16string_view text(reinterpret_cast<const char16_t*>(line.utf16()),
                                   static_cast<size_t>(line.size()));
    size_t length = 0;
    EXPECT_EQ(shaper.readFirstLineInPieces(text, 64, pieces, writer, length), expected)
        << line.toStdString();
    if (expected != LineShaper::Pieces::Refused) {
      EXPECT_EQ(length, text.size());
    }
  }
  // An opening bracket that never closes holds no cut, nor for long one whose kind closes only
  // after openings of its own; a pair whose direction its first piece decides holds none either,
  // wherever it closes.
  const QString words = QStringLiteral("abcd efgh \u0643\u062A\u0628 ").repeated(40);
  const QString pairs = QStringLiteral("abcd (efgh) \u0643\u062A\u0628 ").repeated(100);
  const struct {
    QString line;
    LineShaper::Pieces expected;
    bool cut;
  } brackets[] = {
      {QStringLiteral("(") + words, LineShaper::Pieces::Written, true},
      {words + QStringLiteral("[") + words, LineShaper::Pieces::Written, true},
      {QStringLiteral("(") + pairs, LineShaper::Pieces::Written, true},
      {QStringLiteral("(") + words + QStringLiteral(")"), LineShaper::Pieces::Written, true},
      {QStringLiteral("(") + pairs + QStringLiteral(")"), LineShaper::Pieces::Written, true},
      {QStringLiteral("((") + words + QStringLiteral(") ") + pairs + QStringLiteral(")"),
       LineShaper::Pieces::Written, true},
      {QStringLiteral("\u00AB") + pairs + QStringLiteral("\u00BB"), LineShaper::Pieces::Written,
       true},
      {QStringLiteral("\u0643 (") + latin + QStringLiteral(")"), LineShaper::Pieces::Written, true},
      // Left-to-right text alone after left-to-right text: undecided until it closes.
      {QStringLiteral("abc (") + latin + QStringLiteral(")"), LineShaper::Pieces::Written, false},
      // Given up by the pair around it: right to left whether it pairs or not; between
      // left-to-right text, taken to pair, it refuses the line.
      {QStringLiteral("[ (") + words + QStringLiteral("] ") + words + QStringLiteral(")"),
       LineShaper::Pieces::Written, true},
      {QStringLiteral("abc [ (") + words + QStringLiteral("] ") + words + QStringLiteral(")"),
       LineShaper::Pieces::Refused, false},
  };
  for (const auto& [line, expected, cut] : brackets) {
    const std::u16string_view text(reinterpret_cast<const char16_t*>(line.utf16()),
                                   static_cast<size_t>(line.size()));
    size_t length = 0;
    ASSERT_EQ(shaper.readFirstLineInPieces(text, 64, pieces, writer, length), expected)
        << line.toStdString();
    if (expected == LineShaper::Pieces::Refused) continue;
    if (cut)
      EXPECT_GE(pieces.pieces(), static_cast<size_t>(line.size()) / 128) << line.toStdString();
    else
      EXPECT_EQ(pieces.pieces(), 1u) << line.toStdString();
  }
}

}  // namespace
namespace {

// Lines thick with brackets, some in tokens, beside digits, marks, blanks and both directions:
// every pair decided, taken to pair, given up or never closed gives in pieces what it gives in the
// whole line.
TEST(LinePieces, LinesThickWithBracketsConvertAsTheWholeLine) {
  setUpTables();
  const QStringList kinds = {
      QStringLiteral("("),      QStringLiteral(")"),      QStringLiteral("["),
      QStringLiteral("]"),      QStringLiteral("{"),      QStringLiteral("}"),
      QStringLiteral("abcd"),   QStringLiteral("efgh"),   QStringLiteral("\u0643\u062A\u0628"),
      QStringLiteral("12"),     QStringLiteral("\u0661"), QStringLiteral(" "),
      QStringLiteral(" "),      QStringLiteral("\u0651"), QStringLiteral("a)b"),
      QStringLiteral("(x)"),    QStringLiteral("\u00AD"), QStringLiteral("\t"),
      QStringLiteral("\u200F"), QStringLiteral("<b>"),    QStringLiteral("\u00AB"),
      QStringLiteral("\u00BB"), QStringLiteral("-"),      QStringLiteral("."),
      QStringLiteral("<a"),     QStringLiteral("abcdefgh"), QStringLiteral(">\u200F"),
  };
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    QString line;
    uint32_t state = seed * 2654435761u + 7;
    for (int i = 0; i < 200; ++i) {
      state = state * 1664525u + 1013904223u;
      line += kinds[static_cast<qsizetype>((state >> 8) % kinds.size())];
    }
    for (const size_t length : {8, 13, 40}) {
      const PieceLength pieces(length);
      for (const int code : {1, 11, 21}) {
        const int numbers = static_cast<int>(seed % 3);
        ASSERT_EQ(ExportModule::ConvertForExport(line, code, numbers, u"\r"),
                  QString::fromStdU32String(ExportModule::ConvertForExport(
                      EngineTest::builtInTables(), line.toStdU32String(), code, numbers, U"\r")))
            << "seed " << seed << " pieces of " << length << " code " << code;
      }
    }
  }
}

}  // namespace
