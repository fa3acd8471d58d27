#include "tests/support/Unprivileged.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "storage/desktop/ResourceLocator.h"

namespace Unprivileged {
namespace {

constexpr uid_t kNobody = 65534;
constexpr int kWaitMs = 120000;
// Set in the run as nobody: the folder that holds the copied programs.
constexpr char kCopiedProgramsVar[] = "AK_UNPRIVILEGED_PROGRAMS";

constexpr auto kReadable = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                           QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr auto kRunnable =
    kReadable | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

// Whether this process would be stopped by permission bits.
bool bitsBite() { return geteuid() != 0; }

bool copyFile(const QString& from, const QString& to, QFileDevice::Permissions mode) {
  return QFile::copy(from, to) && QFile::setPermissions(to, mode);
}

// A copy of a folder that everyone may read and enter, whoever may reach the original.
bool copyFolder(const QString& from, const QString& to) {
  if (!QDir().mkpath(to) || !QFile::setPermissions(to, kRunnable)) return false;
  QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  while (it.hasNext()) {
    const QFileInfo entry(it.next());
    const QString target = to + u'/' + entry.fileName();
    const bool copied = entry.isDir() ? copyFolder(entry.filePath(), target)
                                      : copyFile(entry.filePath(), target, kReadable);
    if (!copied) return false;
  }
  return true;
}

// The test program, the programs it starts and the Resources folder beside them, in a folder
// everyone may enter; and a home in it of nobody's own.
bool makeCopy(const QString& root, const QStringList& programs, QString* reason) {
  const QString bin = root + QStringLiteral("/bin");
  if (!QFile::setPermissions(root, kRunnable) || !QDir().mkpath(bin) ||
      !QFile::setPermissions(bin, kRunnable)) {
    *reason = QStringLiteral("cannot make the folder %1").arg(bin);
    return false;
  }
  for (const QString& program : QStringList{QCoreApplication::applicationFilePath()} + programs) {
    if (!copyFile(program, bin + u'/' + QFileInfo(program).fileName(), kRunnable)) {
      *reason = QStringLiteral("cannot copy %1 to %2").arg(program, bin);
      return false;
    }
  }
  const QString resources = ResourceLocator::resourcesFolder();
  if (!resources.isEmpty() && !copyFolder(resources, bin + QStringLiteral("/Resources"))) {
    *reason = QStringLiteral("cannot copy %1 to %2").arg(resources, bin);
    return false;
  }
  const QString home = root + QStringLiteral("/home");
  if (!QDir().mkpath(home) || ::chown(QFile::encodeName(home).constData(), kNobody, kNobody) != 0) {
    *reason = QStringLiteral("cannot make the folder %1 for the user nobody").arg(home);
    return false;
  }
  return true;
}

}  // namespace

QString program(const QString& builtPath) {
  const QString copies = qEnvironmentVariable(kCopiedProgramsVar);
  if (copies.isEmpty()) return builtPath;
  return copies + u'/' + QFileInfo(builtPath).fileName();
}

Where runCurrentTest(QString* reason, const QStringList& programs) {
  if (bitsBite()) return Where::Here;
  const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
  if (setpriv.isEmpty()) {
    *reason = QStringLiteral("setpriv (util-linux) is not installed");
    return Where::Unavailable;
  }
  // Removed with everything in it when the test ends, whatever nobody left there.
  QTemporaryDir copy(QStringLiteral("/tmp/ak-unprivileged-XXXXXX"));
  if (!copy.isValid()) {
    *reason = QStringLiteral("no folder under /tmp for the user nobody");
    return Where::Unavailable;
  }
  if (!makeCopy(copy.path(), programs, reason)) return Where::Unavailable;
  const QString bin = copy.path() + QStringLiteral("/bin");
  const QString home = copy.path() + QStringLiteral("/home");
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString name =
      QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name());

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home);
  environment.insert(QStringLiteral("TMPDIR"), home);
  environment.insert(QString::fromLatin1(kCopiedProgramsVar), bin);
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setWorkingDirectory(home);
  child.setProcessChannelMode(QProcess::MergedChannels);
  const QString copiedTest =
      bin + u'/' + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  child.start(setpriv, {QStringLiteral("--reuid=%1").arg(kNobody),
                        QStringLiteral("--regid=%1").arg(kNobody), QStringLiteral("--clear-groups"),
                        copiedTest, QStringLiteral("--gtest_filter=") + name});
  const bool finished = child.waitForFinished(kWaitMs);
  if (!finished) child.kill();
  const QString output = QString::fromLocal8Bit(child.readAll());
  if (finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
      output.contains(QStringLiteral("[  SKIPPED ] ") + name)) {
    *reason = QStringLiteral("the run as nobody skipped:\n") + output;
    return Where::Unavailable;
  }
  const bool passed = finished && child.exitStatus() == QProcess::NormalExit &&
                      child.exitCode() == 0 &&
                      output.contains(QStringLiteral("[       OK ] ") + name);
  EXPECT_TRUE(passed) << "the run as the user nobody failed:\n" << qPrintable(output);
  return Where::RanElsewhere;
}

}  // namespace Unprivileged
