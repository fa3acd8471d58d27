// The built shell as real processes over one home: the single-instance lock follows the working
// copies it guards, whatever runtime folder each start is given, and a home that cannot be written
// ends the start with one message and an error exit.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/Unprivileged.h"

namespace {

class InstanceFolders : public ::testing::Test {
 protected:
  // The process environment of a start in the home, with its own runtime folder.
  QProcessEnvironment environment(const QString& runtimeName) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
      env.insert(var, folder(QString::fromLatin1(var).toLower()));
    env.insert("XDG_RUNTIME_DIR", folder(runtimeName));
    env.insert("HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
  }
  QString folder(const QString& name) const {
    const QString path = home.path() + "/" + name;
    QDir().mkpath(path);
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
  }
  static void start(QProcess& process, const QProcessEnvironment& env) {
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(AK_SHELL_PROBE), {});
    ASSERT_TRUE(process.waitForStarted());
  }
  static bool awaitLine(QProcess& process, QByteArray& output, const QByteArray& line) {
    while (!output.contains(line + '\n')) {
      if (!process.waitForReadyRead(30000)) break;
      output.append(process.readAllStandardOutput());
    }
    return output.contains(line + '\n');
  }
  QString support() const { return home.path() + "/xdg_data_home/Morvanti/Arabic Kalvo 5.2"; }

  QTemporaryDir home;
};

TEST_F(InstanceFolders, StartsWithTwoRuntimeFoldersShareOneLockAndTheWorkingCopiesStay) {
  QProcess first;
  QByteArray firstOutput;
  start(first, environment("runtime-a"));
  ASSERT_TRUE(awaitLine(first, firstOutput, "STARTED")) << firstOutput.toStdString();
  ASSERT_TRUE(firstOutput.contains("PREFERENCES\n"));
  EXPECT_TRUE(QFile::exists(support() + "/Arabic Kalvo 5.2.lock"));
  // The first run's working copy, as a document it has open would have it.
  const QString working = support() + "/TempFolder/Arabic1234567.isdd";
  {
    QFile file(working);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the first run's document");
  }

  // Another desktop login, or Qt's fallback for a runtime folder with the wrong mode.
  QProcess second;
  start(second, environment("runtime-b"));
  ASSERT_TRUE(second.waitForFinished(30000));
  const QByteArray secondOutput = second.readAllStandardOutput();
  EXPECT_FALSE(secondOutput.contains("PREFERENCES")) << secondOutput.toStdString();
  EXPECT_TRUE(QFile::exists(working));
  EXPECT_EQ(first.state(), QProcess::Running);

  first.write("quit\n");
  ASSERT_TRUE(first.waitForFinished(30000));
  EXPECT_EQ(first.exitCode(), 0);
  EXPECT_FALSE(QFile::exists(support() + "/Arabic Kalvo 5.2.lock"));
}

TEST_F(InstanceFolders, AHomeThatCannotBeWrittenGivesOneMessageNamingTheFolderAndAnErrorExit) {
  AK_RUN_AS_UNPRIVILEGED_USER();
  const QProcessEnvironment env = environment("runtime");
  const QString data = env.value("XDG_DATA_HOME");
  ASSERT_TRUE(QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  QProcess run;
  start(run, env);
  ASSERT_TRUE(run.waitForFinished(30000));
  QFile::setPermissions(data,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QByteArray output = run.readAllStandardOutput();
  EXPECT_EQ(output.count("ALERT "), 1) << output.toStdString();
  EXPECT_TRUE(
      output.contains(QStringLiteral("ALERT Arabic Kalvo cannot write in the folder \"%1\".\n")
                          .arg(support())
                          .toUtf8()))
      << output.toStdString();
  EXPECT_FALSE(output.contains("PREFERENCES"));
  EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.exitCode(), 1);
}

}  // namespace
