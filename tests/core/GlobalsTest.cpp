#include <gtest/gtest.h>

#include <QRegularExpression>

#include "BuildSettings.h"
#include "core/Globals.h"
#include "tests/support/RecordingMessageService.h"

namespace {

struct ModeGuard {
  bool mac = Globals::TargetMacOSMode, win = Globals::TargetWin_32Mode;
  ~ModeGuard() {
    Globals::TargetMacOSMode = mac;
    Globals::TargetWin_32Mode = win;
  }
};

// Start-up sets the run globals from the project's version, whatever a run or a test left in
// them: tests switch to Windows mode and back through this call.
TEST(Globals, RunGlobalsOfThisBuild) {
  ModeGuard guard;
  Globals::TargetMacOSMode = false;
  Globals::TargetWin_32Mode = true;
  Globals::Enter = QStringLiteral("\r\n");
  Globals::Tab.clear();
  Globals::ArabicKalvoAppVersion = Globals::ArabicKalvoAppFullVersion = -1;
  Globals::ArabicKalvoAppFullVersionString.clear();
  Globals::InitialiseRunGlobals();

  EXPECT_TRUE(Globals::TargetMacOSMode);
  EXPECT_FALSE(Globals::TargetWin_32Mode);
  EXPECT_FALSE(Globals::TargetMacAppStoreMode);  // never set in this build
  EXPECT_EQ(Globals::Enter, "\n");
  EXPECT_EQ(Globals::Tab, "\t");
  // The version as CMake's project() gives it, "major.minor.patch"; the two numbers weigh the
  // parts 100, 10 and 1, and the short one keeps the major only.
  const QString project = QStringLiteral(AK_PROJECT_VERSION);
  EXPECT_EQ(Globals::ArabicKalvoAppFullVersionString, project);
  const QStringList parts = project.split(u'.');
  ASSERT_EQ(parts.size(), 3);
  const int major = parts[0].toInt(), minor = parts[1].toInt(), patch = parts[2].toInt();
  EXPECT_EQ(Globals::ArabicKalvoAppVersion, major * 100);
  EXPECT_EQ(Globals::ArabicKalvoAppFullVersion, major * 100 + minor * 10 + patch);
}

TEST(Globals, PaddingOfWindowsModeTexts) {
  struct Case {
    int length;
    int expected;
  } cases[] = {{59, 61}, {60, 60}, {75, 75}, {0, 61}, {1, 61}};
  for (const auto& c : cases) {
    const QString padded = Globals::PaddCharectors(QString(c.length, u'x'), 60);
    EXPECT_EQ(padded.size(), c.expected) << c.length;
    EXPECT_TRUE(padded.startsWith(QString(c.length, u'x')));
  }
  // Characters are counted, not bytes.
  EXPECT_EQ(Globals::PaddCharectors(QString(59, QChar(0x0628)), 60).size(), 61);
}

TEST(Globals, MessagesArePaddedOnlyOutsideMacMode) {
  ModeGuard guard;
  ScopedRecordingMessages messages;
  Globals::Messages("Hello", "World");
  Globals::TargetMacOSMode = false;
  Globals::TargetWin_32Mode = true;
  Globals::Messages("Hello");
  ASSERT_EQ(messages->recorded.size(), 2);
  EXPECT_EQ(messages->recorded[0].message, "Hello");
  EXPECT_EQ(messages->recorded[0].explanation, "World");
  EXPECT_EQ(messages->recorded[1].message, "Hello" + QString(56, u' '));
  EXPECT_EQ(messages->recorded[1].explanation, QString(61, u' '));
}

TEST(Globals, ShowMessagesIsTrueOnlyForOk) {
  ScopedRecordingMessages messages;
  messages->queueAnswer(0);
  messages->queueAnswer(1);
  EXPECT_FALSE(Globals::ShowMessages("Reset?", "All settings"));
  EXPECT_TRUE(Globals::ShowMessages("Reset?", "All settings"));
  EXPECT_FALSE(Globals::ShowMessages("Reset?", "no answer queued"));
}

// The handler composes the report and writes it to the log; only a build with debug messages
// shows it to the user (the release build does not).
TEST(Globals, ExceptionReportsAreNotShownToTheUser) {
  static QStringList logged;
  logged.clear();
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg) logged << text;
      });
  ScopedRecordingMessages messages;
  Globals::CurrentExceptonNo = "Global Engine-001";
  Globals::ExceptionHandler(std::make_exception_ptr(std::out_of_range("x")));
  qInstallMessageHandler(previous);

  const QString report = QStringLiteral("Global Engine-001\nE-005 Error(Out of Bonds)");
  EXPECT_EQ(Globals::LastExceptionReport(), report);
  // One log line: the report with its line end as a blank.
  EXPECT_EQ(logged, QStringList{QStringLiteral("Global Engine-001 E-005 Error(Out of Bonds)")});
  if (BuildSettings::DebugMessages) {
    ASSERT_EQ(messages->recorded.size(), 1);
    EXPECT_EQ(messages->recorded[0].message, report);
  } else {
    EXPECT_TRUE(messages->recorded.isEmpty());
  }
}

TEST(Globals, RandomStringHasSevenDigits) {
  const QRegularExpression shape("^Arabic[1-9][0-9]{6}\\.isdd$");
  for (int i = 0; i < 200; ++i) {
    const QString name = Globals::GetRandomString("Arabic", ".isdd");
    EXPECT_EQ(name.size(), 18);
    EXPECT_TRUE(shape.match(name).hasMatch()) << name.toStdString();
  }
}

TEST(Globals, DocumentNameTest) {
  struct Case {
    const char* name;
    bool matches;
  } cases[] = {
      {"Letter.qvdf", true}, {"LETTER.QVDF", true}, {"qvdf", true}, {"fooqvdf", true},
      {"Letter.qvd", false}, {"vdf", false},        {"", false},    {"Letter.qvdf.txt", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Globals::Isaarabickalvodocument(c.name), c.matches) << c.name;
    EXPECT_EQ(Globals::isaarabickalvodocument(QFileInfo(QString("/tmp/dir/") + c.name)),
              c.matches && *c.name)
        << c.name;
  }
}

}  // namespace
