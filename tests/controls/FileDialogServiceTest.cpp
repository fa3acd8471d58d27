// The program's save dialog, a real one offscreen: a name typed without the extension is asked
// about as the file that would really be replaced.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "controls/FileDialogService.h"
#include "storage/desktop/DialogFolders.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(FileDialogServiceTest, ANameTypedWithoutTheExtensionIsAskedAboutAsTheRealFile) {
  QTemporaryDir folder;
  const QString letter = folder.filePath("Letter.qvdf");
  {
    QFile file(letter);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  // The user types "Letter" twice: the first question is answered No, the second Yes.
  QStringList questions;
  int typed = 0;
  QTimer hands;
  QObject::connect(&hands, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      questions << box->text();
      box->button(questions.size() == 1 ? QMessageBox::No : QMessageBox::Yes)->click();
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal);
               dialog && typed == questions.size()) {
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (!name) return;
      name->setText(QStringLiteral("Letter"));
      ++typed;
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }
  });
  hands.start(20);
  QTimer::singleShot(20000, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });

  FileDialogService dialogs;
  const QString chosen =
      dialogs.saveFile(QStringLiteral("Save your Arabic Kalvo Document"), folder.path(),
                       QStringLiteral("Untitled Job.qvdf"),
                       QStringLiteral("Arabic Kalvo Document (*.qvdf)"), QStringLiteral("qvdf"));
  hands.stop();
  ASSERT_EQ(questions.size(), 2);
  for (const QString& q : questions) EXPECT_TRUE(q.contains("Letter.qvdf")) << qPrintable(q);
  EXPECT_EQ(chosen, letter);
}

// A dialog asked for without a folder starts in the documents folder, not where the program was
// started from.
TEST(FileDialogServiceTest, ADialogWithoutAFolderStartsInTheDocumentsFolderNotTheWorkingOne) {
  ScopedWorkingFolder startedIn;
  ASSERT_TRUE(startedIn.entered());
  ASSERT_NE(QDir(DialogFolders::defaultFolder()), QDir(startedIn.path()));

  QStringList shownIn;
  QTimer hands;
  QObject::connect(&hands, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      shownIn << dialog->directory().absolutePath();
      dialog->reject();
    }
  });
  hands.start(20);
  QTimer::singleShot(20000, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  FileDialogService dialogs;
  EXPECT_TRUE(dialogs.openFile(QStringLiteral("Import"), QString(), QStringLiteral("Text (*.txt)"))
                  .isEmpty());
  EXPECT_TRUE(dialogs
                  .saveFile(QStringLiteral("Save your Arabic Kalvo Document"), QString(),
                            QStringLiteral("Untitled Job.qvdf"),
                            QStringLiteral("Arabic Kalvo Document (*.qvdf)"),
                            QStringLiteral("qvdf"))
                  .isEmpty());
  hands.stop();
  const QString expected = QDir(DialogFolders::defaultFolder()).absolutePath();
  EXPECT_EQ(shownIn, (QStringList{expected, expected}));
}

}  // namespace
