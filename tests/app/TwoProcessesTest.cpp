// The built shell started twice with one temporary home: the single-instance lock, the hand-over
// of the second launch's documents (quiet when taken, the message when not) and the takeover of a
// crashed run's lock, between real processes.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

#include "BuildSettings.h"

namespace {

class TwoProcesses : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* var :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
      const QString dir = home.path() + "/" + QString::fromLatin1(var).toLower();
      QDir().mkpath(dir);
      QFile::setPermissions(
          dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
      environment.insert(var, dir);
    }
    environment.insert("HOME", home.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
  }

  void start(QProcess& process, const QStringList& arguments = {}) {
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral(AK_SHELL_PROBE), arguments);
    ASSERT_TRUE(process.waitForStarted());
  }

  // Reads the process's output until a line equal to line has come (or the process ended).
  static bool awaitLine(QProcess& process, QByteArray& output, const QString& line) {
    const QByteArray wanted = line.toUtf8() + '\n';
    while (!output.contains(wanted)) {
      if (!process.waitForReadyRead(30000))
        return output.append(process.readAll()).contains(wanted);
      output.append(process.readAllStandardOutput());
    }
    return true;
  }

  void quit(QProcess& process) {
    process.write("quit\n");
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
  }

  // Every regular file under the home with its bytes (the hand-over socket is no regular file).
  std::map<QString, QByteArray> files() const {
    std::map<QString, QByteArray> out;
    QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile file(it.next());
      if (file.open(QIODevice::ReadOnly))
        out[QDir(home.path()).relativeFilePath(file.fileName())] = file.readAll();
    }
    return out;
  }

  QString lockFile() const {
    return QStringLiteral("%1/xdg_data_home/Morvanti/Arabic Kalvo 5.2/Arabic Kalvo %2.%3.lock")
        .arg(home.path())
        .arg(BuildSettings::VersionMajor)
        .arg(BuildSettings::VersionMinor);
  }
  // The hand-over socket stays in the runtime folder, apart from the lock.
  QString socketFile() const {
    return QStringLiteral("%1/xdg_runtime_dir/Arabic Kalvo %2.%3.socket")
        .arg(home.path())
        .arg(BuildSettings::VersionMajor)
        .arg(BuildSettings::VersionMinor);
  }
  QString settingsFile() const { return home.path() + "/xdg_config_home/probe/QVPreferences.ispf"; }

  // An empty file outside the home, by name.
  QString makeFile(const QString& name) {
    const QString path = elsewhere.path() + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
  }

  QTemporaryDir home;
  QTemporaryDir elsewhere;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(TwoProcesses, SecondLaunchHandsItsDocumentOverQuietlyAndChangesNothing) {
  const QString document = makeFile("My Letter.qvdf");
  QProcess first;
  QByteArray firstOutput;
  start(first);
  ASSERT_TRUE(awaitLine(first, firstOutput, "STARTED")) << firstOutput.toStdString();
  const auto before = files();
  ASSERT_TRUE(before.count(QDir(home.path()).relativeFilePath(lockFile())));

  QProcess second;
  start(second, {document});
  ASSERT_TRUE(second.waitForFinished(30000));
  EXPECT_EQ(second.exitCode(), 0);
  // The document was taken: nothing to tell the user here.
  const QByteArray secondOutput = second.readAllStandardOutput();
  EXPECT_FALSE(secondOutput.contains("ALERT")) << secondOutput.toStdString();

  EXPECT_TRUE(awaitLine(first, firstOutput, "OPENED " + document)) << firstOutput.toStdString();
  EXPECT_EQ(files(), before);

  quit(first);
  QFile settings(settingsFile());
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  EXPECT_EQ(settings.readAll(), "first run\nsaved at quit\n");
  EXPECT_FALSE(QFile::exists(lockFile()));
}

// Without a document to hand over, or when the running instance cannot be reached, the second
// launch says that one instance already runs.
TEST_F(TwoProcesses, SecondLaunchSaysSoWithoutADocumentOrWhenTheHandOverFails) {
  const QString document = makeFile("Letter.qvdf");
  const QString text = makeFile("notes.txt");
  QProcess first;
  QByteArray firstOutput;
  start(first);
  ASSERT_TRUE(awaitLine(first, firstOutput, "STARTED")) << firstOutput.toStdString();

  struct Case {
    const char* name;
    QStringList arguments;
    bool removeSocket;
  };
  const Case cases[] = {{"no document", {}, false},
                        {"no document of the program", {text}, false},
                        {"the running instance unreachable", {document}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.removeSocket) {
      ASSERT_TRUE(QFile::remove(socketFile()));
    }
    QProcess second;
    start(second, c.arguments);
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0);
    const QByteArray output = second.readAllStandardOutput();
    EXPECT_EQ(output.count("ALERT"), 1) << output.toStdString();
    EXPECT_TRUE(output.contains("ALERT You already running an instance of Arabic Kalvo\n"));
  }
  quit(first);
  EXPECT_FALSE(firstOutput.contains("OPENED")) << firstOutput.toStdString();
}

// One window holds one document: the first opens, the running instance names the others.
TEST_F(TwoProcesses, OfSeveralDocumentsTheFirstOpensAndTheOthersAreNamed) {
  const QString a = makeFile("A.qvdf"), b = makeFile("B.qvdf"), c = makeFile("C.qvdf");
  QProcess first;
  QByteArray firstOutput;
  start(first);
  ASSERT_TRUE(awaitLine(first, firstOutput, "STARTED")) << firstOutput.toStdString();
  QProcess second;
  start(second, {a, makeFile("notes.txt"), b, c});
  ASSERT_TRUE(second.waitForFinished(30000));
  EXPECT_FALSE(second.readAllStandardOutput().contains("ALERT"));
  EXPECT_TRUE(awaitLine(first, firstOutput, "ALERT Only one document can be open at a time"))
      << firstOutput.toStdString();
  quit(first);
  EXPECT_EQ(firstOutput.count("OPENED"), 1) << firstOutput.toStdString();
  EXPECT_TRUE(firstOutput.contains("OPENED " + a.toUtf8() + "\n"));
  EXPECT_EQ(firstOutput.count("ALERT"), 1);
}

TEST_F(TwoProcesses, LockOfACrashedRunIsTakenOver) {
  QProcess crashed;
  QByteArray crashedOutput;
  start(crashed);
  ASSERT_TRUE(awaitLine(crashed, crashedOutput, "STARTED"));
  crashed.kill();
  ASSERT_TRUE(crashed.waitForFinished(30000));
  ASSERT_TRUE(QFile::exists(lockFile()));

  QProcess next;
  QByteArray nextOutput;
  start(next);
  EXPECT_TRUE(awaitLine(next, nextOutput, "STARTED"));
  EXPECT_FALSE(nextOutput.contains("ALERT"));
  quit(next);
}

}  // namespace
