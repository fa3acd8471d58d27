#include "app/MenuBar1.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "core/Errors.h"

// ---- MenuItem ----

MenuItem::MenuItem(const QString& name, MenuItemKind kind, bool autoEnable, QAction* action,
                   QMenu* menu)
    : name_(name), kind_(kind), autoEnable_(autoEnable), action_(action), menu_(menu) {}

bool MenuItem::isSeparator() const { return action_->isSeparator(); }
QString MenuItem::caption() const { return isSeparator() ? QStringLiteral("-") : action_->text(); }
void MenuItem::setCaption(const QString& caption) {
  action_->setSeparator(caption == u"-");
  if (caption != u"-") action_->setText(caption);
}
void MenuItem::setShortcutText(const QString& text) {
  shortcutText_ = text;
  action_->setShortcut(MenuTable::shortcutFromText(text));
}
bool MenuItem::enabled() const { return action_->isEnabled(); }
void MenuItem::setEnabled(bool enabled) { action_->setEnabled(enabled); }
bool MenuItem::visible() const { return action_->isVisible(); }
void MenuItem::setVisible(bool visible) { action_->setVisible(visible); }
bool MenuItem::checked() const { return action_->isChecked(); }
void MenuItem::setChecked(bool checked) {
  if (checked) action_->setCheckable(true);
  action_->setChecked(checked);
}

// ---- MenuBar1 ----

namespace {
QPointer<MenuBar1>& theInstance() {
  static QPointer<MenuBar1> bar;
  return bar;
}
MenuBar1* applicationBar = nullptr;

QAction::MenuRole roleOf(MenuItemKind kind) {
  switch (kind) {
    case MenuItemKind::Quit: return QAction::QuitRole;
    case MenuItemKind::Prefs: return QAction::PreferencesRole;
    case MenuItemKind::AppleMenu: return QAction::ApplicationSpecificRole;
    case MenuItemKind::Plain: break;
  }
  return QAction::NoRole;
}

std::unique_ptr<MenuItem> makeItem(const MenuItemRow& row, QAction* action) {
  const QString name = QString::fromLatin1(row.name);
  switch (row.kind) {
    case MenuItemKind::Quit:
      return std::make_unique<QuitMenuItem>(name, row.kind, row.autoEnable, action);
    case MenuItemKind::Prefs:
      return std::make_unique<PrefsMenuItem>(name, row.kind, row.autoEnable, action);
    case MenuItemKind::AppleMenu:
      return std::make_unique<AppleMenuItem>(name, row.kind, row.autoEnable, action);
    case MenuItemKind::Plain: break;
  }
  return std::make_unique<MenuItem>(name, row.kind, row.autoEnable, action);
}
}  // namespace

MenuBar1& MenuBar1::instance() {
  QPointer<MenuBar1>& bar = theInstance();
  if (!bar) bar = new MenuBar1;
  return *bar;
}

void MenuBar1::discardInstance() {
  QPointer<MenuBar1>& bar = theInstance();
  if (applicationBar == bar.data()) applicationBar = nullptr;
  delete bar.data();
}

MenuBar1::MenuBar1() : QObject(QCoreApplication::instance()) {
  Untitled0();
  Untitled2();
  Untitled3();
  Untitled4();
  Untitled5();
}

MenuBar1::~MenuBar1() {
  if (applicationBar == this) applicationBar = nullptr;
  // The menus' own actions go with the menus; the items' actions are children of the bar.
  items_.clear();
  popups_.clear();
}

void MenuBar1::Untitled0() { buildMenu(MenuTable::menus().at(0)); }
void MenuBar1::Untitled2() { buildMenu(MenuTable::menus().at(1)); }
void MenuBar1::Untitled3() { buildMenu(MenuTable::menus().at(2)); }
void MenuBar1::Untitled4() { buildMenu(MenuTable::menus().at(3)); }
void MenuBar1::Untitled5() { buildMenu(MenuTable::menus().at(4)); }

void MenuBar1::buildMenu(const MenuRow& row) {
  auto popup = std::make_unique<QMenu>();
  QMenu* menu = popup.get();
  popups_.push_back(std::move(popup));
  const QString menuName = QString::fromLatin1(row.name);
  menu->setObjectName(menuName);
  menu->setTitle(QString::fromUtf8(row.caption));
  // Separators that are hidden must stay hidden, and a menu never folds its own separators.
  menu->setSeparatorsCollapsible(false);
  addItem(
      std::make_unique<MenuItem>(menuName, MenuItemKind::Plain, true, menu->menuAction(), menu));
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { emit menuAboutToShow(menu); });

  for (const MenuItemRow& itemRow : row.items) {
    auto* action = new QAction(this);
    const QString name = QString::fromLatin1(itemRow.name);
    action->setObjectName(name);
    action->setMenuRole(roleOf(itemRow.kind));
    // The bar serves every window of the program, not only the one that shows it.
    action->setShortcutContext(Qt::ApplicationShortcut);
    MenuItem* item = addItem(makeItem(itemRow, action));
    item->setCaption(QString::fromUtf8(itemRow.caption));
    item->setEnabled(itemRow.autoEnable);
    if (!item->isSeparator()) {
      item->setShortcutText(QString::fromLatin1(itemRow.shortcut));
      connect(action, &QAction::triggered, this, [this, name] { emit itemChosen(name); });
    }
    Errors::requireObject(this->item(menuName), "menu of the item").menu()->addAction(action);
  }
}

MenuItem* MenuBar1::addItem(std::unique_ptr<MenuItem> item) {
  MenuItem* raw = item.get();
  byName_.insert(raw->name().toCaseFolded(), raw);
  items_.push_back(std::move(item));
  return raw;
}

MenuItem* MenuBar1::item(const QString& name) const {
  return byName_.value(name.toCaseFolded(), nullptr);
}

QList<MenuItem*> MenuBar1::menus() const {
  QList<MenuItem*> result;
  for (const auto& item : items_)
    if (item->menu()) result << item.get();
  return result;
}

QMenuBar* MenuBar1::makeMenuBar(QWidget* parent) const {
  auto* bar = new QMenuBar(parent);
  for (MenuItem* menu : menus()) bar->addMenu(menu->menu());
  return bar;
}

void MenuBar1::applyAutoEnable() {
  for (const auto& item : items_) item->setEnabled(item->autoEnable());
}

// ---- the application's bar and the accessors ----

MenuBar1* applicationMenuBar() { return applicationBar; }
void setApplicationMenuBar(MenuBar1* bar) { applicationBar = bar; }

namespace {
template <class Kind>
Kind* itemOfBar(const char* name) {
  MenuBar1& bar = Errors::requireObject(applicationBar, "the application has no menu bar");
  return dynamic_cast<Kind*>(bar.item(QString::fromLatin1(name)));
}
}  // namespace

#define AK_MENU_ACCESSOR(Kind, Name) \
  Kind* Name() { return itemOfBar<Kind>(#Name); }
AK_MENU_ACCESSOR(MenuItem, FileNew)
AK_MENU_ACCESSOR(MenuItem, FileOpen)
AK_MENU_ACCESSOR(MenuItem, FileSave)
AK_MENU_ACCESSOR(MenuItem, FileSaveAs)
AK_MENU_ACCESSOR(MenuItem, FileSeparator3)
AK_MENU_ACCESSOR(MenuItem, FileClose)
AK_MENU_ACCESSOR(MenuItem, FileSeparator4)
AK_MENU_ACCESSOR(QuitMenuItem, FileQuit)
AK_MENU_ACCESSOR(MenuItem, EditUndoMenu)
AK_MENU_ACCESSOR(MenuItem, EditRedoMenu)
AK_MENU_ACCESSOR(MenuItem, EditSeparator3)
AK_MENU_ACCESSOR(PrefsMenuItem, EditPreferences)
AK_MENU_ACCESSOR(MenuItem, EditView)
AK_MENU_ACCESSOR(MenuItem, WindowsMenu)
AK_MENU_ACCESSOR(AppleMenuItem, HelpSeparator1)
AK_MENU_ACCESSOR(AppleMenuItem, AHelpSeparator2)
AK_MENU_ACCESSOR(MenuItem, HelpSeparator3)
AK_MENU_ACCESSOR(AppleMenuItem, UntitledSeparator0)
AK_MENU_ACCESSOR(AppleMenuItem, HelpResetArabicKalvo)
AK_MENU_ACCESSOR(MenuItem, HelpSeparator4)
AK_MENU_ACCESSOR(AppleMenuItem, HelpCheckforUpdate)
#undef AK_MENU_ACCESSOR
