// The user guide: the PDF the build lays out, its copy in the help folder and the Help command.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/Globals.h"
#include "storage/desktop/ResourceLocator.h"
#include "storage/desktop/UserGuide.h"
#include "storage/settings/DatabaseGlobal.h"
#include "tests/support/RecordingMessageService.h"
#include "tests/support/RecordingShell.h"

namespace {

// A file that cannot be opened reads as empty bytes, so a copy that is missing simply compares
// unequal to the stored guide.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening with WriteOnly truncates the file, so writing empty bytes leaves a zero-length file. An
// ASSERT failure here returns only from this helper, and the calling test carries on with the
// failure recorded.
void write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(ShippedUserGuide, IsAPdfOfSeveralPagesAmongTheResources) {
  ResourceLocator::setResourcesFolder({});
  // Bytes kept from an earlier read are dropped so that the guide is read from the folder that was
  // just set.
  UserGuide::forgetKeptBytes();
  const QByteArray guide = ArabicKalvoUserGuide();
  ASSERT_FALSE(guide.isEmpty()) << "no guide in " << qPrintable(ResourceLocator::resourcesFolder());
  EXPECT_TRUE(guide.startsWith("%PDF-"));
  EXPECT_TRUE(guide.trimmed().endsWith("%%EOF"));
  // The \b keeps page-tree objects out of the count. For example, "/Type/Pages" does not match,
  // because no word boundary falls between "Page" and "s".
  const qsizetype pages =
      QString::fromLatin1(guide).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b")));
  EXPECT_GE(pages, 2);
  EXPECT_TRUE(guide.contains("/Title"));
  UserGuide::forgetKeptBytes();
}

// Each test gets its own resources folder holding a short stored guide and an empty help folder.
// The copy field is the path where the guide's copy is expected.
class UserGuideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write(resources.filePath(UserGuide::FileName), stored);
    ResourceLocator::setResourcesFolder(resources.path());
    UserGuide::forgetKeptBytes();
    DatabaseGlobal::HelpFolder = help.path();
    copy = help.filePath(UserGuide::FileName);
  }
  // The resources folder, the kept bytes and the help folder are shared state, so they are reset
  // for the tests that follow.
  void TearDown() override {
    ResourceLocator::setResourcesFolder({});
    UserGuide::forgetKeptBytes();
    DatabaseGlobal::HelpFolder.clear();
  }
  // It starts like a PDF but is far shorter than a real guide, so it is easy to tell from one.
  const QByteArray stored = "%PDF-1.4 stored guide";
  QTemporaryDir resources, help;
  QString copy;
};

TEST_F(UserGuideTest, AMissingOrEmptyCopyIsWrittenAndAnyOtherCopyStays) {
  EXPECT_TRUE(ResourcesModule::CheckResources());
  EXPECT_EQ(readAll(copy), stored);

  write(copy, "a guide the user replaced");
  EXPECT_TRUE(ResourcesModule::CheckResources());
  EXPECT_EQ(readAll(copy), QByteArray("a guide the user replaced"));

  // A deleted copy and a zero-length copy are both treated as absent and rewritten, unlike the
  // replaced copy above.
  for (bool deleted : {true, false}) {
    if (deleted)
      QFile::remove(copy);
    else
      write(copy, {});
    EXPECT_TRUE(ResourcesModule::CheckResources());
    EXPECT_EQ(readAll(copy), stored) << (deleted ? "deleted" : "zero-length");
  }
}

TEST_F(UserGuideTest, TheStoredBytesAreKeptForTheRun) {
  EXPECT_EQ(ArabicKalvoUserGuide(), stored);
  // The bytes read on the first call are kept, so removing the resource changes nothing until
  // forgetKeptBytes is called.
  QFile::remove(resources.filePath(UserGuide::FileName));
  EXPECT_EQ(ArabicKalvoUserGuide(), stored);
}

TEST_F(UserGuideTest, AMissingResourceWritesNothingAndFails) {
  QFile::remove(resources.filePath(UserGuide::FileName));
  UserGuide::forgetKeptBytes();
  EXPECT_FALSE(ResourcesModule::CheckResources());
  EXPECT_FALSE(QFileInfo::exists(copy));

  DatabaseGlobal::HelpFolder.clear();  // no help folder at all
  EXPECT_FALSE(ResourcesModule::CheckResources());
}

TEST_F(UserGuideTest, ResourceFilesOtherThanTheGuide) {
  // The call succeeds for this name but writes no file, while a name it does not handle fails.
  EXPECT_TRUE(ResourcesModule::CreateResourceFile(help.filePath("Splash.JPG"), "Splash.JPG"));
  EXPECT_FALSE(QFileInfo::exists(help.filePath("Splash.JPG")));
  EXPECT_FALSE(ResourcesModule::CreateResourceFile(help.filePath("Other.pdf"), "Other.pdf"));
  // Into a folder that is not there: no file, a failure.
  EXPECT_FALSE(
      ResourcesModule::CreateResourceFile(help.filePath("none/x.pdf"), UserGuide::FileName));
}

TEST_F(UserGuideTest, TheHelpCommandOpensTheCopyOrSaysItIsMissing) {
  ScopedRecordingMessages messages;
  ScopedRecordingShell shell;

  // Before CheckResources there is no copy, so nothing is opened and one message is recorded. The
  // lowercase "userguide" already reaches the guide topic.
  Globals::ShowHelp("userguide");
  EXPECT_TRUE(shell->opened.isEmpty());
  ASSERT_EQ(messages->recorded.size(), 1);
  EXPECT_EQ(messages->recorded[0].message, QStringLiteral("Arabic Kalvo help not found"));
  EXPECT_EQ(messages->recorded[0].explanation, QStringLiteral("Please reinstall application"));

  ASSERT_TRUE(ResourcesModule::CheckResources());
  Globals::ShowHelp("Index");  // another topic: nothing at all
  Globals::ShowHelp("UserGuide");
  EXPECT_EQ(shell->opened, QStringList{copy});
  EXPECT_EQ(messages->recorded.size(), 1);

  // No program for PDF files: the user is told so, and where the guide is.
  shell->openSucceeds = false;
  Globals::ShowHelp("UserGuide");
  ASSERT_EQ(messages->recorded.size(), 2);
  EXPECT_EQ(messages->recorded[1].message,
            QStringLiteral("No program to open PDF files was found"));
  // The explanation ends with the copy's path on a line of its own.
  EXPECT_TRUE(messages->recorded[1].explanation.endsWith(Globals::Enter + copy))
      << qPrintable(messages->recorded[1].explanation);
}

}  // namespace
