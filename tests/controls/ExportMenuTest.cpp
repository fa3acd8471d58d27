#include <gtest/gtest.h>

#include <QSignalSpy>

#include "SettingsFixture.h"
#include "controls/PreferencesExportMenuClass.h"
#include "controls/SettingBinding.h"
#include "core/Globals.h"

namespace {

struct Row {
  const char* text;  // null for a separator
  int32_t code;
};

const std::vector<Row> MacRows{
    {"Microsoft Word - Unicode Fonts", 1},       {"Microsoft Excel - Unicode Fonts", 2},
    {"Microsoft PowerPoint - Unicode Fonts", 3}, {nullptr, -999},
    {"Adobe Photoshop CS - Unicode Fonts", 11},  {"Adobe Illustrator CS - Unicode Fonts", 11},
    {"Adobe InDesign CS - Unicode Fonts", 11},   {nullptr, -999},
    {"QuarkXpress - Unicode Fonts", 21},         {nullptr, -999},
    {"Any Applications - VAV Fonts", 301},       {nullptr, -999},
    {"Unicode Applications - Unicode Fonts", 0},
};

// Runs with the platform mode and separator form a test asks for, restoring them afterwards.
class ExportMenu : public ::testing::Test {
 protected:
  void TearDown() override {
    Globals::TargetMacOSMode = true;
    Globals::TargetWin_32Mode = false;
    PreferencesExportMenuClass::BlankRowSeparators = false;
  }
  void setMacMode(bool mac) {
    Globals::TargetMacOSMode = mac;
    Globals::TargetWin_32Mode = !mac;
  }
  PreferencesExportMenuClass* openMenu() {
    menu = new PreferencesExportMenuClass(&window);
    menu->setObjectName("EXPORTPopupMenu");
    ControlLifecycle::openAll(&window);
    return menu;
  }
  ScopedSettings s;
  QWidget window;
  PreferencesExportMenuClass* menu = nullptr;
};

}  // namespace

TEST_F(ExportMenu, RowsAndCodesInBothModes) {
  for (bool mac : {true, false}) {
    SCOPED_TRACE(mac ? "Mac mode" : "Windows mode");
    setMacMode(mac);
    PreferencesExportMenuClass m;
    m.LoadMenus();
    const size_t first = mac ? 0 : 4;
    ASSERT_EQ(m.count(), int(MacRows.size() - first));
    for (int i = 0; i < m.count(); ++i) {
      const Row& r = MacRows[first + i];
      m.setCurrentIndex(i);
      EXPECT_EQ(m.getRowTag(), r.code) << i;
      EXPECT_EQ(SettingBinding::isSeparatorRow(m, i), r.text == nullptr) << i;
      if (r.text) {
        EXPECT_EQ(m.itemText(i), r.text);
      }
    }
  }
}

TEST_F(ExportMenu, OpeningSelectsTheStoredRowByItsTextAndWritesNothing) {
  struct Case {
    bool mac;
    std::optional<const char*> stored;
    int selected;
    int32_t code;
  };
  const Case cases[] = {
      {true, std::nullopt, 0, 1},
      {false, std::nullopt, 0, 11},
      {true, "Adobe InDesign CS - Unicode Fonts", 6, 11},
      {false, "Adobe InDesign CS - Unicode Fonts", 2, 11},
      {false, "Microsoft PowerPoint - Unicode Fonts", 0, 11},  // no such row here
      {true, "", 0, 1},                                        // matches no separator
      {true, "adobe indesign cs - unicode fonts", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? *c.stored : "(absent)");
    ScopedSettings fresh;
    setMacMode(c.mac);
    if (c.stored) fresh.prefs().set("EXPORTPopupMenu", *c.stored);
    QWidget host;
    auto* m = new PreferencesExportMenuClass(&host);
    m->setObjectName("EXPORTPopupMenu");
    ControlLifecycle::openAll(&host);
    EXPECT_EQ(m->currentIndex(), c.selected);
    EXPECT_EQ(m->getRowTag(), c.code);
    EXPECT_EQ(fresh.prefs().count(), c.stored ? 1 : 0);
    m->Update();  // the same choice again: nothing is written
    EXPECT_EQ(fresh.prefs().count(), c.stored ? 1 : 0);
  }
}

TEST_F(ExportMenu, ChoosingARowWritesItsTextCodeAndIndexAndCloseWritesTheOtherIndexKey) {
  openMenu();
  QSignalSpy changes(menu, &PreferencesExportMenuClass::Change);
  menu->setCurrentIndex(10);
  EXPECT_EQ(s.prefs().value("EXPORTPopupMenu"),
            SettingValue(QString("Any Applications - VAV Fonts")));
  EXPECT_EQ(s.prefs().value("EXPORTPopupMenuRowTag"), SettingValue(int32_t(301)));
  EXPECT_EQ(s.prefs().value("EXPORTPopupMenuListindex"), SettingValue(int32_t(10)));
  EXPECT_FALSE(s.prefs().hasKey("EXPORTPopupMenuListIndex"));
  EXPECT_EQ(changes.count(), 1);
  ControlLifecycle::closeAll(&window);
  EXPECT_EQ(s.prefs().value("EXPORTPopupMenuListIndex"), SettingValue(int32_t(10)));
  EXPECT_EQ(s.prefs().count(), 4);
}

TEST_F(ExportMenu, FlushWritesTheThreeKeysWithoutAChange) {
  openMenu();
  QSignalSpy changes(menu, &PreferencesExportMenuClass::Change);
  SettingBinding::flushAll(&window);
  EXPECT_EQ(s.prefs().value("EXPORTPopupMenu"),
            SettingValue(QString("Microsoft Word - Unicode Fonts")));
  EXPECT_EQ(s.prefs().value("EXPORTPopupMenuRowTag"), SettingValue(int32_t(1)));
  EXPECT_EQ(s.prefs().value("EXPORTPopupMenuListindex"), SettingValue(int32_t(0)));
  EXPECT_EQ(changes.count(), 0);
}

TEST_F(ExportMenu, RebuildingTheRowsKeepsTheStoredChoice) {
  s.prefs().set("EXPORTPopupMenu", "QuarkXpress - Unicode Fonts");
  openMenu();
  ASSERT_EQ(menu->currentIndex(), 8);
  menu->ReloadItems();
  EXPECT_EQ(menu->currentIndex(), 8);
  EXPECT_EQ(s.prefs().value("EXPORTPopupMenu"),
            SettingValue(QString("QuarkXpress - Unicode Fonts")));
  // Another window's menu stored a new choice; Update follows it.
  s.prefs().set("EXPORTPopupMenu", "Adobe Photoshop CS - Unicode Fonts");
  menu->Update();
  EXPECT_EQ(menu->currentIndex(), 4);
  EXPECT_EQ(s.prefs().value("EXPORTPopupMenuRowTag"), SettingValue(int32_t(11)));
}

TEST_F(ExportMenu, NoSelectionAndSeparatorTags) {
  PreferencesExportMenuClass m;
  EXPECT_EQ(m.getRowTag(), -1000);
  m.LoadMenus();
  m.setCurrentIndex(3);
  EXPECT_EQ(m.getRowTag(), -999);
}

TEST_F(ExportMenu, BlankSeparatorRowChoosesTheLastRow) {
  setMacMode(false);
  PreferencesExportMenuClass::BlankRowSeparators = true;
  openMenu();
  ASSERT_EQ(menu->itemText(3), " ");
  menu->setCurrentIndex(3);
  EXPECT_EQ(menu->currentIndex(), 8);
  EXPECT_EQ(s.prefs().value("EXPORTPopupMenu"),
            SettingValue(QString("Unicode Applications - Unicode Fonts")));
  EXPECT_EQ(s.prefs().value("EXPORTPopupMenuRowTag"), SettingValue(int32_t(0)));
  EXPECT_EQ(s.prefs().value("EXPORTPopupMenuListindex"), SettingValue(int32_t(8)));
}
