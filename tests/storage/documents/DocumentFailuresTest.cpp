// Documents that cannot be opened or saved as asked, through real encrypted files: a failed open
// leaves the open document exactly as it was, a bad document stops no settings save, the save
// dialog's replace question names the real file, and new files are their owner's alone.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "core/SettingValue.h"
#include "storage/documents/DocumentDatabase.h"
#include "storage/preferences/PreferencesDatabase.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/JobGlobals.h"
#include "tests/storage/DatabaseFixture.h"
#include "tests/storage/DocumentFixture.h"

namespace {

using namespace DocumentModule;
using DocumentFailuresTest = DocumentFixture;

const QString kArabic = QStringLiteral("مرحبا بالعالم");
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The owner's, group's and others' bits of a file's mode.
QFileDevice::Permissions mode(const QString& file) {
  return QFileInfo(file).permissions() & QFileDevice::Permissions(0x7077);
}

// What a failed open must not change.
struct OpenDocument {
  QString text, title, working, original;
  bool changed, mark, opened, temporary;
  SettingsDict preferences;
  QByteArray workingBytes;
  QStringList temporaryFiles;

  static OpenDocument now(const FakeDocumentView& view) {
    return {view.text,
            view.title,
            DatabaseGlobal::ItemDatabaseFile,
            DatabaseGlobal::ItemDatabaseFileoriginal,
            JobNotSaved,
            view.modifiedMark,
            JobOpened,
            TemporaryDocument,
            *JobGlobals::Preferences,
            DatabaseFiles::bytes(DatabaseGlobal::ItemDatabaseFile),
            QDir(DatabaseGlobal::TempFolder).entryList(QDir::Files)};
  }
  bool operator==(const OpenDocument&) const = default;
};

TEST_F(DocumentFailuresTest, AFailedOpenSaysWhyOnceAndLeavesTheOpenDocumentAsItWas) {
  const QString letter = newSavedDocument("Letter.qvdf", kArabic);
  ASSERT_TRUE(DoOpeningJobfromFinder(letter));
  // Unsaved work: text, a setting and the changed state.
  view->SetText(QStringLiteral("unsaved edit"));
  view->SetModifiedMark(true);
  JobNotSaved = true;
  JobGlobals::Preferences->set("GuidePosition", int32_t(222));
  const QString elsewhere = home.filePath("Elsewhere");
  QDir().mkpath(elsewhere);

  const QString damaged = QStringLiteral("It is damaged, or it is not an Arabic Kalvo document.");
  struct Case {
    const char* what;
    QString file;
    std::function<void(const QString&)> make;
    QString message, explanation;
  };
  const auto copyOfLetter = [&](const QString& f) { ASSERT_TRUE(QFile::copy(letter, f)); };
  const Case cases[] = {
      {"pages overwritten",
       document("Damaged.qvdf"),
       [&](const QString& f) {
         QByteArray bytes = bytesOf(letter);
         for (qsizetype i = 1024; i < bytes.size(); i += 7) bytes[i] = char(bytes[i] ^ 0x5a);
         DatabaseFiles::writeBytes(f, bytes);
       },
       {},
       damaged},
      // The same name as the open document's working copy, from another folder.
      {"not a database",
       QDir(elsewhere).filePath("Letter.qvdf"),
       [](const QString& f) { DatabaseFiles::writeBytes(f, QByteArray(8192, '\x5a')); },
       {},
       damaged},
      {"another key",
       document("Foreign.qvdf"),
       [](const QString& f) { DatabaseFiles::makeDatabase(f, "not the program's key"); },
       {},
       damaged},
      {"tables missing",
       document("Bare.qvdf"),
       [](const QString& f) { DatabaseFiles::makeDatabase(f, DatabaseFiles::programKey()); },
       {},
       damaged},
      {"no settings row",
       document("Empty.qvdf"),
       [&](const QString& f) {
         copyOfLetter(f);
         ASSERT_TRUE(DatabaseFiles::execute(f, "DELETE FROM DocumentSettings"));
       },
       QStringLiteral("There is no data in the database(Error Mn -00)"),
       {}},
      {"no preferences row",
       document("NoPrefs.qvdf"),
       [&](const QString& f) {
         copyOfLetter(f);
         ASSERT_TRUE(DatabaseFiles::execute(f, "DELETE FROM Preferences"));
       },
       {},
       damaged},
      {"gone",
       document("Gone.qvdf"),
       [](const QString&) {},
       {},
       QStringLiteral("The file cannot be found.")},
      {"a folder",
       document("Folder.qvdf"),
       [](const QString& f) { QDir().mkpath(f); },
       {},
       QStringLiteral("It is a folder or a device, not a document file.")},
      {"another type",
       document("notes.txt"),
       copyOfLetter,
       {},
       QStringLiteral("It is not an Arabic Kalvo document.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(c.file);
    ASSERT_FALSE(HasFatalFailure());
    const OpenDocument before = OpenDocument::now(*view);
    messages->recorded.clear();
    view->closingQuestions = 0;

    EXPECT_FALSE(DoOpeningJobfromFinder(c.file));
    EXPECT_EQ(view->closingQuestions, 1);  // asked first, and "Don't Save" was the answer
    EXPECT_TRUE(OpenDocument::now(*view) == before);
    ASSERT_EQ(messages->recorded.size(), 1) << qPrintable(messages->texts().join(" | "));
    const QString expected = c.message.isEmpty()
                                 ? QStringLiteral("The document \"%1\" could not be opened.")
                                       .arg(QFileInfo(c.file).fileName())
                                 : c.message;
    EXPECT_EQ(messages->recorded[0].message, expected);
    EXPECT_EQ(messages->recorded[0].explanation, c.explanation);
  }

  // Without a temporary folder to read it in, nothing is touched either.
  const QString temp = DatabaseGlobal::TempFolder;
  const OpenDocument before = OpenDocument::now(*view);
  DatabaseGlobal::TempFolder = home.filePath("no such folder");
  messages->recorded.clear();
  EXPECT_FALSE(DoOpeningJobfromFinder(letter));
  DatabaseGlobal::TempFolder = temp;
  EXPECT_TRUE(OpenDocument::now(*view) == before);
  EXPECT_EQ(messages->texts(), QStringList{"The document \"Letter.qvdf\" could not be opened."});

  // The document is as good as before: it saves, and the saved file holds the unsaved edit.
  messages->recorded.clear();
  ASSERT_TRUE(SaveJob());
  EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
  ASSERT_TRUE(DoOpeningJobfromFinder(letter));
  EXPECT_EQ(view->text, QStringLiteral("unsaved edit"));
}

// A bad document concerns that document alone: every settings save still writes, and says so.
TEST_F(DocumentFailuresTest, ABadDocumentLeavesEverySettingsSaveWorking) {
  const QString bad = document("Bad.qvdf");
  DatabaseFiles::writeBytes(bad, QByteArray(4096, '\x33'));
  const QString letter = newSavedDocument("Letter.qvdf", kArabic);
  EXPECT_FALSE(DoOpeningJobfromFinder(bad));
  EXPECT_FALSE(Globals::DoNotSaveSettings);
  EXPECT_FALSE(Globals::QuitRequired);

  const QString prefs = DatabaseGlobal::LocalDatabaseFile;
  const QByteArray before = bytesOf(prefs);
  JobGlobals::Preferences->set("DisplayFontSizeField", int32_t(44));
  JobGlobals::LocalSettings->set("JobFolderNames", "Changed");
  EXPECT_TRUE(PreferenceModule::SaveGlobalPreferences());
  EXPECT_TRUE(PreferenceModule::SaveLocalSettings());
  EXPECT_NE(bytesOf(prefs), before);
  ASSERT_TRUE(DoOpeningJobfromFinder(letter));
  JobGlobals::Preferences->set("DisplayFontSizeField", int32_t(50));
  EXPECT_TRUE(PreferenceModule::SaveItemPreferences());
  EXPECT_TRUE(SaveJob());

  ASSERT_TRUE(DoOpeningJobfromFinder(letter));
  EXPECT_EQ(SettingConvert::toInt32(JobGlobals::Preferences->value("DisplayFontSizeField")), 50);
}

// The dialog is given the extension, so that its own question asks about the file that would be
// replaced; a name that still comes back without it is asked about here.
TEST_F(DocumentFailuresTest, TheReplaceQuestionNamesTheFileThatWouldBeReplaced) {
  const QString letter = newSavedDocument("Letter.qvdf", kArabic);
  const QByteArray before = bytesOf(letter);
  ASSERT_FALSE(dialogs->asked.isEmpty());
  EXPECT_EQ(dialogs->asked.last().defaultSuffix, QStringLiteral("qvdf"));

  CreateEmptyDocument();
  view->SetText(QStringLiteral("another text"));
  const QString question =
      QStringLiteral("\"Letter.qvdf\" already exists. Do you want to replace it?");
  for (bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replace" : "keep");
    messages->recorded.clear();
    dialogs->queueAnswer(document("Letter"));
    messages->queueAnswer(replace ? 1 : 0);
    EXPECT_EQ(CopyJobtoNewLocation(), replace);
    EXPECT_EQ(messages->texts(), QStringList{question});
    EXPECT_EQ(JobDestinationFile, replace ? letter : QString());
    if (!replace) {
      EXPECT_EQ(bytesOf(letter), before);
      EXPECT_TRUE(TemporaryDocument);
    }
  }
  ASSERT_TRUE(SaveJob());
  ASSERT_TRUE(DoOpeningJobfromFinder(letter));
  EXPECT_EQ(view->text, QStringLiteral("another text"));

  // A name that is not taken is not asked about.
  messages->recorded.clear();
  dialogs->queueAnswer(document("Fresh"));
  EXPECT_TRUE(SelectJobSaveLocation());
  EXPECT_EQ(JobDestinationFile, document("Fresh.qvdf"));
  EXPECT_TRUE(messages->recorded.isEmpty());
}

// Every document and preferences file this user's run creates is this user's alone; an existing
// document keeps the mode its owner gave it.
TEST_F(DocumentFailuresTest, NewDocumentsWorkingCopiesAndPreferencesAreTheOwnersAlone) {
  const QString letter = newSavedDocument("Letter.qvdf", kArabic);
  EXPECT_EQ(mode(letter), kOwnerOnly);
  EXPECT_EQ(mode(DatabaseGlobal::ItemDatabaseFile), kOwnerOnly);
  EXPECT_EQ(mode(DatabaseGlobal::LocalDatabaseFile), kOwnerOnly);
  CreateEmptyDocument();
  EXPECT_EQ(mode(DatabaseGlobal::ItemDatabaseFile), kOwnerOnly);

  // A document shared on purpose stays shared after a save; its working copy does not inherit it.
  const auto shared = kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  ASSERT_TRUE(QFile::setPermissions(letter, shared));
  ASSERT_TRUE(DoOpeningJobfromFinder(letter));
  EXPECT_EQ(mode(DatabaseGlobal::ItemDatabaseFile), kOwnerOnly);
  view->SetText(QStringLiteral("shared text"));
  ASSERT_TRUE(SaveJob());
  EXPECT_EQ(mode(letter), shared);
}

}  // namespace
