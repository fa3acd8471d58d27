#include <gtest/gtest.h>

#include <QRegularExpression>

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

TEST(Globals, RunGlobalsOfThisBuild) {
  EXPECT_TRUE(Globals::TargetMacOSMode);
  EXPECT_FALSE(Globals::TargetWin_32Mode);
  EXPECT_FALSE(Globals::TargetMacAppStoreMode);
  EXPECT_EQ(Globals::Enter, "\n");
  EXPECT_EQ(Globals::Tab, "\t");
  EXPECT_EQ(Globals::ArabicKalvoAppVersion, 500);
  EXPECT_EQ(Globals::ArabicKalvoAppFullVersion, 520);
  EXPECT_EQ(Globals::ArabicKalvoAppFullVersionString, "5.2.0");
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

TEST(Globals, ExceptionReportsAreNotShownToTheUser) {
  ScopedRecordingMessages messages;
  Globals::CurrentExceptonNo = "Global Engine-001";
  Globals::ExceptionHandler(std::make_exception_ptr(std::runtime_error("x")));
  EXPECT_TRUE(messages->recorded.isEmpty());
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
      {"Letter.qvdf", true}, {"LETTER.QVDF", true}, {"qvdf", true},      {"fooqvdf", true},
      {"Letter.qvd", false}, {"vdf", false},        {"", false},         {"Letter.qvdf.txt", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Globals::Isaarabickalvodocument(c.name), c.matches) << c.name;
    EXPECT_EQ(Globals::isaarabickalvodocument(QFileInfo(QString("/tmp/dir/") + c.name)),
              c.matches && *c.name)
        << c.name;
  }
}

}  // namespace
