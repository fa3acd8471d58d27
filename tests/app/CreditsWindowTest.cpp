/*
 * Tests the credits window's stored picture text, that each opening builds the picture without
 * leaving temporary files, and how it fails without a temporary folder.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <QTest>

#include "app/CreditsWindow.h"
#include "core/Globals.h"
#include "storage/settings/DatabaseGlobal.h"
#include "tests/support/TempFolder.h"

// Reaches StringtoPictureForVun for the empty-input check.
class CreditsWindowProbe {
 public:
  static Picture convert(const QByteArray& bytes) {
    return CreditsWindow::StringtoPictureForVun(bytes);
  }
};

namespace {

TEST(CreditsWindowTest, TheStoredTextIsBase64InLinesOf76SeparatedByTwoCarriageReturns) {
  const QList<QByteArray> lines = CreditsWindow::storedPictureText().split('\r');
  ASSERT_GT(lines.size(), 3);
  // Splitting on CR gives line, empty, line, empty and so on; every line but the last must be 76
  // characters.
  for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
    EXPECT_TRUE(lines[i + 1].isEmpty()) << "line " << i;  // "\r\r" between lines
    if (i + 2 < lines.size()) {
      EXPECT_EQ(lines[i].size(), 76) << "line " << i;
    }
  }
  // Qt's default base64 decoding skips the CRs.
  const QByteArray jpeg = QByteArray::fromBase64(CreditsWindow::storedPictureText());
  EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
  const QImage image = QImage::fromData(jpeg, "JPG");
  EXPECT_EQ(image.size(), QSize(167, 216));
}

TEST(CreditsWindowTest, EachOpeningMakesThePictureAndLeavesNoFileBehind) {
  ScopedTempFolder temp;
  for (int opening = 0; opening < 3; ++opening) {
    QPointer<CreditsWindow> window = CreditsWindow::instance();
    ASSERT_TRUE(window->backdrop());
    EXPECT_EQ(window->backdrop()->size(), QSize(167, 216));
    EXPECT_EQ(window->size(), QSize(167, 216));
    EXPECT_TRUE(temp.entries().isEmpty()) << qPrintable(temp.entries().join(","));
    window->show();
    QTest::mouseClick(window, Qt::LeftButton);  // a click anywhere closes it
    // Runs the deferred delete so the QPointer shows whether the click destroyed the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
  }
  EXPECT_TRUE(CreditsWindowProbe::convert(QByteArray()) == nullptr);  // nothing to write
  EXPECT_TRUE(temp.entries().isEmpty());
}

TEST(CreditsWindowTest, WithoutATemporaryFolderTheWindowOpensEmptyAndTheErrorIsReported) {
  const QString saved = DatabaseGlobal::TempFolder;
  DatabaseGlobal::TempFolder.clear();
  QPointer<CreditsWindow> window = CreditsWindow::instance();
  // Restored at once, so the folder is missing only while the window is built.
  DatabaseGlobal::TempFolder = saved;
  EXPECT_FALSE(window->backdrop());
  EXPECT_TRUE(Globals::LastExceptionReport().contains("Data Engine-018"));
  // Deleted by hand, as this test never shows or closes the window.
  delete window.data();
}

}  // namespace
