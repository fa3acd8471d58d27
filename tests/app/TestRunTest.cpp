// The test runs themselves: under CI a skipped test fails the run, and a test of read-only files
// run as root runs again as nobody from a copy that nobody can reach, wherever the build tree is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "storage/desktop/ResourceLocator.h"
#include "tests/support/Unprivileged.h"

namespace {

// A test that skips, there only in a run of this program started with AK_SKIP_PROBE set.
class SkipProbe : public ::testing::Test {
  void TestBody() override { GTEST_SKIP() << "the probe's own reason"; }
};
[[maybe_unused]] const bool kProbeRegistered = [] {
  if (!qEnvironmentVariableIsSet("AK_SKIP_PROBE")) return false;
  ::testing::RegisterTest("SkipProbe", "Skips", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> SkipProbe* { return new SkipProbe; });
  return true;
}();

TEST(TestRun, ASkipIsASkipOutsideCiAndAFailureUnderCi) {
  struct Case {
    const char* ci;  // nullptr: no CI variable
    int exitCode;
    const char* reported;
  };
  const Case cases[] = {
      {nullptr, 0, "[  SKIPPED ] SkipProbe.Skips"},
      {"false", 0, "[  SKIPPED ] SkipProbe.Skips"},
      {"true", 1, "[  FAILED  ] SkipProbe.Skips"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("CI=") + (c.ci ? c.ci : "(unset)"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("AK_SKIP_PROBE", "1");
    environment.remove("CI");
    if (c.ci) environment.insert("CI", c.ci);
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=SkipProbe.Skips")});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QByteArray output = run.readAll();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), c.exitCode) << output.toStdString();
    EXPECT_TRUE(output.contains(c.reported)) << output.toStdString();
    EXPECT_TRUE(output.contains("the probe's own reason")) << output.toStdString();
    // CTest reads a skip from this mark, whatever the exit code: under CI it must not appear.
    EXPECT_EQ(output.contains("[  SKIPPED ]"), c.exitCode == 0) << output.toStdString();
  }
}

TEST(TestRun, AReadOnlyTestRunsAsNobodyWithTheResourcesAndProgramsItNeeds) {
  AK_RUN_AS_UNPRIVILEGED_USER(QStringLiteral(AK_SHELL_PROBE));
  EXPECT_NE(geteuid(), 0u);
  // Whatever the program reads at run time is there to read.
  const QString payload = ResourceLocator::resourcePath(QStringLiteral("clpDataSml"));
  ASSERT_FALSE(payload.isEmpty());
  QFile file(payload);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_GT(file.size(), 0);
  // The other programs the test starts run too.
  QProcess probe;
  probe.start(Unprivileged::program(QStringLiteral(AK_SHELL_PROBE)), QStringList{});
  EXPECT_TRUE(probe.waitForStarted());
  probe.kill();
  probe.waitForFinished();
}

}  // namespace
