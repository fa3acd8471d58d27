#include "tests/support/Unprivileged.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace Unprivileged {
namespace {

constexpr uid_t kNobody = 65534;
constexpr int kWaitMs = 120000;

// nobody must be able to reach the program: every folder above it searchable by others.
bool reachableByOthers(const QString& program) {
  QFileInfo info(program);
  if (!info.permission(QFileDevice::ExeOther)) return false;
  for (QDir dir = info.absoluteDir(); !dir.isRoot(); dir.cdUp()) {
    if (!QFileInfo(dir.absolutePath()).permission(QFileDevice::ExeOther)) return false;
  }
  return true;
}

// Whether this process would be stopped by permission bits.
bool bitsBite() { return geteuid() != 0; }

}  // namespace

Where runCurrentTest(QString* reason) {
  if (bitsBite()) return Where::Here;
  const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
  if (setpriv.isEmpty()) {
    *reason = QStringLiteral("setpriv (util-linux) is not installed");
    return Where::Unavailable;
  }
  const QString program = QCoreApplication::applicationFilePath();
  if (!reachableByOthers(program)) {
    *reason = QStringLiteral("the user nobody cannot reach %1").arg(program);
    return Where::Unavailable;
  }
  // A folder of nobody's own for the run's temporary files and home.
  QTemporaryDir scratch(QStringLiteral("/tmp/ak-unprivileged-XXXXXX"));
  if (!scratch.isValid() ||
      ::chown(QFile::encodeName(scratch.path()).constData(), kNobody, kNobody) != 0) {
    *reason = QStringLiteral("no folder under /tmp for the user nobody");
    return Where::Unavailable;
  }
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString name =
      QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name());

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), scratch.path());
  environment.insert(QStringLiteral("TMPDIR"), scratch.path());
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setWorkingDirectory(scratch.path());
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(setpriv, {QStringLiteral("--reuid=%1").arg(kNobody),
                        QStringLiteral("--regid=%1").arg(kNobody), QStringLiteral("--clear-groups"),
                        program, QStringLiteral("--gtest_filter=") + name});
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
