// The start-up load of the settings in a home of its own, and the reset command.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "storage/desktop/ResourceLocator.h"
#include "storage/desktop/UserGuide.h"
#include "storage/preferences/PreferencesDatabase.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/JobGlobals.h"
#include "tests/storage/DocumentFixture.h"

namespace {

using StartupTest = HomeFixture;

void touch(const QString& path, const QByteArray& bytes = "x") {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST_F(StartupTest, FirstRunInAnEmptyHomeLaysOutEverythingAndALaterRunEmptiesTheTemporaryFolder) {
  ResourceLocator::setResourcesFolder({});
  UserGuide::forgetKeptBytes();
  ASSERT_TRUE(PreferenceModule::OpenPreferences());
  EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
  EXPECT_TRUE(shell->quitRequests.isEmpty());
  EXPECT_EQ(shell->colourSetups, 1);
  EXPECT_EQ(Globals::WindowsGroundColor, (SettingColour{240, 240, 240}));

  const QString support = home.filePath("xdg_data_home/Morvanti/Arabic Kalvo 5.2");
  const QString prefs = home.filePath("xdg_config_home/Morvanti/Arabic Kalvo 5.2");
  for (const QString& folder : {support, support + "/TempFolder", support + "/Resources",
                                support + "/Fonts", support + "/Icons", support + "/Help", prefs}) {
    EXPECT_TRUE(QFileInfo(folder).isDir()) << qPrintable(folder);
  }
  EXPECT_EQ(DatabaseGlobal::TempFolder, support + "/TempFolder");
  EXPECT_EQ(DatabaseGlobal::LocalDatabaseFolder, prefs);
  EXPECT_EQ(DatabaseGlobal::LocalDatabaseFile, prefs + "/QVPreferences.ispf");

  const QByteArray database = bytesOf(DatabaseGlobal::LocalDatabaseFile);
  ASSERT_GT(database.size(), 16);
  EXPECT_FALSE(database.startsWith("SQLite format 3"));  // encrypted
  EXPECT_GT(JobGlobals::Preferences->count(), 0);        // the defaults, loaded back
  const QByteArray guide = bytesOf(support + "/Help/Arabic Kalvo User Guide.pdf");
  EXPECT_TRUE(guide.startsWith("%PDF-"));
  EXPECT_EQ(guide, ArabicKalvoUserGuide());

  // A later start: files in the temporary folder go, a subfolder and what it holds stay.
  const QString temp = DatabaseGlobal::TempFolder;
  touch(temp + "/Arabic1234567.isdd");
  touch(temp + "/softwareupdate.txt");
  QDir(temp).mkpath("kept");
  touch(temp + "/kept/inner.txt");
  const SettingsDict defaults = *JobGlobals::Preferences;
  resetRun();
  ASSERT_TRUE(PreferenceModule::OpenPreferences());
  EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
  EXPECT_EQ(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"kept"});
  EXPECT_TRUE(QFileInfo(temp + "/kept/inner.txt").isFile());
  EXPECT_EQ(*JobGlobals::Preferences, defaults);
}

TEST_F(StartupTest, AFileWhereTheTemporaryFolderBelongsIsReportedAndTheFolderStepsGoOn) {
  const QString support = home.filePath("xdg_data_home/Morvanti/Arabic Kalvo 5.2");
  QDir().mkpath(support);
  touch(support + "/TempFolder");
  PreferenceModule::CreateFolderErrorNumber = 0;

  // The stored settings text needs a temporary folder, so the first-run defaults fail after it.
  EXPECT_FALSE(PreferenceModule::OpenPreferences());
  ASSERT_FALSE(messages->texts().isEmpty());
  EXPECT_EQ(messages->texts().first(), QStringLiteral("Unable to create PreferencesType (3)-CF1"));
  EXPECT_EQ(PreferenceModule::CreateFolderErrorNumber, 10);  // every folder step ran
  EXPECT_EQ(DatabaseGlobal::TempFolder, support + "/TempFolder");
  EXPECT_TRUE(QFileInfo(DatabaseGlobal::HelpFolder).isDir());
  EXPECT_TRUE(QFileInfo(support + "/TempFolder").isFile());
}

// A file that exists but cannot be loaded: the message and false, and the file is discarded at
// quit so that the next start is a first run. The start-up only reports: ending the run is the
// application's decision, made once on the false result.
TEST_F(StartupTest, AnExistingPreferencesFileThatFailsToLoadIsDiscardedAtQuit) {
  const struct {
    const char* name;
    bool randomBytes;
  } cases[] = {{"a first run cut short: tables without rows", false},
               {"a file that is not a database", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetRun();
    ASSERT_TRUE(PreferenceModule::OpenPreferences());
    const QString file = DatabaseGlobal::LocalDatabaseFile;
    DatabaseGlobal::CloseAllDatabases();
    ASSERT_TRUE(QFile::remove(file));
    if (c.randomBytes) {
      touch(file, QByteArray(4096, '\x5a'));
    } else {
      ASSERT_TRUE(PreferenceModule::CreateLocalPreferences(
          QString::fromLatin1(PreferenceModule::LocalPreferencesTableList)));
      DatabaseGlobal::CloseAllDatabases();
    }
    const QByteArray before = bytesOf(file);

    resetRun();
    messages->recorded.clear();
    shell->quitRequests.clear();
    EXPECT_FALSE(PreferenceModule::OpenPreferences());
    ASSERT_FALSE(messages->texts().isEmpty());
    EXPECT_EQ(messages->texts().last(), QStringLiteral("Unable to read preferences(Error-9.1)"));
    EXPECT_TRUE(shell->quitRequests.isEmpty());
    EXPECT_TRUE(DatabaseGlobal::DeletePrefsonQuit);
    EXPECT_EQ(DatabaseGlobal::DeletePrefsonQuitName, QStringLiteral("Local"));
    EXPECT_EQ(bytesOf(file), before);  // nothing written into it

    // What the quit does with the mark; the next start is a first run again.
    ASSERT_TRUE(QFile::remove(file));
    resetRun();
    messages->recorded.clear();
    EXPECT_TRUE(PreferenceModule::OpenPreferences());
    EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
  }
}

TEST_F(StartupTest, ResetIsRefusedWhileTheDocumentHasUnsavedChanges) {
  DocumentModule::JobNotSaved = true;
  PreferenceModule::ResetPreferences();
  EXPECT_EQ(messages->texts(), QStringList{"Please Save the Job to Reset Arabic Kalvo"});
  EXPECT_TRUE(shell->resetWindows.isEmpty());

  DocumentModule::JobNotSaved = false;
  PreferenceModule::ResetPreferences();
  Globals::TargetMacAppStoreMode = true;
  PreferenceModule::ResetPreferences();
  Globals::TargetMacAppStoreMode = false;
  EXPECT_EQ(shell->resetWindows, (QStringList{"plain", "store"}));
  EXPECT_EQ(messages->recorded.size(), 1);
}

}  // namespace
