// The main window's document through failures, in a real run: a failed open, a damaged document
// at launch, a save that cannot write and a read-only document leave the user's work in the
// window, savable, with the title and modified mark telling the truth on every way in.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "storage/preferences/PreferenceStartup.h"
#include "storage/settings/DatabaseGlobal.h"
#include "tests/app/LiveRunFixture.h"
#include "tests/storage/DatabaseFixture.h"
#include "tests/support/Unprivileged.h"

namespace {

QString notOpened(const QString& name) {
  return QStringLiteral("The document \"%1\" could not be opened.").arg(name);
}

// The text a document file holds.
QString storedText(const QString& file) {
  return DatabaseFiles::firstValue(file, "DocumentSettings", "DocText").value_or(QString());
}

class DocumentWindow : public LiveRunFixture {
 protected:
  QString damagedDocument() {
    const QString file = document("Damaged.qvdf");
    DatabaseFiles::writeBytes(file, QByteArray(8192, '\x41'));
    return file;
  }
  void expectFileCommands(bool save, bool saveAs) {
    CommandRouter::instance().updateMenus();
    EXPECT_EQ(item("FileSave").enabled(), save);
    EXPECT_EQ(item("FileSaveAs").enabled(), saveAs);
  }
};

TEST_F(DocumentWindow, AFailedOpenLeavesTheDocumentInTheWindowSavableAndAskedAboutAtQuit) {
  const QString damaged = damagedDocument();
  // An untitled document with changes: the document every start-up gives.
  type(QStringLiteral("نص لم يحفظ"));
  messages->queueAnswer(kDontSave);
  dialogs->queueAnswer(damaged);
  run("FileOpen");
  EXPECT_EQ(messages->texts(),
            (QStringList{kCloseFirst, kSaveQuestion, notOpened("Damaged.qvdf")}));
  EXPECT_EQ(dialogs->asked.size(), 1);  // no second open dialog
  EXPECT_EQ(area()->Text(), QStringLiteral("نص لم يحفظ"));
  EXPECT_TRUE(DocumentModule::JobOpened);
  EXPECT_TRUE(DocumentModule::JobNotSaved);
  EXPECT_EQ(shownTitle(), QStringLiteral("Untitled Arabic Text*"));
  expectFileCommands(true, false);

  // Saved through the quit question, under the name the dialog gives.
  messages->recorded.clear();
  messages->queueAnswer(kSave);
  dialogs->queueAnswer(document("Kept.qvdf"));
  EXPECT_TRUE(app->requestQuit());
  EXPECT_EQ(messages->texts(), QStringList{kSaveQuestion});
  EXPECT_EQ(storedText(document("Kept.qvdf")), QStringLiteral("نص لم يحفظ"));
}

TEST_F(DocumentWindow, AFailedOpenOverASavedDocumentKeepsItsFileForSaveAndSaveAs) {
  const QString letter = savedDocument("Letter.qvdf", QStringLiteral("أول"));
  type(QStringLiteral(" ثان"));
  messages->recorded.clear();
  messages->queueAnswer(kDontSave);
  dialogs->queueAnswer(damagedDocument());
  run("FileOpen");
  EXPECT_EQ(messages->texts().last(), notOpened("Damaged.qvdf"));
  EXPECT_EQ(window->Title(), QStringLiteral("Letter.qvdf"));
  EXPECT_EQ(shownTitle(), QStringLiteral("Letter.qvdf*"));
  EXPECT_EQ(DatabaseGlobal::ItemDatabaseFileoriginal, letter);
  expectFileCommands(true, true);

  run("FileSave");
  EXPECT_EQ(storedText(letter), QStringLiteral("أول ثان"));
  EXPECT_EQ(shownTitle(), QStringLiteral("Letter.qvdf"));
  type(QStringLiteral("!"));
  dialogs->queueAnswer(document("Copy.qvdf"));
  run("FileSaveAs");
  EXPECT_EQ(storedText(document("Copy.qvdf")), QStringLiteral("أول ثان!"));
  EXPECT_EQ(shownTitle(), QStringLiteral("Copy.qvdf"));
  EXPECT_TRUE(app->requestQuit());  // nothing left to ask about
}

TEST_F(DocumentWindow, ADamagedDocumentAtLaunchLeavesTheProgramWithItsEmptyDocument) {
  const QString damaged = damagedDocument();
  endRun();
  startRun({damaged});
  EXPECT_EQ(startUpTexts(), QStringList{notOpened("Damaged.qvdf")});
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(Globals::QuitRequired);
  EXPECT_TRUE(DocumentModule::JobOpened);
  EXPECT_TRUE(DocumentModule::TemporaryDocument);
  EXPECT_EQ(shownTitle(), QStringLiteral("Untitled Arabic Text"));
  type(QStringLiteral("ب"));
  EXPECT_EQ(shownTitle(), QStringLiteral("Untitled Arabic Text*"));
}

// However a document comes into the window, it comes unchanged: no modified mark, no question at
// close, and Reset is offered. Only a change of its own marks it.
TEST_F(DocumentWindow, EveryWayInGivesAnUnchangedDocument) {
  const QString letter = savedDocument("Letter.qvdf", QStringLiteral("نص"));
  auto expectUnchanged = [&](const char* way, const QString& title) {
    SCOPED_TRACE(way);
    ASSERT_TRUE(window);
    EXPECT_FALSE(DocumentModule::JobNotSaved);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(shownTitle(), title);
    messages->recorded.clear();
    shell->resetWindows.clear();
    PreferenceModule::ResetPreferences();
    EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
    EXPECT_EQ(shell->resetWindows.size(), 1);
  };
  run("FileNew");
  expectUnchanged("New", QStringLiteral("Untitled Arabic Text"));
  dialogs->queueAnswer(letter);
  run("FileOpen");
  expectUnchanged("the Open command", QStringLiteral("Letter.qvdf"));
  run("FileNew");
  app->Event_OpenDocument(letter);    // the desktop's hand-over, and a second launch's
  QCoreApplication::processEvents();  // which opens from the event loop
  expectUnchanged("handed over", QStringLiteral("Letter.qvdf"));
  endRun();
  startRun({letter});
  expectUnchanged("the command line", QStringLiteral("Letter.qvdf"));
  endRun();
  startRun();
  expectUnchanged("start-up", QStringLiteral("Untitled Arabic Text"));

  type(QStringLiteral("ت"));
  EXPECT_TRUE(DocumentModule::JobNotSaved);
  EXPECT_EQ(shownTitle(), QStringLiteral("Untitled Arabic Text*"));
}

TEST_F(DocumentWindow, ASaveThatFailsInTheQuitQuestionSaysWhyAndAsksAgain) {
  savedDocument("Letter.qvdf", QStringLiteral("أول"));
  type(QStringLiteral(" ثان"));
  ASSERT_TRUE(QFile::remove(DatabaseGlobal::ItemDatabaseFile));  // the working copy is gone
  messages->recorded.clear();
  messages->queueAnswer(kSave);
  messages->queueAnswer(kCancel);
  EXPECT_FALSE(app->requestQuit());
  EXPECT_EQ(messages->texts(),
            (QStringList{saveQuestion("Letter.qvdf"), "The document could not be saved",
                         saveQuestion("Letter.qvdf")}));
  EXPECT_TRUE(messages->recorded[1].explanation.contains("is missing"));
  EXPECT_TRUE(DocumentModule::JobNotSaved);
  ASSERT_TRUE(window);

  messages->queueAnswer(kDontSave);
  EXPECT_TRUE(app->requestQuit());
}

TEST_F(DocumentWindow, AReadOnlyDocumentOpensAndSavingItOffersSaveAs) {
  AK_RUN_AS_UNPRIVILEGED_USER();
  const QString letter = savedDocument("Letter.qvdf", QStringLiteral("نص"));
  const QString elsewhere = home.filePath("Elsewhere");
  QDir().mkpath(elsewhere);
  const auto folderMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  struct Case {
    const char* what;
    QString path;
    QFileDevice::Permissions readOnly, restored;
  };
  const Case cases[] = {
      {"read-only file", letter, QFileDevice::ReadOwner | QFileDevice::ReadGroup,
       QFileDevice::ReadOwner | QFileDevice::WriteOwner},
      {"read-only folder", documents(), QFileDevice::ReadOwner | QFileDevice::ExeOwner, folderMode},
  };
  int copies = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(QFile::setPermissions(c.path, c.readOnly));
    messages->recorded.clear();
    dialogs->queueAnswer(letter);
    run("FileOpen");
    EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
    EXPECT_EQ(area()->Text(), QStringLiteral("نص"));
    EXPECT_EQ(shownTitle(), QStringLiteral("Letter.qvdf"));
    EXPECT_TRUE(QFileInfo(DatabaseGlobal::ItemDatabaseFile).isWritable());
    const QByteArray before = DatabaseFiles::bytes(letter);

    // Save says why it cannot and offers Save As; Cancel keeps everything as it is.
    type(QStringLiteral(" زيادة"));
    const QString readOnly = QStringLiteral("The document \"Letter.qvdf\" is read-only.");
    messages->queueAnswer(1);
    run("FileSave");
    EXPECT_EQ(messages->texts(), QStringList{readOnly});
    EXPECT_TRUE(DocumentModule::JobNotSaved);
    EXPECT_EQ(shownTitle(), QStringLiteral("Letter.qvdf*"));

    // At quit the same offer; turned down, the question comes back.
    messages->recorded.clear();
    for (int answer : {int(kSave), 1, int(kCancel)}) messages->queueAnswer(answer);
    EXPECT_FALSE(app->requestQuit());
    EXPECT_EQ(messages->texts(),
              (QStringList{saveQuestion("Letter.qvdf"), readOnly, saveQuestion("Letter.qvdf")}));

    // Taken, the document is saved elsewhere and the quit goes on.
    const QString copy = QDir(elsewhere).filePath(QStringLiteral("Copy%1.qvdf").arg(++copies));
    for (int answer : {int(kSave), 0}) messages->queueAnswer(answer);
    dialogs->queueAnswer(copy);
    EXPECT_TRUE(app->requestQuit());
    EXPECT_EQ(storedText(copy), QStringLiteral("نص زيادة"));
    EXPECT_EQ(DatabaseFiles::bytes(letter), before);

    ASSERT_TRUE(QFile::setPermissions(c.path, c.restored));
    endRun();
    startRun();
  }
}

// Each open that fails names what stopped it, once, as this user meets it: a file this user may
// not read, one that is gone, one that is damaged, one whose pages were altered. The saved
// document stays in the window, and saves.
TEST_F(DocumentWindow, AFailedOpenNamesWhatStoppedIt) {
  AK_RUN_AS_UNPRIVILEGED_USER();
  const QString letter = savedDocument("Letter.qvdf", QStringLiteral("نص"));
  const QString closed = document("Closed.qvdf");
  ASSERT_TRUE(QFile::copy(letter, closed));
  ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::WriteOwner));
  const QString altered = document("Altered.qvdf");
  ASSERT_TRUE(QFile::copy(letter, altered));
  QByteArray bytes = DatabaseFiles::bytes(altered);
  bytes.chop(300);  // inside its last page
  DatabaseFiles::writeBytes(altered, bytes);
  const struct {
    QString file, message, explanation;
  } cases[] = {
      {closed, notOpened("Closed.qvdf"),
       QStringLiteral("It cannot be read; you may not have permission to read it.")},
      {document("Gone.qvdf"), notOpened("Gone.qvdf"), QStringLiteral("The file cannot be found.")},
      {damagedDocument(), notOpened("Damaged.qvdf"),
       QStringLiteral("It is damaged, or it is not an Arabic Kalvo document.")},
      {altered, QString::fromLatin1(DatabaseGlobal::RefusedDocumentMessage), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qPrintable(c.file));
    const QByteArray before = DatabaseFiles::bytes(c.file);
    messages->recorded.clear();
    dialogs->queueAnswer(c.file);
    run("FileOpen");
    ASSERT_EQ(messages->recorded.size(), 1) << qPrintable(messages->texts().join(" | "));
    EXPECT_EQ(messages->recorded[0].message, c.message);
    EXPECT_EQ(messages->recorded[0].explanation, c.explanation);
    EXPECT_EQ(DatabaseFiles::bytes(c.file), before);
    EXPECT_EQ(area()->Text(), QStringLiteral("نص"));
    EXPECT_EQ(shownTitle(), QStringLiteral("Letter.qvdf"));
  }
  type(QStringLiteral(" آخر"));
  messages->recorded.clear();
  run("FileSave");
  EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
  EXPECT_EQ(storedText(letter), QStringLiteral("نص آخر"));
}

}  // namespace
