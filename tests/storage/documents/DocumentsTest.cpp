// Documents in a home of their own: new, save, save as and open, through real encrypted files, a
// fake main window and scripted dialogs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>

#include "core/SettingValue.h"
#include "storage/database/PageCipher.h"
#include "storage/desktop/DialogFolders.h"
#include "storage/documents/DocumentDatabase.h"
#include "storage/documents/DocumentReadBack.h"
#include "storage/import/ImportModule.h"
#include "storage/settings/DatabaseFileRead.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/JobGlobals.h"
#include "tests/storage/DocumentFixture.h"
#include "tests/support/CraftedDatabase.h"
#include "tests/support/CraftedPages.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace DocumentModule;
using DocumentsTest = DocumentFixture;

const QString kArabic = QStringLiteral("مرحبا بالعالم\nسطر ثان");

TEST_F(DocumentsTest, ANewDocumentIsUntitledTemporaryAndUsesTheStoredDefaults) {
  const SettingsDict defaults = *JobGlobals::Preferences;
  JobGlobals::Preferences->set("WrapPosition", int32_t(999));  // an unsaved change of the defaults
  SafeForQuit = true;  // left over from a quit that was given up

  CreateEmptyDocument();
  EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
  EXPECT_EQ(view->title, QStringLiteral("Untitled Arabic Text*"));
  EXPECT_TRUE(TemporaryDocument);
  EXPECT_TRUE(JobOpened);
  EXPECT_FALSE(JobNotSaved);
  EXPECT_FALSE(SafeForQuit);
  EXPECT_TRUE(view->visible);
  EXPECT_TRUE(view->proxyFile.isEmpty());
  EXPECT_EQ(view->calls, (QStringList{"Hide", "UpdateDisplay", "Show"}));
  EXPECT_EQ(shell->noticeCloses, 1);
  EXPECT_EQ(*JobGlobals::Preferences, defaults);
  const QFileInfo working(DatabaseGlobal::ItemDatabaseFile);
  EXPECT_EQ(working.absolutePath(), DatabaseGlobal::TempFolder);
  EXPECT_TRUE(
      QRegularExpression("^Arabic[1-9][0-9]{6}\\.isdd$").match(working.fileName()).hasMatch());
  EXPECT_TRUE(working.isFile());
}

TEST_F(DocumentsTest, NewSaveAndReopenBringBackTextTitleFlagsAndTheDocumentsSettings) {
  CreateEmptyDocument();
  view->SetText(kArabic);
  JobNotSaved = true;
  JobGlobals::Preferences->set("GuidePosition", int32_t(300));
  JobGlobals::Preferences->set("WrapPosition", int32_t(12));

  dialogs->queueAnswer(document("Letter"));  // the user leaves the extension out
  ASSERT_TRUE(CopyJobtoNewLocation());
  ASSERT_TRUE(SaveJob());
  SetMainWindowTitle();
  ASSERT_EQ(dialogs->asked.size(), 1);
  EXPECT_EQ(dialogs->asked[0].title, QStringLiteral("Save your Arabic Kalvo Document"));
  EXPECT_EQ(dialogs->asked[0].suggestedName, QStringLiteral("Untitled Job.qvdf"));
  const QString saved = document("Letter.qvdf");
  EXPECT_TRUE(QFileInfo(saved).isFile());
  EXPECT_FALSE(TemporaryDocument);
  EXPECT_FALSE(JobNotSaved);
  EXPECT_EQ(DatabaseGlobal::ItemDatabaseFileoriginal, saved);
  EXPECT_EQ(DatabaseGlobal::ItemDatabaseFile, DatabaseGlobal::TempFolder + "/Letter.qvdf");
  EXPECT_EQ(view->title, QStringLiteral("Letter.qvdf"));
  EXPECT_EQ(view->proxyFile, saved);
  EXPECT_FALSE(bytesOf(saved).contains(kArabic.toUtf8()));  // the text is stored encrypted

  // Another document in between, then the saved one again.
  CreateEmptyDocument();
  view->SetText(QStringLiteral("something else"));
  JobNotSaved = false;
  view->calls.clear();
  view->wrapPositions.clear();
  ASSERT_TRUE(DoOpeningJobfromFinder(saved));
  EXPECT_EQ(view->text, kArabic);
  EXPECT_EQ(view->title, QStringLiteral("Letter.qvdf"));
  EXPECT_EQ(view->proxyFile, saved);
  EXPECT_FALSE(TemporaryDocument);
  EXPECT_TRUE(JobOpened);
  EXPECT_EQ(view->wrapPositions, (QList<int32_t>{48, 300}));  // at least 48, then the guide
  EXPECT_EQ(view->calls, (QStringList{"UpdateDisplay", "ResetUndoEngine", "Show"}));
  EXPECT_EQ(SettingConvert::toInt32(JobGlobals::Preferences->value("GuidePosition")), 300);
  EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
}

TEST_F(DocumentsTest, ADocumentSavedWithoutAGuidePositionReopensWithItsWrapAtTheStart) {
  CreateEmptyDocument();  // the stored defaults hold no guide position
  ASSERT_FALSE(JobGlobals::Preferences->hasKey("GuidePosition"));
  view->SetText(kArabic);
  dialogs->queueAnswer(document("Plain"));
  ASSERT_TRUE(CopyJobtoNewLocation());
  ASSERT_TRUE(SaveJob());

  view->wrapPositions.clear();
  ASSERT_TRUE(DoOpeningJobfromFinder(document("Plain.qvdf")));
  EXPECT_EQ(view->wrapPositions, (QList<int32_t>{48}));  // never pulled to the ruler's edge
  EXPECT_EQ(view->text, kArabic);
}

// The folder the program was started from is no folder the user chose: a new document's save
// dialog and the import dialog start in the documents folder, then in the folder last chosen
// in them while it exists.
TEST_F(DocumentsTest, SaveAndImportDialogsStartInTheDocumentsFolderOrTheLastOneNeverTheWorkingOne) {
  struct Target final : ImportModule::TextTarget {
    QString text;
    void setText(const QString& t) override { text = t; }
  } target;
  QTemporaryDir chosen;
  ScopedWorkingFolder startedIn;
  ASSERT_TRUE(startedIn.entered());
  const QString standard = DialogFolders::defaultFolder();
  ASSERT_TRUE(QFileInfo(standard).isAbsolute());
  ASSERT_NE(QDir(standard), QDir(startedIn.path()));

  auto saveDialogStart = [&] {
    CreateEmptyDocument();
    dialogs->queueAnswer(QString());
    EXPECT_FALSE(CopyJobtoNewLocation());
    const RecordedDialog asked = dialogs->asked.last();
    EXPECT_EQ(asked.title, QStringLiteral("Save your Arabic Kalvo Document"));
    EXPECT_EQ(asked.suggestedName, QStringLiteral("Untitled Job.qvdf"));
    return asked.startFolder;
  };
  auto importDialogStart = [&] {
    dialogs->queueAnswer(QString());
    EXPECT_FALSE(ImportModule::ImportText(target));
    return dialogs->asked.last().startFolder;
  };

  EXPECT_EQ(saveDialogStart(), standard);
  EXPECT_EQ(importDialogStart(), standard);

  // A file chosen elsewhere: both dialogs start there next time.
  dialogs->queueAnswer(QDir(chosen.path()).filePath("First.qvdf"));
  ASSERT_TRUE(CopyJobtoNewLocation());
  ASSERT_TRUE(SaveJob());
  const QString letter = QDir(chosen.path()).filePath("letter.txt");
  {
    QFile file(letter);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("نص").toUtf8());
  }
  dialogs->queueAnswer(letter);
  ASSERT_TRUE(ImportModule::ImportText(target));
  EXPECT_EQ(saveDialogStart(), chosen.path());
  EXPECT_EQ(importDialogStart(), chosen.path());

  // A folder that has gone since: the documents folder again.
  ASSERT_TRUE(chosen.remove());
  EXPECT_EQ(saveDialogStart(), standard);
  EXPECT_EQ(importDialogStart(), standard);
}

TEST_F(DocumentsTest, SaveAsAttachesTheDocumentToTheNewFileAndLeavesTheOldOneIntact) {
  const QString letter = newSavedDocument("Letter.qvdf", kArabic);
  const QByteArray before = bytesOf(letter);
  ASSERT_TRUE(DoOpeningJobfromFinder(letter));

  dialogs->queueAnswer(document("Copy.QVDF"));  // the extension in any letter case
  ASSERT_TRUE(CopyJobtoNewLocation());
  view->SetText(QStringLiteral("changed after save as"));
  ASSERT_TRUE(SaveJob());
  const RecordedDialog& asked = dialogs->asked.last();
  EXPECT_EQ(asked.title, QStringLiteral("Save as your Arabic Kalvo Documen"));
  EXPECT_EQ(asked.startFolder, documents());
  EXPECT_EQ(asked.suggestedName, QStringLiteral("Letter.qvdf"));

  EXPECT_EQ(bytesOf(letter), before);
  EXPECT_EQ(DatabaseGlobal::ItemDatabaseFileoriginal, document("Copy.QVDF"));
  EXPECT_EQ(PreferenceProperties::DisplayJobName, QStringLiteral("Copy.QVDF"));
  ASSERT_TRUE(DoOpeningJobfromFinder(document("Copy.QVDF")));
  EXPECT_EQ(view->text, QStringLiteral("changed after save as"));
  ASSERT_TRUE(DoOpeningJobfromFinder(letter));
  EXPECT_EQ(view->text, kArabic);
}

TEST_F(DocumentsTest, AFailedReplaceKeepsTheUsersFileAndTheDocumentChanged) {
  const QString letter = newSavedDocument("Letter.qvdf", kArabic);
  ASSERT_TRUE(DoOpeningJobfromFinder(letter));
  view->SetText(QStringLiteral("unsaved edit"));
  JobNotSaved = true;

  // The folder moves away and a plain file takes its name: the rename into it must fail.
  const QString moved = home.filePath("Moved");
  ASSERT_TRUE(QDir().rename(documents(), moved));
  QFile blocker(documents());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QByteArray before = bytesOf(moved + "/Letter.qvdf");

  EXPECT_FALSE(SaveJob());
  EXPECT_EQ(LastSaveFailure, SaveFailure::UsersFile);
  EXPECT_TRUE(JobNotSaved);
  EXPECT_EQ(bytesOf(moved + "/Letter.qvdf"), before);
  ASSERT_EQ(messages->recorded.size(), 1);
  EXPECT_EQ(messages->recorded[0].message, QStringLiteral("The document could not be saved"));
  EXPECT_EQ(messages->recorded[0].explanation,
            QStringLiteral("Your Arabic Kalvo Document folder is not Accessible. Your changes are "
                           "still in the window."));

  // Save As into the same place fails the same way and keeps the document where it was.
  dialogs->queueAnswer(document("Other.qvdf"));
  EXPECT_FALSE(CopyJobtoNewLocation());
  EXPECT_EQ(DatabaseGlobal::ItemDatabaseFileoriginal, letter);
  EXPECT_TRUE(JobNotSaved);
}

TEST_F(DocumentsTest, AnExistingChosenFileStaysUntilItsReplacementIsComplete) {
  const QString other = newSavedDocument("Other.qvdf", QStringLiteral("other text"));
  const QByteArray before = bytesOf(other);
  CreateEmptyDocument();
  QFile::remove(DatabaseGlobal::ItemDatabaseFile);  // nothing to copy from
  dialogs->queueAnswer(other);
  EXPECT_FALSE(CopyJobtoNewLocation());
  EXPECT_EQ(bytesOf(other), before);
  EXPECT_TRUE(TemporaryDocument);
}

TEST_F(DocumentsTest, OpeningAnEmptyDocumentAfterOneWithTextEmptiesTheTypingArea) {
  const QString withText = newSavedDocument("Full.qvdf", kArabic);
  const QString empty = newSavedDocument("Empty.qvdf", QString());
  ASSERT_TRUE(DoOpeningJobfromFinder(withText));
  ASSERT_EQ(view->text, kArabic);
  ASSERT_TRUE(DoOpeningJobfromFinder(empty));
  EXPECT_EQ(view->text, QString());
}

TEST_F(DocumentsTest, OpeningTheWorkingCopyItselfKeepsIt) {
  const QString letter = newSavedDocument("Letter.qvdf", kArabic);
  const QString working = DatabaseGlobal::ItemDatabaseFile;
  ASSERT_EQ(QFileInfo(working).fileName(), QStringLiteral("Letter.qvdf"));
  ASSERT_TRUE(DoOpeningJobfromFinder(working));
  EXPECT_TRUE(QFileInfo(working).isFile());
  EXPECT_EQ(view->text, kArabic);
  EXPECT_EQ(DatabaseGlobal::ItemDatabaseFile, working);
}

TEST_F(DocumentsTest, UnsavedChangesAreSettledWithOneQuestion) {
  const QString letter = newSavedDocument("Letter.qvdf", kArabic);
  CreateEmptyDocument();
  view->SetText(QStringLiteral("draft"));

  const struct {
    bool cancelled;
    bool opened;
  } answers[] = {{true, false}, {false, true}};
  for (const auto& a : answers) {
    JobNotSaved = true;
    JobFileClickedinFinder = true;
    JobFileClickedinFinderFolderItem = letter;
    view->closingQuestions = 0;
    view->onClosing = [&] { return a.cancelled; };  // "Don't Save" leaves JobNotSaved set
    EXPECT_EQ(DoOpeningJobfromFinder(letter), a.opened);
    EXPECT_EQ(view->closingQuestions, 1);
    EXPECT_EQ(view->text, a.opened ? kArabic : QStringLiteral("draft"));
    EXPECT_EQ(JobFileClickedinFinderFolderItem.isEmpty(), a.opened);
  }
}

TEST_F(DocumentsTest, TheSuggestedNameTakesTheJobNumberWithoutPathSeparators) {
  CreateEmptyDocument();
  const struct {
    const char* jobNumber;
    const char* suggested;
  } table[] = {
      {"", "Untitled Job.qvdf"},
      {"A12", "A12 Untitled Job.qvdf"},
      {"../../etc/A12", "....etcA12 Untitled Job.qvdf"},
  };
  for (const auto& row : table) {
    JobGlobals::Preferences->set("JobNumberField", row.jobNumber);
    EXPECT_FALSE(SelectJobSaveLocation());  // cancelled
    EXPECT_TRUE(JobDestinationFile.isEmpty());
    EXPECT_EQ(dialogs->asked.last().suggestedName, QString::fromUtf8(row.suggested));
  }
  EXPECT_EQ(GetFileExtension("qvdf"), QStringLiteral(".qvdf"));
}

TEST_F(DocumentsTest, ACancelledQuitAsksAgainAtTheNextClose) {
  SafeForQuit = true;
  QuitCancelled();
  EXPECT_FALSE(SafeForQuit);
}

}  // namespace

namespace {

TEST_F(DocumentsTest, AFailedSettingsWriteFailsTheSaveAndLeavesTheUsersFileAlone) {
  const QString letter = newSavedDocument("Letter.qvdf", kArabic);
  ASSERT_TRUE(DoOpeningJobfromFinder(letter));
  const QByteArray before = bytesOf(letter);

  // The working copy turns into a document whose Preferences table has no row.
  const QString working = DatabaseGlobal::ItemDatabaseFile;
  ASSERT_TRUE(QFile::remove(working));
  DatabaseGlobal::SetItemDatabaseFile(working);
  ASSERT_TRUE(PreferenceModule::CreateItemDatabaseFile(":Preferences:DocumentSettings", false));
  ASSERT_TRUE(PreferenceModule::SetDocumentDicDefaults());
  DatabaseGlobal::CloseAllDatabases();

  view->SetText(QStringLiteral("unsaved edit"));
  JobNotSaved = true;
  EXPECT_FALSE(SaveJob());
  EXPECT_TRUE(JobNotSaved);
  EXPECT_EQ(bytesOf(letter), before);
}

}  // namespace

namespace {

// The free pages a file's header counts, read from its decrypted first page.
quint32 freePages(const QByteArray& file) {
  const auto pages = PageCipher::decrypt(file.left(PageCipher::PageSize));
  return pages ? qFromBigEndian<quint32>(pages->constData() + 36) : ~0u;
}

using DocumentReadBackTest = DocumentFixture;

// Every save leaves a file of just the pages it uses, which reads back as written: a long text
// replaced by a short one leaves no pages of the long one behind.
TEST_F(DocumentReadBackTest, ASavedDocumentHoldsNoFreePagesAndReadsBackAsWritten) {
  const QString long_text = QString(200000, QChar(0x0645));
  const QString letter = newSavedDocument("Letter.qvdf", long_text);
  const qint64 longSize = QFileInfo(letter).size();
  EXPECT_EQ(freePages(bytesOf(letter)), 0u);
  for (const QString& text : {QStringLiteral("قصير"), QString(), QStringLiteral("آخر")}) {
    SCOPED_TRACE(qPrintable(text));
    view->SetText(text);
    JobNotSaved = true;
    ASSERT_TRUE(SaveJob());
    EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
    EXPECT_EQ(freePages(bytesOf(letter)), 0u);
    EXPECT_LT(QFileInfo(letter).size() * 20, longSize);
    ASSERT_TRUE(DoOpeningJobfromFinder(letter));
    EXPECT_EQ(view->text, text);
  }
}

// A value that does not read back as the save wrote it is a failed save, whichever it is.
TEST_F(DocumentReadBackTest, AnyValueThatDoesNotReadBackAsWrittenFailsTheCheck) {
  const QString letter = newSavedDocument("Letter.qvdf", kArabic);
  const DatabaseFileRead::Result stored = DatabaseFileRead::readFirstRows(
      letter,
      {{"DocumentSettings", {"JobName", "DocText", "DicData"}}, {"Preferences", {"DicData"}}});
  ASSERT_EQ(stored.problem, DatabaseFileRead::Problem::None);
  const DocumentReadBack::Written written{stored.value("DocumentSettings", "JobName"), kArabic,
                                          stored.value("DocumentSettings", "DicData"),
                                          stored.value("Preferences", "DicData")};
  EXPECT_EQ(DocumentReadBack::readsBack(letter, written), FailureCause::Cause::None);
  const struct {
    const char* what;
    QString DocumentReadBack::Written::*field;
  } fields[] = {{"name", &DocumentReadBack::Written::jobName},
                {"text", &DocumentReadBack::Written::text},
                {"settings", &DocumentReadBack::Written::settings},
                {"preferences", &DocumentReadBack::Written::preferences}};
  for (const auto& f : fields) {
    SCOPED_TRACE(f.what);
    DocumentReadBack::Written other = written;
    other.*f.field += u'x';
    EXPECT_EQ(DocumentReadBack::readsBack(letter, other), FailureCause::Cause::Damaged);
  }
}

}  // namespace

namespace {

// A working copy whose header lies about its free pages or its pointer-map pages, or whose two
// tables claim the same pages (every write of one then lands on the other without an error): the
// save says the document is damaged, leaves the user's file as it was and no journal beside the
// working copy, and a Save As keeps what the window holds in a sound new file.
TEST_F(DocumentReadBackTest, AWorkingCopyWhosePagesLieFailsTheSaveAndKeepsTheFile) {
  const QString letter = newSavedDocument("Letter.qvdf", kArabic);
  auto headerBytes = [](int offset, QByteArray bytes) {
    return [=](const QString& working) {
      return CraftedDatabase::setFirstPageBytes(working, offset, bytes);
    };
  };
  struct Lie {
    QString what;
    std::function<QString(const QString&)> craft;
  };
  std::vector<Lie> lies = {
      {"a freelist of 1000 pages", headerBytes(36, QByteArray("\0\0\x03\xe8", 4))},
      {"a freelist of one page, a table's", headerBytes(32, QByteArray("\0\0\0\x02\0\0\0\x01", 8))},
      {"auto-vacuum with a largest root page", headerBytes(52, QByteArray("\0\0\0\x03", 4))},
      {"two tables on one root page",
       [](const QString& working) {
         const QString first = CraftedDatabase::setRootPage(working, "Preferences", 3);
         return first.isEmpty() ? CraftedDatabase::setRootPage(working, "DocumentSettings", 3)
                                : first;
       }},
  };
  const QString text = QStringLiteral("نص جديد");
  // The pages under the tables, changed in the working copy after the open.
  for (const CraftedPages::Case& c : CraftedPages::cases()) {
    if (!c.what.startsWith(QLatin1String("an overflow chain")) &&
        !c.what.startsWith(QLatin1String("a freelist")))
      continue;
    // The save rewrites the long row and frees its chain by the row's length, never reading what
    // follows the last page: the copy it leaves is sound (the read back walks every page).
    if (c.check == RefusalCheck::OverflowEnd) continue;
    lies.push_back({c.what, [craft = c.craft](const QString& working) {
                      return craft(working, "Preferences", "DocumentSettings");
                    }});
  }
  for (const auto& lie : lies) {
    SCOPED_TRACE(qPrintable(lie.what));
    ASSERT_TRUE(DoOpeningJobfromFinder(letter));
    const QByteArray before = bytesOf(letter);
    ASSERT_EQ(lie.craft(DatabaseGlobal::ItemDatabaseFile), QString());
    view->SetText(text);
    JobNotSaved = true;
    messages->recorded.clear();

    EXPECT_FALSE(SaveJob());
    EXPECT_EQ(LastSaveFailure, SaveFailure::WorkingCopy);
    EXPECT_TRUE(JobNotSaved);
    ASSERT_FALSE(messages->recorded.isEmpty());
    EXPECT_EQ(messages->recorded.last().message, QStringLiteral("The document could not be saved"));
    EXPECT_EQ(messages->recorded.last().explanation,
              QStringLiteral("The document is damaged and cannot be saved in place. Use Save As to "
                             "save it under another name, or copy its text into a new document. "
                             "Your changes are still in the window."));
    EXPECT_EQ(bytesOf(letter), before);
    EXPECT_EQ(QDir(DatabaseGlobal::TempFolder).entryList({"*-journal"}, QDir::Files),
              QStringList());

    const QString rescued = document("Rescued.qvdf");
    QFile::remove(rescued);
    dialogs->queueAnswer(rescued);
    messages->recorded.clear();
    EXPECT_TRUE(SaveJobAs());
    EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
    EXPECT_FALSE(JobNotSaved);
    SetDocumentDetailstoNil();
    ASSERT_TRUE(DoOpeningJobfromFinder(rescued));
    EXPECT_EQ(view->text, text);
    EXPECT_EQ(bytesOf(letter), before);
    JobNotSaved = false;
  }
}

}  // namespace
