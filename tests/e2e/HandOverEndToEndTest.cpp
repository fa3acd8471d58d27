// The desktop opens a document while the program asks a question: a second start of the built
// program hands the document over and ends without a word, the question stays the only one, and
// once it is answered the document opens in the window.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "tests/e2e/WindowNames.h"
#include "tests/e2e/XSessionTest.h"

namespace {

const QString kOther = QStringLiteral("^Other\\.qvdf");

class HandOverEndToEndTest : public XSessionTest {
 protected:
  QString window(const QString& namePattern) {
    const QString found = x.waitForWindow(namePattern, 60000);
    EXPECT_FALSE(found.isEmpty()) << "no window named " << qPrintable(namePattern)
                                  << "; program output:\n"
                                  << qPrintable(x.programLog());
    return found;
  }
  void focus(const QString& window) {
    x.run(QStringLiteral("xdotool"),
          {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
  }
  int questionsShown() {
    return int(
        x.run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                          QStringLiteral("--name"), WindowNames::Question})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .size());
  }
};

TEST_F(HandOverEndToEndTest, ADocumentHandedOverWhileAQuestionIsOpenOpensOnceItIsAnswered) {
  QString error;
  ASSERT_TRUE(x.startProgram(QStringLiteral(AK_PROGRAM), &error)) << qPrintable(error);
  const QString choice = window(WindowNames::FirstStartChoice);
  ASSERT_FALSE(choice.isEmpty());
  focus(choice);
  x.key({QStringLiteral("Return")});
  const QString main = window(WindowNames::Untitled);
  ASSERT_FALSE(main.isEmpty());

  // A saved letter, and a second document beside it.
  x.click(main, 400, 200);
  x.type(QStringLiteral("lhv"));
  x.key({QStringLiteral("ctrl+s")});
  ASSERT_FALSE(x.waitForWindow(WindowNames::SaveDialog).isEmpty());
  const QString letter = x.home() + QStringLiteral("/Documents/Letter");
  x.type(letter);
  x.key({QStringLiteral("Return")});
  ASSERT_TRUE(x.waitUntilGone(WindowNames::SaveDialog));
  ASSERT_FALSE(window(WindowNames::Letter).isEmpty());
  const QString other = x.home() + QStringLiteral("/Documents/Other.qvdf");
  ASSERT_TRUE(QFile::copy(letter + QStringLiteral(".qvdf"), other));

  // The letter changed, then closed: the save question is open.
  x.click(main, 400, 200);
  x.type(QStringLiteral(" fodv"));
  x.key({QStringLiteral("ctrl+w")});
  const QString question = window(WindowNames::Question);
  ASSERT_FALSE(question.isEmpty());

  QString output;
  EXPECT_EQ(x.runAnotherStart(QStringLiteral(AK_PROGRAM), {other}, 30000, &output), 0)
      << qPrintable(output);
  // Nothing opened inside the question's run: no second question, the letter still in the window.
  QThread::msleep(1000);
  EXPECT_EQ(questionsShown(), 1);
  EXPECT_FALSE(x.windowShown(kOther));
  EXPECT_TRUE(x.windowShown(WindowNames::Letter));

  // Save: the letter is saved and closed, then the handed-over document opens.
  focus(question);
  x.key({QStringLiteral("Return")});
  EXPECT_FALSE(window(kOther).isEmpty());
  EXPECT_EQ(questionsShown(), 0);
  EXPECT_TRUE(x.programRunning());
}

}  // namespace
