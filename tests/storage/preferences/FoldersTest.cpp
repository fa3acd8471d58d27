// The per-user folder layout: folder kinds, the folder step and the emptying of the temporary
// folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/Errors.h"
#include "core/Globals.h"
#include "storage/preferences/PreferenceFolders.h"
#include "storage/settings/DatabaseGlobal.h"
#include "tests/support/ForgetFolders.h"
#include "tests/support/RecordingMessageService.h"

namespace {

// Every test starts and ends with forgetFolders(). Folder globals set by one test, as the first
// test does, therefore cannot decide the result of another.
class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override { forgetFolders(); }
  void TearDown() override { forgetFolders(); }
};

// Creates or truncates path and writes bytes. An ASSERT inside a void helper returns only from the
// helper, so the calling test carries on after a failed open.
void touch(const QString& path, const QByteArray& bytes = "x") {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST_F(FoldersTest, KindsResolveUnderTheUserFoldersOnceTheirParentsAreKept) {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  ASSERT_FALSE(data.isEmpty());
  using namespace DatabaseGlobal;
  // Each parent kind is resolved and stored in its DatabaseGlobal before the kinds below it are
  // looked up. The lowercase name shows that the kind lookup ignores letter case.
  ArabicKalvoMasterSupportFolder = PreferenceModule::GetCompatibleFileLocation(
      QStringLiteral("arabickalvomastersupportfolder"));  // letter case ignored
  ArabicKalvoSupportFolder =
      PreferenceModule::GetCompatibleFileLocation(QStringLiteral("ArabicKalvoSupportFolder"));
  ArabicKalvoMasterPreferecesFolder = PreferenceModule::GetCompatibleFileLocation(
      QStringLiteral("ArabicKalvoMasterPreferecesFolder"));
  ArabicKalvoPreferecesFolder =
      PreferenceModule::GetCompatibleFileLocation(QStringLiteral("ArabicKalvoPreferecesFolder"));

  const QString support = data + "/Morvanti/Arabic Kalvo 5.2";
  // Support kinds sit under GenericDataLocation, and preference kinds sit under
  // GenericConfigLocation. LocalDatabaseFolder shares the preferences folder. Unknown or empty
  // kinds give a null QString instead of throwing.
  const struct {
    const char* kind;
    QString folder;
  } table[] = {
      {"ArabicKalvoMasterSupportFolder", data + "/Morvanti"},
      {"ArabicKalvoSupportFolder", support},
      {"TempFolder", support + "/TempFolder"},
      {"ResourcesFolder", support + "/Resources"},
      {"FontsPDFFolder", support + "/Fonts"},
      {"IconFolder", support + "/Icons"},
      {"HelpFolder", support + "/Help"},
      {"ArabicKalvoMasterPreferecesFolder", config + "/Morvanti"},
      {"ArabicKalvoPreferecesFolder", config + "/Morvanti/Arabic Kalvo 5.2"},
      {"LocalDatabaseFolder", config + "/Morvanti/Arabic Kalvo 5.2"},
      {"NoSuchFolderKind", QString()},
      {"", QString()},
  };
  for (const auto& row : table) {
    EXPECT_EQ(PreferenceModule::GetCompatibleFileLocation(QString::fromLatin1(row.kind)),
              row.folder)
        << row.kind;
  }
}

TEST_F(FoldersTest, AChildKindWithoutItsParentIsANilObject) {
  for (const char* kind :
       {"ArabicKalvoSupportFolder", "TempFolder", "HelpFolder", "ArabicKalvoPreferecesFolder",
        "LocalDatabaseFolder", "ArabicKalvoScriptsFolder"}) {
    // SetUp cleared the parent globals, so asking for a child kind throws NilObjectError rather
    // than returning a path built on nothing.
    EXPECT_THROW(PreferenceModule::GetCompatibleFileLocation(QString::fromLatin1(kind)),
                 NilObjectError)
        << kind;
  }
}

TEST_F(FoldersTest, TheFolderStepCountsEveryCallAndReportsAFileInTheWay) {
  ScopedRecordingMessages messages;
  QTemporaryDir root;
  const QString missing = root.filePath("a/b");
  const QString file = root.filePath("TempFolder");
  touch(file);

  // CreateFolderErrorNumber is global and keeps growing across tests, so the expected numbers are
  // taken relative to its value here.
  const int before = PreferenceModule::CreateFolderErrorNumber;
  // An empty path is refused with false.
  EXPECT_FALSE(PreferenceModule::CreatePreferenceFolders(QString(), "PreferencesType"));
  // Missing parents are created too: a/b is made although a did not exist.
  EXPECT_TRUE(PreferenceModule::CreatePreferenceFolders(missing, "PreferencesType"));
  EXPECT_TRUE(QFileInfo(missing).isDir());
  // A second call on an existing folder still succeeds, without a message.
  EXPECT_TRUE(PreferenceModule::CreatePreferenceFolders(missing, "PreferencesType"));
  EXPECT_TRUE(messages->recorded.isEmpty());

  // A file in the way still returns true; the problem is only reported.
  EXPECT_TRUE(PreferenceModule::CreatePreferenceFolders(file, "PreferencesType"));
  // Four calls give four increments. The counter grows on every call, whether the call fails,
  // creates the folder or finds it, so the message carries before + 4.
  EXPECT_EQ(PreferenceModule::CreateFolderErrorNumber, before + 4);
  ASSERT_EQ(messages->texts().size(), 1);
  // The -CF1 suffix marks a path that exists but is not a folder, as opposed to -CF0 in the next
  // test.
  EXPECT_EQ(messages->texts().first(),
            QStringLiteral("Unable to create PreferencesType (%1)-CF1").arg(before + 4));
  EXPECT_TRUE(QFileInfo(file).isFile());  // the file stays as it was
}

TEST_F(FoldersTest, AFolderThatCannotBeMadeIsReportedAndTheStepGoesOn) {
  ScopedRecordingMessages messages;
  QTemporaryDir root;
  touch(root.filePath("plain"));
  const QString impossible = root.filePath("plain/inside");  // a parent that is a file
  // The single call below increments the counter before formatting its message, so the expected
  // number is the current value plus one.
  const int number = PreferenceModule::CreateFolderErrorNumber + 1;
  // The call still returns true, so the later folder steps go on.
  EXPECT_TRUE(PreferenceModule::CreatePreferenceFolders(impossible, "PreferencesType"));
  // -CF0 marks a folder that could not be made, here because a parent component is a plain file.
  EXPECT_EQ(messages->texts(),
            QStringList{QStringLiteral("Unable to create PreferencesType (%1)-CF0").arg(number)});
}

TEST_F(FoldersTest, CleanupDeletesPlainFilesOnlyAndKeepsSubfolders) {
  QTemporaryDir temp;
  // The setup covers a regular file, a hidden file, a nested folder tree, a symlink to a folder
  // and a dangling symlink.
  touch(temp.filePath("Arabic1234567.isdd"));
  touch(temp.filePath(".hidden"));
  touch(temp.filePath("softwareupdate.txt"));
  QDir(temp.path()).mkpath("kept/deeper");
  touch(temp.filePath("kept/inner.txt"));
  QFile::link(temp.filePath("kept"), temp.filePath("link-to-folder"));
  QFile::link(temp.filePath("gone"), temp.filePath("dangling-link"));

  // Afterwards only the subfolder and the link to it remain. Plain files, hidden files and the
  // dangling link are deleted, and nothing inside kept is touched.
  PreferenceModule::CleanupFolder(temp.path());
  QDir dir(temp.path());
  EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{"kept", "link-to-folder"}));
  EXPECT_TRUE(QFileInfo(temp.filePath("kept/inner.txt")).isFile());
  EXPECT_TRUE(QFileInfo(temp.filePath("kept/deeper")).isDir());

  // An empty path and a missing folder both return without throwing.
  PreferenceModule::CleanupFolder(QString());  // no folder: nothing happens
  PreferenceModule::CleanupFolder(temp.filePath("missing"));
}

}  // namespace
