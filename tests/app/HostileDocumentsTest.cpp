// Crafted documents opened in a real run, the way an outsider's file reaches the program: from
// the window's Open dialog, handed over as the command line and a second launch hand it over, and
// as the preferences file at start-up. Each is refused with its one message, the window and its
// document stay as they were, and the program runs on.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QPointer>
#include <QTest>

#include "storage/settings/DatabaseGlobal.h"
#include "tests/app/LiveRunFixture.h"
#include "tests/support/CraftedDatabase.h"
#include "tests/support/CraftedPages.h"

namespace {

const QString kRefused = QString::fromLatin1(DatabaseGlobal::RefusedDocumentMessage);

// Everything of the open document that a refused file must leave alone.
struct DocumentState {
  QString title, text, proxyFile;
  bool modifiedMark, opened, notSaved, temporary;
  QString workingCopy, original;
  QMap<QString, QByteArray> temporaryFiles;  // name and digest of each file there
  bool operator==(const DocumentState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DocumentState& s) {
  out << qPrintable(s.title) << " | " << qPrintable(s.text) << " | " << qPrintable(s.workingCopy)
      << " | " << s.temporaryFiles.size() << " temporary files";
  return out;
}

class HostileDocumentsTest : public LiveRunFixture {
 protected:
  DocumentState state() const {
    DocumentState s{window->Title(),
                    area()->Text(),
                    window->windowFilePath(),
                    window->isWindowModified(),
                    DocumentModule::JobOpened,
                    DocumentModule::JobNotSaved,
                    DocumentModule::TemporaryDocument,
                    DatabaseGlobal::ItemDatabaseFile,
                    DatabaseGlobal::ItemDatabaseFileoriginal,
                    {}};
    const QDir temp(DatabaseGlobal::TempFolder);
    for (const QString& name : temp.entryList(QDir::Files))
      s.temporaryFiles[name] =
          QCryptographicHash::hash(bytesOf(temp.filePath(name)), QCryptographicHash::Sha256);
    return s;
  }

  // A copy of letter made into the crafted case, in the documents folder; empty when it could
  // not be made (the failure says why).
  QString craftedCopy(const QString& letter, const CraftedPages::Case& c) {
    const QString file = document(QStringLiteral("Crafted.qvdf"));
    QFile::remove(file);
    if (!QFile::copy(letter, file)) {
      ADD_FAILURE() << "no copy of " << qPrintable(letter);
      return {};
    }
    const QString craftError = c.craft(file, "Preferences", "DocumentSettings");
    if (!craftError.isEmpty()) {
      ADD_FAILURE() << qPrintable(craftError);
      return {};
    }
    return file;
  }

  // The refused file from the Open dialog: one message, and the document as it was.
  void expectTheOpenDialogRefuses(const QString& file) {
    const DocumentState saved = state();
    messages->recorded.clear();
    dialogs->queueAnswer(file);
    run("FileOpen");
    EXPECT_EQ(messages->texts(), QStringList{kRefused});
    EXPECT_EQ(state(), saved);
  }

  // The refused file handed over, as the command line and a second launch do, with unsaved work
  // (" ثم" typed): the work is still there and unsaved, and then saves where it belongs.
  void expectAHandOverWithUnsavedWorkRefuses(const QString& file) {
    area()->insertPlainText(QStringLiteral(" ثم"));
    ASSERT_TRUE(DocumentModule::JobNotSaved);
    const DocumentState unsaved = state();
    messages->recorded.clear();
    messages->queueAnswer(kDontSave);
    app->Event_OpenDocument(file);
    QCoreApplication::processEvents();  // a hand-over opens from the event loop
    ASSERT_EQ(messages->recorded.size(), 2);
    EXPECT_EQ(messages->texts().last(), kRefused);
    EXPECT_EQ(state(), unsaved);
    messages->recorded.clear();
    run("FileSave");
    EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
    EXPECT_FALSE(DocumentModule::JobNotSaved);
  }
};

// The four crafted files that brought the program down, each made as an outsider makes it.
struct Crafted {
  const char* what;
  QString statements;
  QString schemaRow;  // a create statement written over DocumentSettings' schema row, if any
};

std::vector<Crafted> craftedDocuments() {
  const QString view =
      "CREATE TABLE Preferences (DicData Varchar); CREATE VIEW DocumentSettings(rowid, DicData, "
      "DefaultItem, ThumbNail, JobName, DocText, VersionInfo, ProtectedItem, Password) AS ";
  return {
      {"a create-as-select schema row", CraftedDatabase::documentTables(),
       "CREATE TABLE DocumentSettings AS SELECT 1"},
      {"a view over an endless recursion",
       view + "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
              "SELECT x, 'AAAAAA==', 0, 0, 'j', 't', 0, 0, '' FROM c WHERE x = 0",
       {}},
      {"a view that grows without bound",
       view + "WITH RECURSIVE c(x) AS (SELECT randomblob(64) UNION SELECT randomblob(64) FROM c) "
              "SELECT count(*), 'AAAAAA==', 0, 0, 'j', 't', 0, 0, '' FROM c",
       {}},
      {"a view of a text of 999,999,999 characters",
       view + "SELECT 1, 'AAAAAA==', 0, 0, 'j', printf('%.*c', 999999999, 'x'), 0, 0, ''",
       {}},
  };
}

TEST_F(HostileDocumentsTest, EachCraftedDocumentIsRefusedAndTheWindowStaysAsItWas) {
  // A saved document, then unsaved work on it.
  area()->insertPlainText(QStringLiteral("رسالة"));
  const QString letter = document("Letter.qvdf");
  dialogs->queueAnswer(letter);
  run("FileSave");
  ASSERT_FALSE(DocumentModule::TemporaryDocument);

  for (const Crafted& c : craftedDocuments()) {
    SCOPED_TRACE(c.what);
    const QString file = document(QStringLiteral("Crafted.qvdf"));
    ASSERT_EQ(CraftedDatabase::make(file, c.statements), QString());
    if (!c.schemaRow.isEmpty()) {
      ASSERT_EQ(CraftedDatabase::rewriteSchema(file, "DocumentSettings", c.schemaRow), QString());
    }

    // From the Open dialog, with the document saved.
    expectTheOpenDialogRefuses(file);
    expectAHandOverWithUnsavedWorkRefuses(file);
  }
  dialogs->queueAnswer(letter);
  run("FileOpen");
  EXPECT_EQ(area()->Text(), QStringLiteral("رسالة ثم ثم ثم ثم"));
}

// Files whose first page claims other pages, or whose tables lie in pages not their own, on every
// path into a running program, one row for each class.
TEST_F(HostileDocumentsTest, EachClassOfCraftedPagesIsRefusedOnEveryPathAndTheRunGoesOn) {
  const QString letter = savedDocument("Letter.qvdf", QStringLiteral("رسالة"));
  QString typed = QStringLiteral("رسالة");
  for (const CraftedPages::Case& c : CraftedPages::cases()) {
    SCOPED_TRACE(qPrintable(c.what));
    const QString file = craftedCopy(letter, c);
    ASSERT_FALSE(file.isEmpty());

    expectTheOpenDialogRefuses(file);

    // From a second launch, handed over to this running instance.
    const DocumentState saved = state();
    messages->recorded.clear();
    launchWith(file);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages->recorded.isEmpty(); }, 10000));
    EXPECT_EQ(messages->texts(), QStringList{kRefused});
    EXPECT_EQ(state(), saved);

    expectAHandOverWithUnsavedWorkRefuses(file);
    typed += QStringLiteral(" ثم");
  }
  dialogs->queueAnswer(letter);
  run("FileOpen");
  EXPECT_EQ(area()->Text(), typed);
}

// The same classes on the command line of a new run: start-up says so once and gives the empty
// document.
TEST_F(HostileDocumentsTest, EachClassOfCraftedPagesOnTheCommandLineLeavesTheEmptyDocument) {
  const QString letter = savedDocument("Letter.qvdf", QStringLiteral("رسالة"));
  for (const CraftedPages::Case& c : CraftedPages::cases()) {
    SCOPED_TRACE(qPrintable(c.what));
    const QString file = craftedCopy(letter, c);
    ASSERT_FALSE(file.isEmpty());
    endRun();
    resetRun();
    startRun({file});
    EXPECT_EQ(startUpTexts(), QStringList{kRefused});
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Title(), QStringLiteral("Untitled Arabic Text*"));
    EXPECT_EQ(area()->Text(), QString());
    EXPECT_TRUE(DocumentModule::TemporaryDocument);
  }
}

// The same classes as the preferences file: start-up says so once, runs on the default settings
// with its window, and leaves the file as it is.
TEST_F(HostileDocumentsTest, EachClassOfCraftedPagesAsThePreferencesFileIsRefusedAtStartUp) {
  const QString preferences = DatabaseGlobal::LocalDatabaseFile;
  endRun();
  const QString pristine = home.filePath("pristine.ispf");
  ASSERT_TRUE(QFile::copy(preferences, pristine));
  for (const CraftedPages::Case& c : CraftedPages::cases()) {
    SCOPED_TRACE(qPrintable(c.what));
    QFile::remove(preferences);
    ASSERT_TRUE(QFile::copy(pristine, preferences));
    ASSERT_EQ(c.craft(preferences, "LocalSettings", "AdminSettings"), QString());
    const QByteArray before = bytesOf(preferences);

    startRun();
    EXPECT_EQ(startUpTexts(),
              QStringList{QString::fromLatin1(DatabaseGlobal::RefusedPreferencesMessage)});
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(DatabaseGlobal::DeletePrefsonQuit);
    // The run goes on: a document saves and opens again.
    const QString saved = savedDocument("Saved.qvdf", QStringLiteral("نص"));
    dialogs->queueAnswer(saved);
    run("FileOpen");
    EXPECT_EQ(area()->Text(), QStringLiteral("نص"));
    endRun();
    EXPECT_EQ(bytesOf(preferences), before);
    QFile::remove(saved);
    resetRun();
  }
  startRun();
}

}  // namespace
