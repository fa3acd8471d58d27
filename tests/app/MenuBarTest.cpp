/*
 * Checks the shared menu bar against the menu table: the five menus and their titles, each row's
 * caption, shortcut text, AutoEnable flag and kind, the platform menu roles, the typed accessor
 * functions, the reading of shortcut text, and one set of actions shared by the bars of several
 * windows. The fixture tests run on MenuFixture, which installs a fresh bar and router before each
 * test and discards both after it. The shortcut test needs no fixture because it only calls the
 * static parser in MenuTable.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <typeinfo>

#include "app/MenuBar1.h"
#include "app/MenuTable.h"
#include "core/Errors.h"
#include "tests/app/MenuFixture.h"

namespace {

using MenuBarTest = MenuFixture;

TEST_F(MenuBarTest, FiveMenusInOrderWithTheirItemsAsTheTableGivesThem) {
  MenuBar1& bar = MenuBar1::instance();
  QStringList menus;
  // Name and title are joined into one string per menu, so a single list comparison checks order,
  // name and title together; the ampersand is Qt's mnemonic marker in a title.
  for (MenuItem* menu : bar.menus()) menus << menu->name() + "=" + menu->menu()->title();
  EXPECT_EQ(menus, QStringList({"FileMenu=&File", "EditMenu=&Edit", "KeyboardMenu=Keyboards",
                                "WindowsMenu=Windows", "HelpMenu=Help"}));
  // The Windows menu is built with no actions of its own.
  EXPECT_TRUE(bar.item("WindowsMenu")->menu()->actions().isEmpty());

  // Each menu holds exactly its rows, in order, with caption, shortcut, AutoEnable and kind.
  for (const MenuRow& row : MenuTable::menus()) {
    const QList<QAction*> actions = bar.item(row.name)->menu()->actions();
    // The size is asserted first so that the index below never runs past the menu's actions;
    // separators count as rows, so a table row and a built action must match one for one.
    ASSERT_EQ(actions.size(), qsizetype(row.items.size())) << row.name;
    for (size_t i = 0; i < row.items.size(); ++i) {
      const MenuItemRow& expected = row.items[i];
      MenuItem* item = bar.item(expected.name);
      ASSERT_NE(item, nullptr) << expected.name;
      // The item's action must be the very QAction at position i, which checks the order and that
      // the item and the menu share one object.
      EXPECT_EQ(item->action(), actions[qsizetype(i)]) << expected.name;
      EXPECT_EQ(item->caption(), QString::fromUtf8(expected.caption)) << expected.name;
      EXPECT_EQ(item->shortcutText(), QString::fromLatin1(expected.shortcut)) << expected.name;
      EXPECT_EQ(item->autoEnable(), expected.autoEnable) << expected.name;
      EXPECT_EQ(item->kind(), expected.kind) << expected.name;
    }
  }
  EXPECT_EQ(bar.item("FileSaveAs")->action()->shortcut(), QKeySequence("Ctrl+Shift+S"));
  EXPECT_TRUE(bar.item("FileSeparator1")->isSeparator());
  // These roles let Qt move Quit, Preferences and the update item into the application menu on
  // macOS, while NoRole keeps New in the File menu.
  EXPECT_EQ(bar.item("FileQuit")->action()->menuRole(), QAction::QuitRole);
  EXPECT_EQ(bar.item("EditPreferences")->action()->menuRole(), QAction::PreferencesRole);
  EXPECT_EQ(bar.item("HelpCheckforUpdate")->action()->menuRole(), QAction::ApplicationSpecificRole);
  EXPECT_EQ(bar.item("FileNew")->action()->menuRole(), QAction::NoRole);
}

TEST_F(MenuBarTest, EveryAccessorReturnsItsItemTypedAsItsKind) {
  struct Case {
    const char* name;
    // A plain function pointer: every lambda here captures nothing and converts to it, and those
    // whose accessor returns a subclass state -> MenuItem* so all share this one type.
    MenuItem* (*accessor)();
    const std::type_info& kind;
  };
  const Case cases[] = {
      {"FileNew", [] { return FileNew(); }, typeid(MenuItem)},
      {"FileOpen", [] { return FileOpen(); }, typeid(MenuItem)},
      {"FileSave", [] { return FileSave(); }, typeid(MenuItem)},
      {"FileSaveAs", [] { return FileSaveAs(); }, typeid(MenuItem)},
      {"FileSeparator3", [] { return FileSeparator3(); }, typeid(MenuItem)},
      {"FileClose", [] { return FileClose(); }, typeid(MenuItem)},
      {"FileSeparator4", [] { return FileSeparator4(); }, typeid(MenuItem)},
      {"FileQuit", []() -> MenuItem* { return FileQuit(); }, typeid(QuitMenuItem)},
      {"EditUndoMenu", [] { return EditUndoMenu(); }, typeid(MenuItem)},
      {"EditRedoMenu", [] { return EditRedoMenu(); }, typeid(MenuItem)},
      {"EditSeparator3", [] { return EditSeparator3(); }, typeid(MenuItem)},
      {"EditPreferences", []() -> MenuItem* { return EditPreferences(); }, typeid(PrefsMenuItem)},
      {"EditView", [] { return EditView(); }, typeid(MenuItem)},
      {"WindowsMenu", [] { return WindowsMenu(); }, typeid(MenuItem)},
      {"HelpSeparator1", []() -> MenuItem* { return HelpSeparator1(); }, typeid(AppleMenuItem)},
      {"AHelpSeparator2", []() -> MenuItem* { return AHelpSeparator2(); }, typeid(AppleMenuItem)},
      {"HelpSeparator3", [] { return HelpSeparator3(); }, typeid(MenuItem)},
      {"UntitledSeparator0", []() -> MenuItem* { return UntitledSeparator0(); },
       typeid(AppleMenuItem)},
      {"HelpResetArabicKalvo", []() -> MenuItem* { return HelpResetArabicKalvo(); },
       typeid(AppleMenuItem)},
      {"HelpSeparator4", [] { return HelpSeparator4(); }, typeid(MenuItem)},
      {"HelpCheckforUpdate", []() -> MenuItem* { return HelpCheckforUpdate(); },
       typeid(AppleMenuItem)},
  };
  for (const Case& c : cases) {
    MenuItem* item = c.accessor();
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(item->name(), QString::fromLatin1(c.name));
    // typeid on the dereferenced pointer gives the dynamic type, so a QuitMenuItem returned as
    // MenuItem* is still told apart, and the match is exact, not "derived from".
    EXPECT_EQ(typeid(*item), c.kind) << c.name;
  }

  // Without the application's bar every accessor fails with the nil-object kind.
  setApplicationMenuBar(nullptr);
  for (const Case& c : cases) EXPECT_THROW(c.accessor(), NilObjectError) << c.name;
}

TEST(MenuShortcutText, ReadsCmdAsControlShiftAsShiftAndALoneKeyAsControlPlusKey) {
  struct Case {
    const char* text;
    QKeySequence expected;
  };
  // Cmd is read as Ctrl, a key with no modifier is taken as Ctrl plus that key with letters
  // case-insensitive, and an empty text, an unknown modifier or a modifier with no key give an
  // empty sequence; in "Cmd++" the key after the separator is the plus.
  const Case cases[] = {
      {"Cmd+N", QKeySequence(Qt::CTRL | Qt::Key_N)},
      {"Cmd+Shift+S", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {"Cmd+Shift+Z", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
      {"Cmd+,", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
      {",", QKeySequence(Qt::CTRL | Qt::Key_Comma)},  // the same combination as "Cmd+,"
      {"K", QKeySequence(Qt::CTRL | Qt::Key_K)},
      {"k", QKeySequence(Qt::CTRL | Qt::Key_K)},
      {"Cmd+1", QKeySequence(Qt::CTRL | Qt::Key_1)},
      {"Cmd++", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
      {"", QKeySequence()},
      {"Hyper+X", QKeySequence()},
      {"Cmd+", QKeySequence()},
  };
  for (const Case& c : cases) EXPECT_EQ(MenuTable::shortcutFromText(c.text), c.expected) << c.text;
}

// Each makeMenuBar call builds a new QMenuBar over the same menus and actions, so enabling
// FileSave once shows in both windows.
TEST_F(MenuBarTest, EveryWindowsBarSharesTheSameItems) {
  QMainWindow first, second;
  first.setMenuBar(MenuBar1::instance().makeMenuBar());
  second.setMenuBar(MenuBar1::instance().makeMenuBar());
  // Five top-level actions, one per menu.
  ASSERT_EQ(first.menuBar()->actions().size(), 5);
  FileSave()->setEnabled(true);
  for (QMainWindow* window : {&first, &second}) {
    QMenu* file = window->menuBar()->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->actions().contains(FileSave()->action()));
  }
  // A window's bar goes with the window; the menus stay for the next window.
  delete second.menuBar();
  // The action survives the deleted bar with its enabled state intact, and the other window's bar
  // still holds all five menus.
  EXPECT_EQ(FileSave()->action()->isEnabled(), true);
  EXPECT_EQ(first.menuBar()->actions().size(), 5);
}

}  // namespace
