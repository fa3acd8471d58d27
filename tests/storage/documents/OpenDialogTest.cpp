// The document open dialog: its title, starting folder, filter and remembered folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/SettingValue.h"
#include "storage/documents/DialogModule.h"
#include "storage/preferences/PreferenceFolders.h"
#include "storage/settings/JobGlobals.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

namespace {

// Local-settings key under which the open dialog keeps the folder of the last file chosen; the
// tests read it back to check what was remembered.
const QString kKey = QStringLiteral("Dialog_Open_ArabicKalvoFile");

class OpenDialogTest : public ::testing::Test {
 protected:
  // Every test starts as if the dialog were used for the first time, with the desktop as its
  // remembered folder; TearDown clears it so no test inherits another's folder.
  void SetUp() override {
    PreferenceModule::InitializeDictionaries();
    DialogModule::Previous_Initial_Directory =
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  }
  void TearDown() override { DialogModule::Previous_Initial_Directory.clear(); }
  QTemporaryDir folder;
};

TEST_F(OpenDialogTest, FirstOpenStartsOnTheDesktopThenInTheFolderLastUsed) {
  ScopedScriptedDialogs dialogs;
  const QString chosen = folder.filePath("Letter.QVDF");
  dialogs->queueAnswer(chosen);
  // The second call is cancelled, so only its starting folder is checked, which must be the parent
  // of the first answer.
  dialogs->queueAnswer(QString());

  EXPECT_EQ(DialogModule::Dialog_Open_ArabicKalvoFile({}, {}, kKey), chosen);
  EXPECT_EQ(DialogModule::Dialog_Open_ArabicKalvoFile({}, {}, kKey), QString());

  ASSERT_EQ(dialogs->asked.size(), 2);
  EXPECT_EQ(dialogs->asked[0].title, QStringLiteral("Select an Arabic Kalvo Layout file"));
  EXPECT_EQ(dialogs->asked[0].startFolder,
            QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
  // Both letter cases are listed so files with an upper-case extension, like the answer above, are
  // offered too.
  EXPECT_EQ(dialogs->asked[0].filter, QStringLiteral("Arabic Kalvo Document (*.qvdf *.QVDF)"));
  EXPECT_EQ(dialogs->asked[1].startFolder, folder.path());
  EXPECT_EQ(SettingConvert::toText(JobGlobals::LocalSettings->value(kKey)), folder.path());
  // A chosen file updates both the stored setting and the in-memory folder, each to its parent
  // folder.
  EXPECT_EQ(DialogModule::Previous_Initial_Directory, folder.path());
}

TEST_F(OpenDialogTest, TheRememberedFolderSurvivesTheStoredSettingsText) {
  ScopedScriptedDialogs dialogs;
  ScopedTempFolder temp;
  dialogs->queueAnswer(folder.filePath("Letter.qvdf"));
  DialogModule::Dialog_Open_ArabicKalvoFile({}, {}, kKey);

  // As a later run finds it: the local settings back from their stored text.
  const QString stored = JobGlobals::ConvertDicttoString(QStringLiteral("LocalSettings"));
  ASSERT_FALSE(stored.isEmpty());
  JobGlobals::LocalSettings = JobGlobals::ConvertStringtoDictionery(stored);
  // With the in-memory folder cleared, only the setting restored from its stored text can bring
  // the dialog back to the chosen folder.
  DialogModule::Previous_Initial_Directory.clear();

  DialogModule::Dialog_Open_ArabicKalvoFile({}, {}, kKey);
  ASSERT_EQ(dialogs->asked.size(), 2);
  EXPECT_EQ(dialogs->asked[1].startFolder, folder.path());
}

TEST_F(OpenDialogTest, ACallersFolderAndTitleWinAndCancelChangesNothing) {
  ScopedScriptedDialogs dialogs;
  JobGlobals::LocalSettings->set(kKey, QStringLiteral("/remembered"));
  const QString before = DialogModule::Previous_Initial_Directory;

  // The passed title and folder override the remembered ones, and the empty answer means cancel,
  // so neither the setting nor the in-memory folder may change.
  EXPECT_EQ(DialogModule::Dialog_Open_ArabicKalvoFile("Pick one", folder.path(), kKey), QString());
  ASSERT_EQ(dialogs->asked.size(), 1);
  EXPECT_EQ(dialogs->asked[0].title, QStringLiteral("Pick one"));
  EXPECT_EQ(dialogs->asked[0].startFolder, folder.path());
  EXPECT_EQ(SettingConvert::toText(JobGlobals::LocalSettings->value(kKey)),
            QStringLiteral("/remembered"));
  EXPECT_EQ(DialogModule::Previous_Initial_Directory, before);
}

}  // namespace
