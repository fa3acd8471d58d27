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

TEST(TypingCapacity, TheRefusalNamesTheLimitThatIsPassed) {
  const QFont font = fontOf("KacstBook", 32);
  // At the limit a text of prose fits; one character more does not.
  const QString atLimit = repeated(kProse + '\n', TypingCapacity::kCharacterLimit);
  EXPECT_EQ(TypingCapacity::refusal(atLimit, font, 910), QString());
  EXPECT_EQ(TypingCapacity::refusal(atLimit + 'x', font, 910),
            QStringLiteral("The typing area takes texts of up to 3 MB (1,572,864 characters); "
                           "this one has 1,572,865 characters."));

  // Fewer characters, but more lines than the layout can hold.
  const double line = TypingCapacity::lineHeight(font);
  const qsizetype lines = qsizetype(TypingCapacity::kHeightBudget / line);
  EXPECT_EQ(TypingCapacity::refusal(QString(lines - 1, '\n'), font, 910), QString());
  EXPECT_EQ(TypingCapacity::refusal(QString(lines + 10, '\n'), font, 910),
            QStringLiteral("At 32 pt the typing area can lay out about %L1 lines; this text would "
                           "take about %L2.")
                .arg(lines)
                .arg(lines + 11));
  // A word longer than the layout gets through in time.
  EXPECT_EQ(
      TypingCapacity::refusal(QString(TypingCapacity::kLongestWord, QChar(0x0628)), font, 910),
      QString());
  EXPECT_EQ(TypingCapacity::refusal(kProse + ' ' + QString(3000, QChar(0x0628)) + ' ', font, 910),
            QStringLiteral("The typing area takes words of up to 1,024 characters between spaces "
                           "or line ends; this text has one of 3,000."));
  EXPECT_EQ(TypingCapacity::refusalHeadline(),
            QStringLiteral("The text is too long for the typing area"));
}

}  // namespace
