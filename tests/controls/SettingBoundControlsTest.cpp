#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "SettingsFixture.h"
#include "controls/LocalSettingsCheckBoxClass.h"
#include "controls/LocalSettingsTabPanelClass.h"
#include "controls/PreferencesCheckBoxClass.h"
#include "controls/PreferencesFontSizeClass.h"
#include "controls/PreferencesPopupClass.h"
#include "controls/PreferencesPopupNameMatchClass.h"
#include "controls/PreferencesTextAreaFieldClass.h"
#include "controls/SettingBinding.h"
#include "storage/preferences/LocalSettingDefaults.h"

namespace {

// A window holding one bound control: it is made, the window connects, the controls open, then the
// window runs its own Open work; flush and close as a window does them before a save and on close.
template <class Control>
struct Window {
  QWidget widget;
  Control* control;
  explicit Window(const QString& key) : control(new Control(&widget)) {
    control->setObjectName(key);
  }
  void open() { ControlLifecycle::openAll(&widget); }
  void flush() { SettingBinding::flushAll(&widget); }
  void close() { ControlLifecycle::closeAll(&widget); }
};

void fillRows(QComboBox& menu, int n) {
  for (int i = 0; i < n; ++i) menu.addItem(QStringLiteral("Row %1").arg(i));
}

std::optional<SettingValue> entry(const SettingsDict& d, const QString& key) {
  if (!d.hasKey(key)) return std::nullopt;
  return d.value(key);
}

const std::optional<SettingValue> Absent = std::nullopt;
std::optional<SettingValue> Int(int32_t v) { return SettingValue(v); }
std::optional<SettingValue> Bool(bool v) { return SettingValue(v); }
std::optional<SettingValue> Text(const char* v) { return SettingValue(QString::fromUtf8(v)); }

}  // namespace

// Index popup: the binding starts after the window's Open handler, so a choice made there is not
// written; later changes are; flush writes; close writes nothing more.
TEST(PreferencesPopup, WhatIsWrittenAtEachStep) {
  struct Case {
    const char* what;
    std::optional<SettingValue> stored;
    int selectInOpenHandler;  // -1: the handler selects nothing
    int shownAfterOpen;
    std::optional<SettingValue> afterOpen;
  };
  const Case cases[] = {
      {"no stored key", Absent, -1, 0, Absent},
      {"stored row", Int(2), -1, 2, Int(2)},
      {"stored index past the rows", Int(7), -1, 0, Int(7)},
      {"negative stored index", Int(-1), -1, 0, Int(-1)},
      {"handler's choice", Int(1), 2, 2, Int(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedSettings s;
    if (c.stored) s.prefs().set("NumberPopupMenu", *c.stored);
    Window<PreferencesPopupClass> w("NumberPopupMenu");
    QObject::connect(w.control, &PreferencesPopupClass::LoadMenus,
                     [&] { fillRows(*w.control, 3); });
    QObject::connect(w.control, &PreferencesPopupClass::opened, [&] {
      if (c.selectInOpenHandler >= 0) w.control->setCurrentIndex(c.selectInOpenHandler);
    });
    QSignalSpy changes(w.control, &PreferencesPopupClass::Change);
    w.open();
    EXPECT_EQ(w.control->currentIndex(), c.shownAfterOpen);
    EXPECT_EQ(entry(s.prefs(), "NumberPopupMenu"), c.afterOpen);
    EXPECT_EQ(changes.count(), 0);
    w.control->setCurrentIndex(w.control->currentIndex() == 1 ? 0 : 1);  // a later change
    EXPECT_EQ(entry(s.prefs(), "NumberPopupMenu"), Int(w.control->currentIndex()));
    EXPECT_EQ(changes.count(), 1);
    s.prefs().set("NumberPopupMenu", int32_t(9));
    w.flush();
    EXPECT_EQ(entry(s.prefs(), "NumberPopupMenu"), Int(w.control->currentIndex()));
    s.prefs().set("NumberPopupMenu", int32_t(9));
    w.close();
    EXPECT_EQ(entry(s.prefs(), "NumberPopupMenu"), Int(9));
    w.control->clear();  // rows emptied: no index is stored
    EXPECT_EQ(entry(s.prefs(), "NumberPopupMenu"), Int(9));
  }
}

TEST(PreferencesPopupNameMatch, WhatIsWrittenAtEachStep) {
  struct Case {
    const char* what;
    std::optional<SettingValue> stored;
    int shownAfterOpen;
  };
  const Case cases[] = {
      {"no stored key", Absent, 0},
      {"installed font", Text("Noto Naskh"), 2},
      {"font no longer installed", Text("Gone Font"), 0},
      {"two rows of one name: the first", Text("Amiri"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedSettings s;
    if (c.stored) s.prefs().set("TextFontPopupMenu", *c.stored);
    Window<PreferencesPopupNameMatchClass> w("TextFontPopupMenu");
    QObject::connect(w.control, &PreferencesPopupNameMatchClass::LoadMenus, [&] {
      w.control->clear();
      w.control->addItems({"DejaVu Sans", "Amiri", "Noto Naskh", "Amiri"});
    });
    w.open();
    EXPECT_EQ(w.control->currentIndex(), c.shownAfterOpen);
    EXPECT_EQ(s.prefs().count(), c.stored ? 1 : 0);  // opening writes nothing
    w.control->ReloadItems();                        // the rebuild keeps the stored choice
    EXPECT_EQ(w.control->currentIndex(), c.shownAfterOpen);
    EXPECT_EQ(entry(s.prefs(), "TextFontPopupMenu"), c.stored);
    w.close();
    EXPECT_EQ(entry(s.prefs(), "TextFontPopupMenu"),
              Text(w.control->currentText().toUtf8().constData()));
    EXPECT_EQ(entry(s.prefs(), "TextFontPopupMenuRowTag"), SettingValue());
    EXPECT_EQ(entry(s.prefs(), "TextFontPopupMenuListindex"), Int(c.shownAfterOpen));
  }
  ScopedSettings s;
  Window<PreferencesPopupNameMatchClass> w("TextFontPopupMenu");
  QObject::connect(w.control, &PreferencesPopupNameMatchClass::LoadMenus, [&] {
    w.control->addItems({"DejaVu Sans", "Amiri"});
  });
  QSignalSpy changes(w.control, &PreferencesPopupNameMatchClass::Change);
  w.open();
  w.control->setCurrentIndex(1);
  EXPECT_EQ(entry(s.prefs(), "TextFontPopupMenu"), Text("Amiri"));
  EXPECT_EQ(entry(s.prefs(), "TextFontPopupMenuListindex"), Int(1));
  EXPECT_EQ(changes.count(), 1);
}

TEST(LocalSettingsCheckBox, WhatIsWrittenAtEachStep) {
  struct Case {
    const char* what;
    const char* key;
    std::optional<SettingValue> stored;
    std::optional<bool> setInOpenHandler;
    bool shownAfterOpen;
    std::optional<SettingValue> afterOpen;
    int changesDuringOpen;
  };
  const Case cases[] = {
      {"no stored key", "ExportInfoWindowCheckBox", Absent, {}, false, Absent, 0},
      {"stored True: Change while loading, nothing written",
       "ExportInfoWindowCheckBox",
       Int(1),
       {},
       true,
       Int(1),
       1},
      {"handler's change is written", "ExportInfoWindowCheckBox", Bool(false), true, true,
       Bool(true), 1},
      {"weekly check absent means checked, nothing written",
       "CheckUpdateweeklyCheck",
       Absent,
       {},
       true,
       Absent,
       1},
      {"weekly check the user turned off stays off",
       "CheckUpdateweeklyCheck",
       Bool(false),
       {},
       false,
       Bool(false),
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedSettings s;
    if (c.stored) s.local().set(c.key, *c.stored);
    Window<LocalSettingsCheckBoxClass> w(c.key);
    QSignalSpy changes(w.control, &LocalSettingsCheckBoxClass::Change);
    QObject::connect(w.control, &LocalSettingsCheckBoxClass::opened, [&] {
      if (c.setInOpenHandler) w.control->setChecked(*c.setInOpenHandler);
    });
    w.open();
    EXPECT_EQ(w.control->isChecked(), c.shownAfterOpen);
    EXPECT_EQ(entry(s.local(), c.key), c.afterOpen);
    EXPECT_EQ(changes.count(), c.changesDuringOpen);
    w.control->setChecked(!w.control->isChecked());
    EXPECT_EQ(entry(s.local(), c.key), Bool(w.control->isChecked()));
    s.local().set(c.key, "untouched");
    w.flush();
    w.close();
    EXPECT_EQ(entry(s.local(), c.key), Text("untouched"));  // neither flushed nor closed
    EXPECT_EQ(s.prefs().count(), 0);
  }
}

TEST(LocalSettingsCheckBox, WeeklyCheckHasOneKeyReadTheSameEverywhere) {
  ScopedSettings s;
  EXPECT_TRUE(LocalSettingDefaults::weeklyUpdateCheckEnabled());
  s.local().set("CheckUpdateweeklyCheck", false);
  EXPECT_FALSE(LocalSettingDefaults::weeklyUpdateCheckEnabled());
  s.prefs().set("CheckUpdateweeklyCheck", true);  // the preferences hold no say in it
  EXPECT_FALSE(LocalSettingDefaults::weeklyUpdateCheckEnabled());
}

TEST(PreferencesCheckBox, WhatIsWrittenAtEachStep) {
  struct Case {
    const char* what;
    std::optional<SettingValue> stored;
    std::optional<bool> setInOpenHandler;
    bool shownAfterOpen;
    std::optional<SettingValue> afterOpen;
    int actionsDuringOpen;
  };
  const Case cases[] = {
      {"no stored key", Absent, {}, false, Absent, 0},
      {"stored True loads without writing but raises Action", Int(1), {}, true, Int(1), 1},
      {"handler's change is written", Absent, true, true, Bool(true), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedSettings s;
    if (c.stored) s.prefs().set("WrapCheckBox", *c.stored);
    Window<PreferencesCheckBoxClass> w("WrapCheckBox");
    QSignalSpy actions(w.control, &PreferencesCheckBoxClass::Action);
    QObject::connect(w.control, &PreferencesCheckBoxClass::opened, [&] {
      if (c.setInOpenHandler) w.control->setChecked(*c.setInOpenHandler);
    });
    w.open();
    EXPECT_EQ(w.control->isChecked(), c.shownAfterOpen);
    EXPECT_EQ(entry(s.prefs(), "WrapCheckBox"), c.afterOpen);
    EXPECT_EQ(actions.count(), c.actionsDuringOpen);
    w.control->setChecked(!w.control->isChecked());
    EXPECT_EQ(entry(s.prefs(), "WrapCheckBox"), Bool(w.control->isChecked()));
    s.prefs().set("WrapCheckBox", "untouched");
    w.flush();
    w.close();
    EXPECT_EQ(entry(s.prefs(), "WrapCheckBox"), Text("untouched"));
  }
}

TEST(PreferencesCheckBox, SetValueSilentWritesWithoutActionAndNeverSwallowsTheNextOne) {
  ScopedSettings s;
  Window<PreferencesCheckBoxClass> w("LigatureCheckBox");
  w.open();
  QSignalSpy actions(w.control, &PreferencesCheckBoxClass::Action);
  w.control->SetValueSilent(true);
  EXPECT_TRUE(w.control->isChecked());
  EXPECT_EQ(entry(s.prefs(), "LigatureCheckBox"), Bool(true));
  EXPECT_EQ(actions.count(), 0);
  w.control->SetValueSilent(true);  // unchanged: nothing happens
  EXPECT_EQ(actions.count(), 0);
  w.control->setChecked(false);
  EXPECT_EQ(actions.count(), 1);
  EXPECT_EQ(entry(s.prefs(), "LigatureCheckBox"), Bool(false));
}

TEST(PreferencesTextAreaField, WhatIsWrittenAtEachStep) {
  for (const auto& stored : {Absent, Text("line one\nline two")}) {
    ScopedSettings s;
    if (stored) s.prefs().set("NotesField", *stored);
    Window<PreferencesTextAreaFieldClass> w("NotesField");
    w.open();
    EXPECT_EQ(w.control->toPlainText(), stored ? "line one\nline two" : "");
    EXPECT_EQ(entry(s.prefs(), "NotesField"), stored);
    w.control->setPlainText("typed");
    EXPECT_EQ(entry(s.prefs(), "NotesField"), Text("typed"));
    s.prefs().set("NotesField", "old");
    w.flush();
    EXPECT_EQ(entry(s.prefs(), "NotesField"), Text("typed"));
  }
}

TEST(PreferencesFontSize, ShowsTheUnitAfterFocusAndWritesOnlyWhenFlushed) {
  struct Case {
    const char* what;
    std::optional<SettingValue> stored;
    const char* shownAfterOpen;
    const char* typed;  // null: nothing typed
    const char* shownAfterFocusOut;
    int32_t flushed;
  };
  const Case cases[] = {
      {"no stored key", Absent, "0", nullptr, "0 pt", 0},
      {"stored 32", Int(32), "32", nullptr, "32 pt", 32},
      {"typed 13.6", Int(32), "32", "13.6", "14 pt", 14},
      {"typed a half", Int(32), "32", "12.5", "13 pt", 13},
      {"typed no number", Int(32), "32", "big", "0 pt", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedSettings s;
    if (c.stored) s.prefs().set("DisplayFontSizeField", *c.stored);
    Window<PreferencesFontSizeClass> w("DisplayFontSizeField");
    w.open();
    EXPECT_EQ(w.control->text(), c.shownAfterOpen);
    if (c.typed) {
      w.control->clear();
      QTest::keyClicks(w.control, c.typed);
    }
    EXPECT_EQ(entry(s.prefs(), "DisplayFontSizeField"), c.stored);  // typing writes nothing
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w.control, &out);
    EXPECT_EQ(w.control->text(), c.shownAfterFocusOut);
    EXPECT_EQ(entry(s.prefs(), "DisplayFontSizeField"), c.stored);
    w.flush();
    EXPECT_EQ(entry(s.prefs(), "DisplayFontSizeField"), Int(c.flushed));
    EXPECT_EQ(w.control->GetBaseValue(), c.flushed);
  }
}

TEST(PreferencesFontSize, LeadingNumberReadingTable) {
  PreferencesFontSizeClass field;
  const std::pair<const char*, int32_t> cases[] = {{"32 pt", 32},      {"32", 32}, {" 18pt", 18},
                                                   {"abc", 0},         {"", 0},    {"-2.5", -3},
                                                   {"1e99", INT32_MAX}};
  for (const auto& [text, value] : cases) {
    field.setText(text);
    EXPECT_EQ(field.GetBaseValue(), value) << text;
  }
  field.SetValue(QStringLiteral("12.5 pt"));
  EXPECT_EQ(field.text(), "12.5");
  field.SetValue(QStringLiteral("12 pt"));
  EXPECT_EQ(field.text(), "12");
}

TEST(LocalSettingsTabPanel, WhatIsWrittenAtEachStep) {
  struct Case {
    const char* what;
    std::optional<SettingValue> stored;
    int shownAfterOpen;
  };
  const Case cases[] = {{"no stored key", Absent, 0},
                        {"stored tab", Int(2), 2},
                        {"stored tab past the tabs", Int(5), 0},
                        {"negative stored tab", Int(-1), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedSettings s;
    if (c.stored) s.local().set("PreferecesTabPanel", *c.stored);
    Window<LocalSettingsTabPanelClass> w("PreferecesTabPanel");
    for (const char* tab : {"General", "Export", "Keyboard"}) w.control->addTab(new QWidget, tab);
    QSignalSpy changes(w.control, &LocalSettingsTabPanelClass::Change);
    w.open();
    EXPECT_EQ(w.control->currentIndex(), c.shownAfterOpen);
    EXPECT_EQ(entry(s.local(), "PreferecesTabPanel"), c.stored);
    EXPECT_EQ(changes.count(), 0);
    w.control->setCurrentIndex(1);  // the window's Open work, or the user, after open
    EXPECT_EQ(entry(s.local(), "PreferecesTabPanel"), c.shownAfterOpen == 1 ? c.stored : Int(1));
    s.local().set("PreferecesTabPanel", "untouched");
    w.flush();
    w.close();
    EXPECT_EQ(entry(s.local(), "PreferecesTabPanel"), Text("untouched"));
  }
}
