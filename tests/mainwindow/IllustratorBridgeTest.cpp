#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>

#include "controls/ProgressBarWindowClass.h"
#include "core/Globals.h"
#include "engine/tables/ScrambleModule.h"
#include "mainwindow/AppleScriptModule.h"
#include "mainwindow/IllustratorBridge.h"
#include "storage/desktop/ClipboardPayload.h"
#include "storage/desktop/ResourceLocator.h"
#include "storage/settings/JobGlobals.h"
#include "tests/support/RecordingMessageService.h"
#include "tests/support/RecordingScriptHost.h"

namespace {

using IllustratorBridge::EnableIllustrator;
using IllustratorBridge::SampleLine;

const QString NotRunning = QStringLiteral("Adobe Illustrator not Running");
const QString NotRunningExplanation =
    QStringLiteral("Please open application 'Adobe Illustrator CS5' or newer then try again.");

QByteArray plainSource(const char* name) {
  QFile file(QStringLiteral(AK_BRIDGE_PLAIN_DIR "/") + QString::fromLatin1(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// Writes what the user would see into one log: the wait notice as it is shown, and each text
// the clipboard takes.
class Observer : public QObject {
 public:
  explicit Observer(QStringList& log) : log_(log) {
    qApp->installEventFilter(this);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
      const QMimeData* held = QGuiApplication::clipboard()->mimeData();
      if (held && held->hasText()) log_ << QStringLiteral("clipboard: ") + held->text();
    });
  }
  ~Observer() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* wait = qobject_cast<ProgressBarWindowClass*>(watched))
        log_ << QStringLiteral("wait: ") + wait->StaticText1()->text();
    }
    return false;
  }

 private:
  QStringList& log_;
};

class EnableIllustratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScrambleModule::SetKeyPiecesFromBuild();
    ProgressBarWindowClass::setCloseDelay(0);
    JobGlobals::LocalSettings = makeSettingsDict();
    ResourceLocator::setResourcesFolder(QString());
    ClipboardPayload::forgetForTests();
    Globals::CurrentExceptonNo.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("what the user copied"));
    observer_ = std::make_unique<Observer>(host->log);
    IllustratorBridge::hooks().bringProgramToFront = [this] { host->log << "front"; };
    IllustratorBridge::hooks().showDoneNotice = [this] { host->log << "notice"; };
  }
  void TearDown() override {
    observer_.reset();
    IllustratorBridge::hooks() = {};
    ProgressBarWindowClass::setCloseDelay(ProgressBarWindowClass::DefaultCloseDelayMs);
    ResourceLocator::setResourcesFolder(QString());
    ClipboardPayload::forgetForTests();
    // The wait notices of the run are deleted once the loop would have come back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The full run, step by step, as the log shows it.
  static QStringList fullRun() {
    return {"script",
            "wait: " + IllustratorBridge::WaitText,
            "payload",
            "script",
            "clipboard: " + SampleLine,
            "front",
            "notice"};
  }

  ScopedRecordingMessages messages;
  ScopedRecordingScriptHost host;
  std::unique_ptr<Observer> observer_;
};

// What the user pastes after the command: the sample line as plain text, letters in logical
// order and not yet shaped (the drawing application shapes it).
TEST_F(EnableIllustratorTest, SampleLineIsTheTwentyThreeCharactersGiven) {
  EnableIllustrator();
  const QMimeData* held = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(held && held->hasFormat(QStringLiteral("text/plain")));
  const QString pasted = QString::fromUtf8(held->data(QStringLiteral("text/plain")));
  const std::u32string expected =
      U"\u0627\u0637\u0628\u0639 \u0643\u0644\u0645\u0627\u062A\u0643 "
      U"\u0627\u0644\u0639\u0631\u0628\u064A\u0629 \u0647\u0646\u0627";
  EXPECT_EQ(pasted.toStdU32String(), expected);
  EXPECT_EQ(pasted.toStdU32String().size(), 23u);
}

// Without a scripting host (this system's own host, and any other that has none) the command says
// that it needs Mac OS X and its scripting host, and changes nothing.
TEST_F(EnableIllustratorTest, WithoutAScriptingHostItSaysItNeedsMacOSX) {
  host->scripting = false;
  for (bool linuxHost : {false, true}) {
    SCOPED_TRACE(linuxHost ? "the Linux host" : "a host without scripts");
    if (linuxHost) Platform::setScriptHost(nullptr);
    host->log.clear();
    messages->recorded.clear();
    EnableIllustrator();
    ASSERT_EQ(messages->recorded.size(), 1);
    EXPECT_EQ(messages->recorded[0].message,
              QStringLiteral("Enabling Arabic in Illustrator needs Mac OS X"));
    EXPECT_TRUE(messages->recorded[0].explanation.contains(QStringLiteral("AppleScript")));
    EXPECT_TRUE(messages->recorded[0].explanation.contains(QStringLiteral("Mac OS X")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("what the user copied"));
    EXPECT_TRUE(host->log.isEmpty());  // no script, no wait notice, no front, no notice
  }
}

// With a scripting host, the first and only step before anything changes is the running check
// of the drawing application; an application that is not running gets the Mac text.
TEST_F(EnableIllustratorTest, WithAScriptingHostItAsksForTheRunningApplication) {
  host->answer = [](const QString&) { return Platform::ScriptResult{true, "0", {}}; };
  EnableIllustrator();
  ASSERT_EQ(host->scripts.size(), 1);
  EXPECT_EQ(host->scripts[0], AppleScriptModule::RunningCheckScript);
  EXPECT_TRUE(host->scripts[0].startsWith(
      QStringLiteral("if application \"Adobe Illustrator\" is running then\r")));
  ASSERT_EQ(messages->recorded.size(), 1);
  EXPECT_EQ(messages->recorded[0].message, NotRunning);
  EXPECT_EQ(messages->recorded[0].explanation, NotRunningExplanation);
  EXPECT_EQ(host->log, QStringList{"script"});  // no wait notice, no payload
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("what the user copied"));

  // Asked again on the next click: nothing remembers the answer.
  host->answer = {};
  host->log.clear();
  EnableIllustrator();
  EXPECT_EQ(host->scripts.value(1), AppleScriptModule::RunningCheckScript);
  EXPECT_EQ(host->log.value(0), QStringLiteral("script"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), SampleLine);
}

TEST_F(EnableIllustratorTest, OnlyTheResultOneCountsAsRunning) {
  struct Case {
    Platform::ScriptResult check;
    bool running;
  };
  const Case cases[] = {
      {{true, "1", {}}, true},          {{true, "0", {}}, false},   {{true, "", {}}, false},
      {{true, " 1", {}}, false},        {{true, "1\r", {}}, false}, {{true, "true", {}}, false},
      {{false, "1", "refused"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.check.result.toStdString());
    host->answer = [&](const QString&) { return c.check; };
    host->scripts.clear();
    EXPECT_EQ(AppleScriptModule::IsIllustratorRunning(), c.running);
    EXPECT_EQ(host->scripts, QStringList{AppleScriptModule::RunningCheckScript});

    host->log.clear();
    messages->recorded.clear();
    if (!c.running) {
      EnableIllustrator();
      EXPECT_EQ(messages->texts(), QStringList{NotRunning});
      EXPECT_EQ(host->log, QStringList{"script"});
      EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("what the user copied"));
    }
  }
}

TEST_F(EnableIllustratorTest, PayloadThenScriptThenSampleLineOnEveryRun) {
  EnableIllustrator();
  EnableIllustrator();  // every click repeats every step
  EXPECT_EQ(host->log, fullRun() + fullRun());
  EXPECT_TRUE(messages->recorded.isEmpty());

  // The running check, then the stored enabling script as its source reads.
  const QString enabling = QString::fromUtf8(plainSource("EnablingScript.applescript"));
  EXPECT_EQ(host->scripts, (QStringList{AppleScriptModule::RunningCheckScript, enabling,
                                        AppleScriptModule::RunningCheckScript, enabling}));
  // The script found only the payload on the clipboard, under the private type.
  const QString type = QString::fromUtf8(plainSource("PayloadType.txt").trimmed());
  EXPECT_EQ(host->formatsAtRun[1], QStringList{type});
  EXPECT_EQ(host->placedType, type);
  EXPECT_EQ(host->placedBytes, plainSource("Payload.txt"));

  // Afterwards the clipboard holds exactly the sample line, and the payload is gone.
  const QMimeData* held = QGuiApplication::clipboard()->mimeData();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), SampleLine);
  EXPECT_FALSE(held->hasFormat(type));
}

TEST_F(EnableIllustratorTest, TheNoticeAndTheFrontFollowUnlessSilenced) {
  struct Case {
    std::optional<SettingValue> silenced;
    bool shown;
  };
  const Case cases[] = {
      {std::nullopt, true}, {SettingValue(false), true}, {SettingValue(true), false}};
  for (const Case& c : cases) {
    JobGlobals::LocalSettings = makeSettingsDict();
    if (c.silenced) JobGlobals::LocalSettings->set("ExportInfoWindowCheckBoxForAI", *c.silenced);
    host->log.clear();
    EnableIllustrator();
    QStringList expected = fullRun();
    if (!c.shown) expected.erase(expected.end() - 2, expected.end());
    EXPECT_EQ(host->log, expected) << c.shown;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), SampleLine);
  }
}

// A step that fails ends the command with its message: no sample line, no front, no notice.
TEST_F(EnableIllustratorTest, AFailedStepEndsTheCommandWithAMessage) {
  QTemporaryDir noResources;
  struct Case {
    const char* name;
    std::function<void()> arrange;
    QStringList log;
    QString message;
    QString explanation;
  };
  const QString wait = "wait: " + IllustratorBridge::WaitText;
  const Case cases[] = {
      {"script fails",
       [&] {
         host->answer = [](const QString& source) {
           if (source == AppleScriptModule::RunningCheckScript)
             return Platform::ScriptResult{true, "1", {}};
           return Platform::ScriptResult{false, {}, "Expected end of line but found \"paste\"."};
         };
       },
       {"script", wait, "payload", "script"},
       "Arabic Input could not be enabled",
       "Expected end of line but found \"paste\"."},
      {"payload refused",
       [&] { host->placeSucceeds = false; },
       {"script", wait, "payload"},
       "Unknown Error occured",
       ""},
      {"payload file missing",
       [&] { ResourceLocator::setResourcesFolder(noResources.path()); },
       {"script", wait},
       "Unknown Error occured",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host->answer = nullptr;
    host->placeSucceeds = true;
    host->log.clear();
    messages->recorded.clear();
    ResourceLocator::setResourcesFolder(QString());
    ClipboardPayload::forgetForTests();
    c.arrange();
    EnableIllustrator();
    EXPECT_EQ(host->log, c.log);
    ASSERT_EQ(messages->recorded.size(), 1);
    EXPECT_EQ(messages->recorded[0].message, c.message);
    EXPECT_EQ(messages->recorded[0].explanation, c.explanation);
    EXPECT_NE(QGuiApplication::clipboard()->text(), SampleLine);
  }
}

TEST_F(EnableIllustratorTest, AnExceptionEndsTheCommandUnderItsLocationCode) {
  host->answer = [](const QString& source) -> Platform::ScriptResult {
    if (source == AppleScriptModule::RunningCheckScript) return {true, "1", {}};
    throw std::runtime_error("host failed");
  };
  EnableIllustrator();
  EXPECT_EQ(Globals::CurrentExceptonNo, QStringLiteral("Export Engine-001"));
  EXPECT_FALSE(host->log.contains("notice"));
  EXPECT_NE(QGuiApplication::clipboard()->text(), SampleLine);
}

// The running check's two branches give exactly the results the program tells apart: the
// branch for a running application returns what IsIllustratorRunning takes as running, the other
// branch what it does not. The host answers with the value of the branch the script would take.
TEST(AppleScriptModule, ScriptTextsHaveTheirGivenShape) {
  const QStringList lines = AppleScriptModule::RunningCheckScript.split(u'\r');
  // if <test> then / <running branch> / else / <other branch> / end if, each line ended by CR.
  ASSERT_EQ(lines.size(), 6);
  ASSERT_EQ(lines[0], QStringLiteral("if application \"Adobe Illustrator\" is running then"));
  ASSERT_EQ(lines[2], QStringLiteral("else"));
  ASSERT_EQ(lines[4], QStringLiteral("end if"));
  EXPECT_TRUE(lines[5].isEmpty());
  const auto returned = [](const QString& line) {
    const QString statement = line.trimmed();
    EXPECT_TRUE(statement.startsWith(QStringLiteral("return "))) << line.toStdString();
    return statement.mid(7);
  };
  ScopedRecordingScriptHost host;
  for (const bool running : {true, false}) {
    SCOPED_TRACE(running ? "running" : "not running");
    const QString value = returned(lines[running ? 1 : 3]);
    host->answer = [&](const QString&) { return Platform::ScriptResult{true, value, {}}; };
    EXPECT_EQ(AppleScriptModule::IsIllustratorRunning(), running);
  }

  // The settings script opens the keyboard's input-source list, one statement a line, inside
  // one tell block.
  const QStringList settings = AppleScriptModule::InputSourceSettingsScript.split(u'\r');
  ASSERT_GE(settings.size(), 3);
  EXPECT_EQ(settings.first().trimmed(), QStringLiteral("tell application \"System Preferences\""));
  EXPECT_EQ(settings.last().trimmed(), QStringLiteral("end tell"));
  EXPECT_TRUE(
      settings.contains(QStringLiteral("  set current pane to pane \"com.apple.Localization\"")));
  EXPECT_TRUE(
      settings.contains(QStringLiteral("  tell current pane to reveal anchor \"InputMenu\"")));
}

TEST(AppleScriptModule, ShowPrefScriptOpensTheSettingsEachTime) {
  ScopedRecordingScriptHost host;
  AppleScriptModule::ShowPrefScript();
  AppleScriptModule::ShowPrefScript();
  EXPECT_EQ(host->log, (QStringList{"settings", "settings"}));
  EXPECT_EQ(host->settingsScripts, QStringList(2, AppleScriptModule::InputSourceSettingsScript));
}

}  // namespace
