#pragma once
// The built shell as real processes over one temporary home: the home's folders, starting the
// shell in it, reading its output line by line and quitting it, and the files it keeps there.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

#include "BuildSettings.h"
#include "tests/support/Unprivileged.h"

class TwoProcesses : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* var :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
      environment.insert(var, folder(QString::fromLatin1(var).toLower()));
    environment.insert("HOME", home.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
  }

  // A folder in the home by name, made if missing, that only its owner may enter.
  QString folder(const QString& name) const {
    const QString path = home.path() + "/" + name;
    QDir().mkpath(path);
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
  }

  void start(QProcess& process, const QStringList& arguments = {}) {
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(Unprivileged::program(QStringLiteral(AK_SHELL_PROBE)), arguments);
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

  // The program's own data folder, the lock and the working copies in it.
  QString supportFolder() const { return home.path() + "/xdg_data_home/Morvanti/Arabic Kalvo 5.2"; }
  QString lockFile() const {
    return supportFolder() + QStringLiteral("/Arabic Kalvo %1.%2.lock")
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
