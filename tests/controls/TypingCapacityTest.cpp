#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextOption>

#include "controls/TypingCapacity.h"
#include "tests/support/RepeatedText.h"

namespace {

const QString kProse =
    QString::fromUtf8(u8"كتب الطالب درسه في المكتبة ثم عاد إلى البيت مساء اليوم");

QFont fontOf(const char* family, int points) {
  QFont font(QString::fromLatin1(family));
  font.setPointSize(points);
  return font;
}

// The height Qt's own document layout gives the text, laid out as the typing area lays it out.
double laidOutHeight(const QString& text, const QFont& font, double width) {
  QTextDocument document;
  document.setDefaultFont(font);
  QTextOption option = document.defaultTextOption();
  option.setTextDirection(Qt::RightToLeft);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  document.setDefaultTextOption(option);
  document.setDocumentMargin(0);
  document.setTextWidth(width);
  document.setPlainText(text);
  return document.documentLayout()->documentSize().height();
}

// The budget leaves a quarter of the layout's ceiling for the estimate's error: it must never
// come out below four fifths of the real height, nor so far above that usual texts are refused.
TEST(TypingCapacity, TheEstimateStaysCloseToTheLaidOutHeight) {
  struct Text {
    const char* name;
    QString text;
  };
  const Text texts[] = {
      {"lines of prose", repeated(kProse + '\n', 20000)},
      {"one paragraph", repeated(kProse + ' ', 20000)},
      {"empty lines", QString(3000, '\n')},
      {"a word a line", repeated(QString::fromUtf8(u8"مكتبة\n"), 12000)},
      {"a word a line, CR LF", repeated(QString::fromUtf8(u8"مكتبة\r\n"), 14000)},
      {"a word a line, CR", repeated(QString::fromUtf8(u8"مكتبة\r"), 12000)},
      {"a word a line, U+2028",
       repeated(QString::fromUtf8(u8"مكتبة") + QChar::LineSeparator, 12000)},
      {"lines of prose, CR LF", repeated(kProse + "\r\n", 20000)},
      {"empty lines, CR LF", repeated(QStringLiteral("\r\n"), 6000)},
      {"latin and digits", repeated("The quick brown fox jumps over 123 lazy dogs. ", 20000)},
      {"vowel marks", repeated(QString::fromUtf8(u8"كَتَبَ الطَّالِبُ دَرْسَهُ "), 20000)},
      {"long words", repeated(QString(40, QChar(0x0628)) + ' ', 20000)},
  };
  for (const char* family : {"KacstBook", "DejaVu Sans"}) {
    for (int points : {12, 32, 100}) {
      for (double width : {300.0, 910.0}) {
        const QFont font = fontOf(family, points);
        for (const Text& t : texts) {
          SCOPED_TRACE(testing::Message()
                       << family << " " << points << " pt, " << width << " px, " << t.name);
          const double real = laidOutHeight(t.text, font, width);
          const double estimate = TypingCapacity::estimatedHeight(t.text, font, width);
          EXPECT_GE(estimate, 0.8 * real);
          EXPECT_LE(estimate, 1.5 * real);
        }
      }
    }
  }
}

// The paragraphs the typing area's document makes of a text: CR LF is one paragraph end, CR and
// LF alone each one, and U+2028 breaks a line inside its paragraph.
TEST(TypingCapacity, ParagraphsAreCountedAsTheDocumentMakesThem) {
  const QString ls(QChar::LineSeparator), ps(QChar::ParagraphSeparator);
  const struct {
    const char* name;
    QString text;
    qsizetype paragraphs;
  } cases[] = {
      {"empty", QString(), 1},
      {"one word", QStringLiteral("كتاب"), 1},
      {"LF", QStringLiteral("a\nb"), 2},
      {"CR", QStringLiteral("a\rb"), 2},
      {"CR LF", QStringLiteral("a\r\nb"), 2},
      {"U+2029", "a" + ps + "b", 2},
      {"U+2028", "a" + ls + "b", 1},
      {"final CR LF", QStringLiteral("a\r\n"), 2},
      {"CR LF twice", QStringLiteral("\r\n\r\n"), 3},
      {"LF CR", QStringLiteral("a\n\rb"), 3},
      {"CR CR LF", QStringLiteral("a\r\r\nb"), 3},
      {"CR, U+2028, LF", "a\r" + ls + "\nb", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument document;
    document.setPlainText(c.text);
    ASSERT_EQ(document.blockCount(), c.paragraphs);
    EXPECT_EQ(TypingCapacity::paragraphsOf(c.text).count, c.paragraphs);
  }
}

TEST(TypingCapacity, TheRefusalNamesTheLimitThatIsPassed) {
  const QFont font = fontOf("KacstBook", 32);
  // At the limit a text of prose fits; one character more does not.
  const QString atLimit = repeated(kProse + '\n', TypingCapacity::kCharacterLimit);
  EXPECT_EQ(TypingCapacity::refusal(atLimit, font, 910), QString());
  EXPECT_EQ(TypingCapacity::refusal(atLimit + 'x', font, 910),
            QStringLiteral("The typing area takes texts of up to 3 MB (1,572,864 characters); "
                           "this one has 1,572,865 characters."));

  // Fewer characters, but more lines than the layout can hold: at the largest size that many
  // lines are laid out in under a second. A text of n line ends has n + 1 lines: exactly as many
  // lines as the layout holds fit, one line more does not, nor do ten more.
  const QFont largest = fontOf("KacstBook", 100);
  const double line = TypingCapacity::lineHeight(largest);
  const qsizetype lines = qsizetype(TypingCapacity::kHeightBudget / line);
  const QString tooMany = QStringLiteral(
      "At 100 pt the typing area can lay out about %L1 lines; this text would "
      "take about %L2.");
  EXPECT_EQ(TypingCapacity::refusal(QString(lines - 1, '\n'), largest, 910), QString());
  EXPECT_EQ(TypingCapacity::refusal(QString(lines, '\n'), largest, 910),
            tooMany.arg(lines).arg(lines + 1));
  EXPECT_EQ(TypingCapacity::refusal(QString(lines + 10, '\n'), largest, 910),
            tooMany.arg(lines).arg(lines + 11));
  EXPECT_EQ(TypingCapacity::refusalHeadline(),
            QStringLiteral("The text is too long for the typing area"));
}

// Every place where the layout may wrap a line or ends a paragraph ends a stretch; a no-break
// space joins.
TEST(TypingCapacity, StretchesEndWhereTheLayoutMayWrapOrEndsAParagraph) {
  const QString a(300, QChar(0x0628)), b(400, QChar(0x062A));
  struct Case {
    const char* name;
    QString text;
    std::vector<qsizetype> lengths;
  };
  const Case cases[] = {
      {"space", a + ' ' + b, {300, 400}},
      {"tab", a + '\t' + b, {300, 400}},
      {"LF", a + '\n' + b, {300, 400}},
      {"CR", a + '\r' + b, {300, 400}},
      {"CR LF", a + "\r\n" + b, {300, 400}},
      {"U+2029", a + QChar::ParagraphSeparator + b, {300, 400}},
      {"U+2028", a + QChar::LineSeparator + b, {300, 400}},
      {"no-break space", a + QChar::Nbsp + b, {701}},
      {"narrow no-break space", a + QChar(0x202F) + b, {701}},
      {"tatweel", a + QChar(0x0640) + b, {701}},
      {"underscore", a + '_' + b, {701}},
      {"short words", repeated(QStringLiteral("كتب "), 2000), {}},
  };
  for (const Case& c : cases) {
    std::vector<qsizetype> lengths;
    for (const TypingCapacity::Unbroken& u : TypingCapacity::unbrokenStretches(c.text, 256))
      lengths.push_back(u.length);
    EXPECT_EQ(lengths, c.lengths) << c.name;
  }
  const auto joined = TypingCapacity::unbrokenStretches(a + QChar::Nbsp + b, 256);
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_TRUE(joined[0].joinedByNoBreakSpaces);
  EXPECT_FALSE(TypingCapacity::unbrokenStretches(a + '_' + b, 256)[0].joinedByNoBreakSpaces);
}

// Legitimate texts of every kind go in at any size; only stretches the layout would take more
// than about a second over at the largest size are refused, named as the user sees them.
TEST(TypingCapacity, OnlyTextsTheLayoutWouldTakeOverASecondForAreRefused) {
  const QString line = QStringLiteral("بند من القائمة");
  QString address = QStringLiteral("https://example.org/");
  while (address.size() < 1205) address += QStringLiteral("path/segment_%1/").arg(address.size());
  address.truncate(1205);
  struct Case {
    const char* name;
    QString text;
    double width;
    QString refusal;  // empty: taken
  };
  const QString letters40k = repeated(QStringLiteral("كتبالطلب"), 40000);
  const Case cases[] = {
      {"CR lines", repeated(line + '\r', 3000 * 15), 910, {}},
      {"U+2029 lines", repeated(line + QChar::ParagraphSeparator, 3000 * 15), 910, {}},
      {"words joined by no-break spaces",
       repeated(QStringLiteral("كتب الطالب درسه ").replace(' ', QChar::Nbsp), 3000),
       910,
       {}},
      {"1,100 tatweels", QString(1100, QChar(0x0640)), 910, {}},
      {"1,100 underscores", QString(1100, '_'), 910, {}},
      {"a 1,205-character address", address, 910, {}},
      {"30,000 letters", repeated(QStringLiteral("كتبالطلب"), 30000), 910, {}},
      {"many lines of 1,000 letters",
       repeated(QString(1000, QChar(0x0628)) + '\n', 500000),
       910,
       {}},
      {"40,000 letters", letters40k, 910,
       QStringLiteral("This text has a line of 40,000 characters without a space. The typing "
                      "area would take about 1.6 seconds to lay it out, and it takes lines "
                      "without a space of up to about 31,400 characters.")},
      {"40,000 joined by no-break spaces",
       repeated(QStringLiteral("كتب الطالب درسه ").replace(' ', QChar::Nbsp), 40000), 910,
       QStringLiteral("This text has a line of 40,000 characters without a space (its words are "
                      "joined by no-break spaces). The typing area would take about 1.6 seconds "
                      "to lay it out, and it takes lines without a space of up to about 31,400 "
                      "characters.")},
      {"64 paragraphs of 10,000 letters",
       repeated(QString(10000, QChar(0x0628)) + '\n', 64 * 10001), 910,
       QStringLiteral("This text has 64 long lines without a space, the longest of 10,000 "
                      "characters. The typing area would take about 1.9 seconds to lay them out, "
                      "and it takes about a second's worth.")},
      // Many short lines: each costs the layout a paragraph of its own.
      {"100,000 empty lines", QString(100000, '\n'), 910, {}},
      {"100,000 lines of a letter", repeated(QStringLiteral("ب\n"), 2 * 100000), 910, {}},
      {"100,000 lines of a word", repeated(QStringLiteral("كتاب\n"), 5 * 100000), 910, {}},
      {"290,000 lines of a word", repeated(QStringLiteral("كتاب\n"), 5 * 290000), 910,
       QStringLiteral(
           "This text has about 290,000 lines. The typing area would take about 2.6 seconds "
           "to lay them out, and it takes about 110,000 lines like them.")},
      {"250,000 lines of a word, CR LF", repeated(QStringLiteral("كتاب\r\n"), 6 * 250000), 910,
       QStringLiteral(
           "This text has about 250,000 lines. The typing area would take about 2.3 seconds "
           "to lay them out, and it takes about 107,000 lines like them.")},
      {"400,000 empty lines", QString(400000, '\n'), 910,
       QStringLiteral(
           "This text has about 400,000 lines. The typing area would take about 1.3 seconds "
           "to lay them out, and it takes about 299,000 lines like them.")},
      // A narrower view makes more lines of each stretch.
      {"20,000 letters at 902 px", repeated(QStringLiteral("كتبالطلب"), 20000), 902, {}},
      {"20,000 letters at 300 px", repeated(QStringLiteral("كتبالطلب"), 20000), 300,
       QStringLiteral("This text has a line of 20,000 characters without a space. The typing "
                      "area would take about 1.2 seconds to lay it out, and it takes lines "
                      "without a space of up to about 18,100 characters.")},
  };
  for (int points : {12, 100}) {
    const QFont font = fontOf("KacstBook", points);
    for (const Case& c : cases)
      EXPECT_EQ(TypingCapacity::refusal(c.text, font, c.width).toStdString(),
                c.refusal.toStdString())
          << c.name << " at " << points << " pt";
  }
}

}  // namespace
