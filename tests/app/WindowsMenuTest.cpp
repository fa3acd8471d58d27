#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "app/CommandRouter.h"
#include "app/MenuBar1.h"
#include "app/StartupScreenWindow.h"
#include "app/WindowsMenu.h"
#include "tests/app/MenuFixture.h"

// Windows of the listed classes, as the program's own classes are named.
namespace probe {
class MainWindow : public QWidget {
  Q_OBJECT
};
class KeyboardWindow : public QWidget {
  Q_OBJECT
};
class PreferencesWindow : public QWidget {
  Q_OBJECT
};
class ExportNotice : public QWidget {
  Q_OBJECT
};
}  // namespace probe

namespace {

using WindowsMenuTest = MenuFixture;

QStringList windowsMenuCaptions() {
  CommandRouter::instance().updateMenus();
  QStringList captions;
  for (QAction* action : WindowsMenu()->menu()->actions()) captions << action->text();
  return captions;
}

TEST_F(WindowsMenuTest, ListsTheShownWindowsOfTheListedClassesFrontMostFirst) {
  probe::MainWindow main;
  probe::KeyboardWindow keyboard;
  probe::PreferencesWindow preferences;
  probe::ExportNotice notice;
  activate(main);
  activate(keyboard);
  EXPECT_EQ(windowsMenuCaptions(), QStringList({"Keyboard Window", "Main Window"}));

  activate(main);
  activate(notice);  // a class of no row: no item, and the order of the others holds
  EXPECT_EQ(windowsMenuCaptions(), QStringList({"Main Window", "Keyboard Window"}));

  activate(preferences);
  main.hide();  // a hidden window gets no item
  EXPECT_EQ(windowsMenuCaptions(), QStringList({"Preferences Window", "Keyboard Window"}));

  StartupScreenWindow* splash = StartupScreenWindow::instance();
  activate(*splash);
  EXPECT_EQ(windowsMenuCaptions(), QStringList({"Preferences Window", "Keyboard Window"}));
}

TEST_F(WindowsMenuTest, ChoosingAnItemBringsItsWindowToTheFrontAndAStaleItemDoesNothing) {
  probe::MainWindow main;
  auto* keyboard = new probe::KeyboardWindow;
  activate(main);
  activate(*keyboard);
  ASSERT_EQ(windowsMenuCaptions(), QStringList({"Keyboard Window", "Main Window"}));

  auto* mainItem = qobject_cast<WindowsOpenedMenuItem*>(WindowsMenu()->menu()->actions().at(1));
  ASSERT_NE(mainItem, nullptr);
  EXPECT_EQ(mainItem->OpenedWindowHandle.data(), &main);
  mainItem->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  EXPECT_EQ(CommandRouter::instance().frontWindow(), &main);

  auto* keyboardItem = qobject_cast<WindowsOpenedMenuItem*>(WindowsMenu()->menu()->actions().at(0));
  delete keyboard;  // closed since the menu was built
  ASSERT_NE(keyboardItem, nullptr);
  EXPECT_TRUE(keyboardItem->Event_Action());
  EXPECT_EQ(windowsMenuCaptions(), QStringList({"Main Window"}));
}

}  // namespace

#include "WindowsMenuTest.moc"
