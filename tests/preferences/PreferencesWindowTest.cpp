// The Preferences window over a real preferences database and a real document working copy, with
// a fake main window and recorded messages.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "controls/LocalSettingsCheckBoxClass.h"
#include "controls/LocalSettingsTabPanelClass.h"
#include "controls/OKCancelControls.h"
#include "controls/PreferencesCheckBoxClass.h"
#include "controls/PreferencesExportMenuClass.h"
#include "controls/PreferencesFontSizeClass.h"
#include "controls/PreferencesPopupClass.h"
#include "controls/PreferencesPopupNameMatchClass.h"
#include "preferences/PreferencesWindow.h"
#include "storage/preferences/LocalSettingDefaults.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"
#include "tests/storage/DocumentFixture.h"

namespace {

int32_t intOf(const SettingsDictPtr& d, const char* key) {
  return SettingConvert::toInt32(d->value(QString::fromLatin1(key)));
}
QString textOf(const SettingsDictPtr& d, const char* key) {
  return SettingConvert::toText(d->value(QString::fromLatin1(key)));
}

class PreferencesWindowTest : public DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    DocumentModule::CreateEmptyDocument();
    ASSERT_TRUE(DocumentModule::JobOpened);
    view->calls.clear();
  }
  void TearDown() override {
    settle();
    DocumentFixture::TearDown();
  }

  static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  static PreferencesWindow* open(bool saveGlobally) {
    PreferencesWindow* w = PreferencesWindow::instance();
    w->setSaveGlobally(saveGlobally);
    w->show();
    return w;
  }
  static void ok(PreferencesWindow* w) { w->OKCancelControlSmall1()->OKButton()->click(); }
  static void cancel(PreferencesWindow* w) { w->OKCancelControlSmall1()->CancelButton()->click(); }

  // What a database row holds, read into a dictionary of its own.
  static SettingsDictPtr stored(bool defaults) {
    const SettingsDictPtr live = JobGlobals::Preferences;
    JobGlobals::Preferences = makeSettingsDict();
    EXPECT_TRUE(defaults ? DictionaryModule::LoadDictionaryFromLocalDB("GlobalPreferences")
                         : DictionaryModule::LoadDictionaryFromItemDB("Preferences"));
    const SettingsDictPtr result = JobGlobals::Preferences;
    JobGlobals::Preferences = live;
    return result;
  }
  static SettingsDictPtr storedLocalSettings() {
    const SettingsDictPtr live = JobGlobals::LocalSettings;
    JobGlobals::LocalSettings = makeSettingsDict();
    EXPECT_TRUE(DictionaryModule::LoadDictionaryFromLocalDB("LocalSettings"));
    const SettingsDictPtr result = JobGlobals::LocalSettings;
    JobGlobals::LocalSettings = live;
    return result;
  }
};

// In both modes the size is kept within 12 to 100; the field shows what was stored.
TEST_F(PreferencesWindowTest, TheDisplaySizeIsKeptWithinTheLimitsInBothModes) {
  struct Case {
    const char* typed;
    int32_t stored;
    const char* shown;
  };
  const Case cases[] = {{"abc", 12, "12"},     {"150", 100, "100"}, {"0", 12, "12"},
                        {"-3", 12, "12"},      {"12", 12, "12"},    {"100", 100, "100"},
                        {"18 pt", 18, "18 pt"}};
  for (bool defaults : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(QStringLiteral("%1 in %2 mode")
                       .arg(c.typed, defaults ? "default" : "document")
                       .toStdString());
      messages->recorded.clear();
      QPointer<PreferencesWindow> w = open(defaults);
      w->DisplayFontSizeField()->setText(QString::fromLatin1(c.typed));
      ok(w);
      ASSERT_TRUE(w);
      EXPECT_EQ(w->result(), QDialog::Accepted);
      EXPECT_EQ(w->DisplayFontSizeField()->text(), QString::fromLatin1(c.shown));
      EXPECT_EQ(intOf(JobGlobals::Preferences, "DisplayFontSizeField"), c.stored);
      EXPECT_EQ(intOf(stored(defaults), "DisplayFontSizeField"), c.stored);
      EXPECT_EQ(messages->texts(),
                defaults ? QStringList{"Preferences Saved as Default"} : QStringList{});
      settle();
      EXPECT_FALSE(w);  // closed and destroyed: the next use builds a fresh window
    }
  }
}

TEST_F(PreferencesWindowTest, OkInDocumentModeStoresIntoTheDocumentAndRefreshesTheMainWindow) {
  const int32_t defaultAlignment = intOf(stored(true), "AlignmentPopupMenu");
  QPointer<PreferencesWindow> w = open(false);
  EXPECT_TRUE(w->GlobalPrefsBevelButton()->isVisible());
  EXPECT_FALSE(w->Label7()->isVisible());
  w->AlignmentPopupMenu()->setCurrentIndex(2);
  w->LigatureCheckBox()->setChecked(true);
  w->NumberConvertPopupMenu()->setCurrentIndex(1);
  w->DisplayFontSizeField()->setText("40");
  w->PreferecesTabPanel()->setCurrentIndex(1);
  ok(w);

  EXPECT_EQ(w->result(), QDialog::Accepted);
  EXPECT_EQ(view->calls, QStringList{"UpdateDisplay"});
  const SettingsDictPtr document = stored(false);
  EXPECT_EQ(intOf(document, "AlignmentPopupMenu"), 2);
  EXPECT_TRUE(SettingConvert::toBool(document->value("LigatureCheckBox")));
  EXPECT_EQ(intOf(document, "NumberConvertPopupMenu"), 1);
  EXPECT_EQ(intOf(document, "DisplayFontSizeField"), 40);
  EXPECT_EQ(intOf(stored(true), "AlignmentPopupMenu"), defaultAlignment);  // defaults untouched
  EXPECT_EQ(intOf(storedLocalSettings(), "PreferecesTabPanel"), 1);
  EXPECT_TRUE(messages->recorded.isEmpty());
}

// A size at which the typing area cannot show its text is said in the window, which stays open
// with the size entered; nothing is stored or refreshed until a size that fits is chosen.
TEST_F(PreferencesWindowTest, ASizeTheTypingAreaCannotTakeIsSaidBeforeTheWindowCloses) {
  const int32_t storedSize = intOf(stored(false), "DisplayFontSizeField");
  // The typing area of the main window, asked at the size the window has put in the settings.
  view->fontRefusal = [] {
    const int32_t points = intOf(JobGlobals::Preferences, "DisplayFontSizeField");
    return points > 60 ? QStringLiteral("At %1 pt the text would take too many lines.").arg(points)
                       : QString();
  };
  QPointer<PreferencesWindow> w = open(false);
  w->DisplayFontSizeField()->setText("90");
  ok(w);

  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_NE(w->result(), QDialog::Accepted);
  ASSERT_EQ(messages->recorded.size(), 1);
  EXPECT_EQ(messages->recorded[0].message,
            QStringLiteral("The typing area cannot show its text at 90 pt"));
  EXPECT_EQ(messages->recorded[0].explanation,
            QStringLiteral("At 90 pt the text would take too many lines. Choose a smaller size."));
  EXPECT_EQ(w->DisplayFontSizeField()->text(), QStringLiteral("90"));
  EXPECT_TRUE(view->calls.isEmpty());
  EXPECT_EQ(intOf(stored(false), "DisplayFontSizeField"), storedSize);

  // A size that fits closes the window as usual.
  messages->recorded.clear();
  w->DisplayFontSizeField()->setText("48");
  ok(w);
  EXPECT_EQ(w->result(), QDialog::Accepted);
  EXPECT_EQ(view->calls, QStringList{"UpdateDisplay"});
  EXPECT_EQ(intOf(stored(false), "DisplayFontSizeField"), 48);
  EXPECT_TRUE(messages->recorded.isEmpty());

  // Cancel after a refused size takes it back.
  w = open(false);
  w->DisplayFontSizeField()->setText("100");
  ok(w);
  cancel(w);
  EXPECT_EQ(intOf(JobGlobals::Preferences, "DisplayFontSizeField"), 48);
}

// However the window is left without OK, every setting is as it was when it opened; only the
// selected tab is remembered.
TEST_F(PreferencesWindowTest, LeavingWithoutOkLeavesEverySettingAsItWas) {
  const std::function<void(PreferencesWindow*)> ways[] = {
      [](PreferencesWindow* w) { cancel(w); },
      [](PreferencesWindow* w) { QTest::keyClick(w->GlobalPrefsBevelButton(), Qt::Key_Escape); },
      [](PreferencesWindow* w) { w->close(); },
  };
  JobGlobals::Preferences->set("TextFontPopupMenu", "No Such Family Here");
  const SettingsDict before = *JobGlobals::Preferences;
  const SettingsDictPtr documentBefore = stored(false);
  const SettingsDictPtr defaultsBefore = stored(true);
  const SettingValue weeklyBefore = JobGlobals::LocalSettings->value("CheckUpdateweeklyCheck");
  ASSERT_TRUE(LocalSettingDefaults::weeklyUpdateCheckEnabled());
  for (size_t i = 0; i < std::size(ways); ++i) {
    SCOPED_TRACE(i);
    QPointer<PreferencesWindow> w = open(false);
    EXPECT_EQ(w->TextFontPopupMenu()->currentText(), "System");
    w->AlignmentPopupMenu()->setCurrentIndex(3);
    w->EXPORTPopupMenu()->setCurrentIndex(4);
    w->WrapCheckBox()->setChecked(!w->WrapCheckBox()->isChecked());
    w->DisplayFontSizeField()->setText("77");
    w->CheckUpdateweeklyCheck()->setChecked(false);
    w->PreferecesTabPanel()->setCurrentIndex(2);
    w->GlobalPrefsBevelButton()->setFocus();
    ways[i](w);

    ASSERT_TRUE(w);
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(*JobGlobals::Preferences == before);
    EXPECT_EQ(textOf(JobGlobals::Preferences, "TextFontPopupMenu"), "No Such Family Here");
    EXPECT_EQ(JobGlobals::LocalSettings->value("CheckUpdateweeklyCheck"), weeklyBefore);
    EXPECT_TRUE(LocalSettingDefaults::weeklyUpdateCheckEnabled());
    EXPECT_EQ(intOf(JobGlobals::LocalSettings, "PreferecesTabPanel"), 2);
    EXPECT_TRUE(*stored(false) == *documentBefore);
    EXPECT_TRUE(*stored(true) == *defaultsBefore);
    settle();
  }
  EXPECT_TRUE(view->calls.isEmpty());  // refreshing after Cancel is the caller's
  EXPECT_TRUE(messages->recorded.isEmpty());

  // The next window opens on the tab selected last.
  EXPECT_EQ(open(false)->PreferecesTabPanel()->currentIndex(), 2);
}

TEST_F(PreferencesWindowTest, TheFontListHoldsEveryFamilyAndAMissingFontReadsSystem) {
  JobGlobals::Preferences->set("TextFontPopupMenu", "No Such Family Here");
  QPointer<PreferencesWindow> w = open(false);
  const QStringList families = QFontDatabase::families();
  ASSERT_FALSE(families.isEmpty());
  PreferencesPopupNameMatchClass* fonts = w->TextFontPopupMenu();
  ASSERT_EQ(fonts->count(), families.size() + 2);
  EXPECT_EQ(fonts->itemText(0), "System");
  EXPECT_EQ(fonts->itemText(2), families.first());
  EXPECT_EQ(fonts->itemText(fonts->count() - 1), families.last());
  EXPECT_EQ(fonts->currentIndex(), 0);
  ok(w);
  EXPECT_EQ(textOf(JobGlobals::Preferences, "TextFontPopupMenu"), "System");
  EXPECT_EQ(textOf(stored(false), "TextFontPopupMenu"), "System");
  settle();

  // An installed family is found again at the next opening.
  w = open(false);
  w->TextFontPopupMenu()->setCurrentIndex(2);
  ok(w);
  settle();
  EXPECT_EQ(open(false)->TextFontPopupMenu()->currentText(), families.first());
}

TEST_F(PreferencesWindowTest, DefaultModeWritesTheDefaultsAndSaysSoOnlyWhenItWrote) {
  QPointer<PreferencesWindow> w = open(true);
  EXPECT_FALSE(w->GlobalPrefsBevelButton()->isVisible());
  EXPECT_TRUE(w->Label7()->isVisible());
  EXPECT_EQ(w->Label7()->text(), "Changes are applied to all New Documents. ");
  w->AlignmentPopupMenu()->setCurrentIndex(1);
  w->NumberPopupMenu()->setCurrentIndex(1);
  ok(w);
  EXPECT_EQ(w->result(), QDialog::Accepted);
  const SettingsDictPtr defaults = stored(true);
  EXPECT_EQ(intOf(defaults, "AlignmentPopupMenu"), 1);
  EXPECT_EQ(intOf(defaults, "NumberPopupMenu"), 1);
  EXPECT_EQ(messages->texts(), QStringList{"Preferences Saved as Default"});
  EXPECT_EQ(messages->recorded.first().icon, Services::AlertIcon::Note);  // information
  EXPECT_TRUE(view->calls.isEmpty());
  settle();

  // While settings are not being saved nothing is written and nothing claims it was.
  messages->recorded.clear();
  Globals::DoNotSaveSettings = true;
  w = open(true);
  w->AlignmentPopupMenu()->setCurrentIndex(3);
  ok(w);
  EXPECT_EQ(w->result(), QDialog::Accepted);
  EXPECT_EQ(intOf(stored(true), "AlignmentPopupMenu"), 1);
  EXPECT_TRUE(messages->recorded.isEmpty());
}

// The button stores the live settings as the defaults: the menus' changes, and the stored size
// (kept within the limits) rather than an unconfirmed edit of the field. The window stays open.
TEST_F(PreferencesWindowTest, SaveSettingsAsDefaultStoresTheLiveSettingsAndStaysOpen) {
  JobGlobals::Preferences->set("DisplayFontSizeField", int32_t{150});
  QPointer<PreferencesWindow> w = open(false);
  w->AlignmentPopupMenu()->setCurrentIndex(3);
  w->DisplayFontSizeField()->setText("40");
  w->GlobalPrefsBevelButton()->click();
  EXPECT_TRUE(w->isVisible());
  SettingsDictPtr defaults = stored(true);
  EXPECT_EQ(intOf(defaults, "AlignmentPopupMenu"), 3);
  EXPECT_EQ(intOf(defaults, "DisplayFontSizeField"), 100);
  EXPECT_EQ(messages->texts(), QStringList{"Preferences Saved as Default"});
  EXPECT_EQ(messages->recorded.first().icon, Services::AlertIcon::Note);

  messages->recorded.clear();
  Globals::DoNotSaveSettings = true;
  w->GlobalPrefsBevelButton()->click();
  EXPECT_TRUE(messages->recorded.isEmpty());
  Globals::DoNotSaveSettings = false;
  cancel(w);
}

// The General tab's box is the one weekly-check setting the start-up check reads.
TEST_F(PreferencesWindowTest, TheWeeklyCheckBoxGovernsTheStartUpCheck) {
  ASSERT_TRUE(LocalSettingDefaults::weeklyUpdateCheckEnabled());
  QPointer<PreferencesWindow> w = open(false);
  EXPECT_TRUE(w->CheckUpdateweeklyCheck()->isChecked());
  w->CheckUpdateweeklyCheck()->setChecked(false);
  ok(w);
  EXPECT_FALSE(LocalSettingDefaults::weeklyUpdateCheckEnabled());
  settle();

  // Off survives the next start, although a False Boolean is never stored.
  JobGlobals::LocalSettings = storedLocalSettings();
  EXPECT_FALSE(LocalSettingDefaults::weeklyUpdateCheckEnabled());
  w = open(false);
  EXPECT_FALSE(w->CheckUpdateweeklyCheck()->isChecked());
  w->CheckUpdateweeklyCheck()->setChecked(true);
  ok(w);
  JobGlobals::LocalSettings = storedLocalSettings();
  EXPECT_TRUE(LocalSettingDefaults::weeklyUpdateCheckEnabled());
}

TEST_F(PreferencesWindowTest, InWindowsModeTheLayoutIsTheSystemOne) {
  Globals::TargetWin_32Mode = true;
  Globals::TargetMacOSMode = false;
  QPointer<PreferencesWindow> w = open(false);
  Globals::TargetWin_32Mode = false;
  Globals::TargetMacOSMode = true;
  EXPECT_FALSE(w->InputMethodPopupMenu()->isEnabled());
  EXPECT_EQ(w->InputMethodPopupMenu()->currentText(), "Use System Keyboard Inputs");
  ok(w);
  EXPECT_EQ(intOf(stored(false), "InputMethodPopupMenu"), 2);
}

}  // namespace
