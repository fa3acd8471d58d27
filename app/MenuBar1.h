#pragma once
// The program's one menu bar. Its menus and items are built once from MenuTable; every item is
// found by its name. A window shows the bar through a QMenuBar of its own (makeMenuBar), and all
// such bars share the same menus and actions, so an item's state is the same everywhere.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "app/MenuTable.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// One menu or item of the bar. The QAction belongs to the bar.
class MenuItem {
 public:
  MenuItem(const QString& name, MenuItemKind kind, bool autoEnable, QAction* action,
           QMenu* menu = nullptr);
  virtual ~MenuItem() = default;
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const QString& name() const { return name_; }
  MenuItemKind kind() const { return kind_; }
  bool autoEnable() const { return autoEnable_; }
  QAction* action() const { return action_; }
  QMenu* menu() const { return menu_; }  // the menu's own popup; null for an item
  bool isSeparator() const;

  QString caption() const;
  void setCaption(const QString& caption);
  QString shortcutText() const { return shortcutText_; }
  void setShortcutText(const QString& text);
  bool enabled() const;
  void setEnabled(bool enabled);
  bool visible() const;
  void setVisible(bool visible);
  bool checked() const;
  void setChecked(bool checked);

 private:
  QString name_;
  MenuItemKind kind_;
  bool autoEnable_;
  QAction* action_;
  QMenu* menu_;
  QString shortcutText_;
};

class QuitMenuItem : public MenuItem {
  using MenuItem::MenuItem;
};
class PrefsMenuItem : public MenuItem {
  using MenuItem::MenuItem;
};
class AppleMenuItem : public MenuItem {
  using MenuItem::MenuItem;
};

class MenuBar1 : public QObject {
  Q_OBJECT
 public:
  // The one instance, built on first use and kept until the application object goes.
  static MenuBar1& instance();
  // Destroys the instance, so the next instance() builds a fresh one (tests).
  static void discardInstance();

  ~MenuBar1() override;

  // The menu or item of that name, any letter case; null when the bar has none.
  MenuItem* item(const QString& name) const;
  // The five menus in order, then every item: all that the table holds.
  const std::vector<std::unique_ptr<MenuItem>>& items() const { return items_; }
  QList<MenuItem*> menus() const;

  // A menu bar showing the five menus, for a window to install (QMainWindow::setMenuBar).
  QMenuBar* makeMenuBar(QWidget* parent = nullptr) const;

  // Every item takes its AutoEnable setting as its enabled state (the start of each update).
  void applyAutoEnable();

 signals:
  void itemChosen(const QString& name);  // a table item was chosen or its shortcut pressed
  void menuAboutToShow(QMenu* menu);     // one of the five menus is about to open

 private:
  MenuBar1();
  void Untitled0();  // File
  void Untitled2();  // Edit
  void Untitled3();  // Keyboards
  void Untitled4();  // Windows
  void Untitled5();  // Help
  void buildMenu(const MenuRow& row);
  MenuItem* addItem(std::unique_ptr<MenuItem> item);

  std::vector<std::unique_ptr<MenuItem>> items_;
  QHash<QString, MenuItem*> byName_;  // case-folded name
  std::vector<std::unique_ptr<QMenu>> popups_;
};

// The menu bar the application holds: set by the shell at start-up; null before and after.
MenuBar1* applicationMenuBar();
void setApplicationMenuBar(MenuBar1* bar);

// The item accessors: the item of that name in the application's bar, typed as its kind, or null
// when the bar has no such item. They throw the nil-object kind when the application has no bar.
MenuItem* FileNew();
MenuItem* FileOpen();
MenuItem* FileSave();
MenuItem* FileSaveAs();
MenuItem* FileSeparator3();
MenuItem* FileClose();
MenuItem* FileSeparator4();
QuitMenuItem* FileQuit();
MenuItem* EditUndoMenu();
MenuItem* EditRedoMenu();
MenuItem* EditSeparator3();
PrefsMenuItem* EditPreferences();
MenuItem* EditView();
MenuItem* WindowsMenu();
AppleMenuItem* HelpSeparator1();
AppleMenuItem* AHelpSeparator2();
MenuItem* HelpSeparator3();
AppleMenuItem* UntitledSeparator0();
AppleMenuItem* HelpResetArabicKalvo();
MenuItem* HelpSeparator4();
AppleMenuItem* HelpCheckforUpdate();
