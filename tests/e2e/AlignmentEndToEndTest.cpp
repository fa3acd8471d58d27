// The alignment chosen in Preferences, as the built program shows it on a display of its own:
// every paragraph, those typed before and the one typed after, stands where the choice says.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QImage>
#include <QThread>

#include "tests/e2e/WindowNames.h"
#include "tests/e2e/XSessionTest.h"

namespace {

// One band of rows with text in it: where its ink begins and ends across the typing area.
struct Band {
  int left, right;
};

// The bands of text in the typing area of a main-window picture: ink is any clearly dark
// pixel between the guide line and the right edge, below the wrap ruler and above the bottom bar.
QList<Band> textBands(const QImage& picture) {
  QList<Band> bands;
  const int top = picture.height() - 495, bottom = picture.height() - 85;
  const int from = 60, to = picture.width() - 25;
  bool inBand = false;
  Band band{0, 0};
  for (int y = top; y < bottom; ++y) {
    int left = -1, right = -1;
    for (int x = from; x < to; ++x) {
      if (qGray(picture.pixel(x, y)) >= 110) continue;
      if (left < 0) left = x;
      right = x;
    }
    // A row whose ink is no wider than the caret is no text: the caret spans the whole line
    // and would join two paragraphs into one band.
    if (left >= 0 && right - left < 3) left = -1;
    if (left >= 0) {
      if (!inBand) band = {left, right};
      band.left = qMin(band.left, left);
      band.right = qMax(band.right, right);
      inBand = true;
    } else if (inBand) {
      bands << band;
      inBand = false;
    }
  }
  if (inBand) bands << band;
  return bands;
}

const char* sideOf(const Band& band, int width) {
  const int middle = (band.left + band.right) / 2;
  if (band.right < width / 3) return "left";
  if (band.left > 2 * width / 3) return "right";
  if (qAbs(middle - width / 2) < 60) return "centre";
  return "elsewhere";
}

class AlignmentEndToEnd : public XSessionTest {
 protected:
  // The sides of the paragraphs shown, once the picture has as many bands as expected.
  QStringList sidesShown(const QString& window, int paragraphs) {
    QStringList sides;
    QDeadlineTimer deadline(15000);
    do {
      const QImage picture = x.grab(window);
      EXPECT_FALSE(picture.isNull()) << "no picture of the main window";
      if (picture.isNull()) return {};
      const QList<Band> bands = textBands(picture);
      sides.clear();
      for (const Band& band : bands) sides << sideOf(band, picture.width());
      if (bands.size() == paragraphs) return sides;
      QThread::msleep(200);
    } while (!deadline.hasExpired());
    return sides;
  }

  // Preferences from the main window's menu key, a row of the alignment list, then OK.
  void chooseAlignment(const QString& window, int row) {
    x.click(window, 400, 200);
    x.key({QStringLiteral("ctrl+comma")});
    const QString preferences = x.waitForWindow(QStringLiteral("^Preferences"));
    ASSERT_FALSE(preferences.isEmpty()) << qPrintable(x.programLog());
    const QSet<QString> before = x.visibleWindows();
    x.click(preferences, 219 + 141, 146 + 10);
    const QString list = x.waitForNewWindow(before);
    ASSERT_FALSE(list.isEmpty()) << "the alignment list did not open";
    QStringList keys{QStringLiteral("Home")};
    for (int i = 0; i < row; ++i) keys << QStringLiteral("Down");
    keys << QStringLiteral("Return");
    x.key(keys);
    ASSERT_TRUE(x.waitUntilWindowGone(list));
    x.key({QStringLiteral("Return")});  // OK is the default button
    ASSERT_TRUE(x.waitUntilGone(QStringLiteral("^Preferences")));
  }
};

TEST_F(AlignmentEndToEnd, EveryParagraphOldAndNewStandsWhereTheChosenAlignmentSays) {
  QString error;
  ASSERT_TRUE(x.startProgram(QStringLiteral(AK_PROGRAM), &error)) << qPrintable(error);
  const QString choice = x.waitForWindow(WindowNames::FirstStartChoice, 60000);
  ASSERT_FALSE(choice.isEmpty()) << qPrintable(x.programLog());
  x.run(QStringLiteral("xdotool"),
        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), choice});
  x.key({QStringLiteral("Return")});
  const QString window = x.waitForWindow(WindowNames::Untitled, 60000);
  ASSERT_FALSE(window.isEmpty()) << qPrintable(x.programLog());

  x.click(window, 400, 200);
  x.type(QStringLiteral("lhv"));
  x.key({QStringLiteral("Return")});
  x.type(QStringLiteral("hg"));
  EXPECT_EQ(sidesShown(window, 2), (QStringList{"right", "right"})) << "as the program starts";

  struct Case {
    int row;
    const char* side;
  };
  int paragraphs = 2;
  for (const Case& c : {Case{1, "left"}, Case{2, "centre"}, Case{3, "right"}}) {
    SCOPED_TRACE(c.side);
    chooseAlignment(window, c.row);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(sidesShown(window, paragraphs), QStringList(paragraphs, c.side)) << "after OK";
    // A paragraph typed afterwards stands with the others.
    x.click(window, 400, 200);
    x.key({QStringLiteral("ctrl+End"), QStringLiteral("Return")});
    x.type(QStringLiteral("lhv"));
    ++paragraphs;
    EXPECT_EQ(sidesShown(window, paragraphs), QStringList(paragraphs, c.side))
        << "after typing a new paragraph";
  }
}

}  // namespace
