// The built shell as real processes over one home: the single-instance lock follows the working
// copies it guards, whatever runtime folder each start is given, and a home that cannot be written
// ends the start with one message and an error exit.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "tests/app/TwoProcessesFixture.h"
#include "tests/support/Unprivileged.h"

namespace {

// The process tests' fixture, under a name of its own for these starts.
class InstanceFolders : public TwoProcesses {};

TEST_F(InstanceFolders, StartsWithTwoRuntimeFoldersShareOneLockAndTheWorkingCopiesStay) {
  QProcess first;
  QByteArray firstOutput;
  environment.insert("XDG_RUNTIME_DIR", folder("runtime-a"));
  start(first);
  ASSERT_TRUE(awaitLine(first, firstOutput, "STARTED")) << firstOutput.toStdString();
  ASSERT_TRUE(firstOutput.contains("PREFERENCES\n"));
  EXPECT_TRUE(QFile::exists(lockFile()));
  // The first run's working copy, as a document it has open would have it.
  const QString working = supportFolder() + "/TempFolder/Arabic1234567.isdd";
  {
    QFile file(working);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the first run's document");
  }

  // Another desktop login, or Qt's fallback for a runtime folder with the wrong mode.
  QProcess second;
  environment.insert("XDG_RUNTIME_DIR", folder("runtime-b"));
  start(second);
  ASSERT_TRUE(second.waitForFinished(30000));
  const QByteArray secondOutput = second.readAllStandardOutput();
  EXPECT_FALSE(secondOutput.contains("PREFERENCES")) << secondOutput.toStdString();
  EXPECT_TRUE(QFile::exists(working));
  EXPECT_EQ(first.state(), QProcess::Running);

  quit(first);
  EXPECT_FALSE(QFile::exists(lockFile()));
}

TEST_F(InstanceFolders, AHomeThatCannotBeWrittenGivesOneMessageNamingTheFolderAndAnErrorExit) {
  AK_RUN_AS_UNPRIVILEGED_USER(QStringLiteral(AK_SHELL_PROBE));
  environment.insert("XDG_RUNTIME_DIR", folder("runtime"));
  const QString data = environment.value("XDG_DATA_HOME");
  ASSERT_TRUE(QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  QProcess run;
  start(run);
  ASSERT_TRUE(run.waitForFinished(30000));
  QFile::setPermissions(data,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QByteArray output = run.readAllStandardOutput();
  EXPECT_EQ(output.count("ALERT "), 1) << output.toStdString();
  EXPECT_TRUE(
      output.contains(QStringLiteral("ALERT Arabic Kalvo cannot write in the folder \"%1\".\n")
                          .arg(supportFolder())
                          .toUtf8()))
      << output.toStdString();
  EXPECT_FALSE(output.contains("PREFERENCES"));
  EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.exitCode(), 1);
}

}  // namespace
