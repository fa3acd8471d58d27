#include "app/CommandRouter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

#include "app/MenuBar1.h"
#include "app/StandardEditing.h"
#include "core/Globals.h"

namespace {
QPointer<CommandRouter>& theRouter() {
  static QPointer<CommandRouter> router;
  return router;
}

bool isToolWindow(const QWidget* window) { return window->windowType() == Qt::Tool; }

bool isModifierKey(int key) {
  return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt ||
         key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

// Runs one handler; what it throws is reported here, so it never unwinds through Qt.
bool runHandler(const CommandRouter::Handler& handler) {
  try {
    return handler();
  } catch (...) {
    Globals::ReportCaught("Critical Error");
    return true;  // the command is over; the application's handler must not run on top
  }
}
}  // namespace

CommandRouter& CommandRouter::instance() {
  QPointer<CommandRouter>& router = theRouter();
  if (!router) router = new CommandRouter;
  return *router;
}

void CommandRouter::discardInstance() { delete theRouter().data(); }

CommandRouter::CommandRouter() : QObject(QCoreApplication::instance()) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

CommandRouter::~CommandRouter() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void CommandRouter::attach(MenuBar1* bar) {
  if (bar_) disconnect(bar_, nullptr, this, nullptr);
  bar_ = bar;
  if (!bar) return;
  connect(bar, &MenuBar1::itemChosen, this, [this](const QString& name) { dispatch(name); });
  connect(bar, &MenuBar1::menuAboutToShow, this, [this] { updateMenus(); });
}

void CommandRouter::addApplicationHandler(const QString& itemName, Handler handler) {
  appHandlers_[itemName.toCaseFolded()] = std::move(handler);
}

void CommandRouter::setApplicationEnabler(Enabler enabler) { appEnabler_ = std::move(enabler); }

CommandRouter::WindowEntry& CommandRouter::entryFor(QWidget* window) {
  auto found = windows_.find(window);
  if (found != windows_.end()) return *found;
  connect(window, &QObject::destroyed, this,
          [this, window] { windows_.remove(static_cast<QWidget*>(window)); });
  WindowEntry& entry = windows_[window];
  entry.window = window;
  return entry;
}

void CommandRouter::addWindowHandler(QWidget* window, const QString& itemName, Handler handler) {
  if (!window) return;
  entryFor(window).handlers[itemName.toCaseFolded()] = std::move(handler);
}

void CommandRouter::setWindowEnabler(QWidget* window, Enabler enabler) {
  if (!window) return;
  entryFor(window).enabler = std::move(enabler);
}

void CommandRouter::removeWindow(QWidget* window) {
  if (windows_.remove(window) > 0) disconnect(window, &QObject::destroyed, this, nullptr);
}

bool CommandRouter::windowHandles(QWidget* window, const QString& itemName) const {
  const auto found = windows_.constFind(window);
  return found != windows_.cend() && found->window &&
         found->handlers.count(itemName.toCaseFolded()) > 0;
}

QWidget* CommandRouter::frontWindow() const {
  // A tool window (the Keyboard Assistant) floats over the document window it serves: while it is
  // active, the commands are the document window's.
  QWidget* active = QApplication::activeWindow();
  if (active && !isToolWindow(active)) return active;
  for (const QPointer<QWidget>& window : activationOrder_)
    if (window && window->isVisible() && !isToolWindow(window)) return window;
  for (auto it = windows_.cbegin(); it != windows_.cend(); ++it)
    if (it->window && it->window->isVisible() && !isToolWindow(it->window)) return it->window;
  return active;
}

QList<QWidget*> CommandRouter::windowsFrontToBack() const {
  QList<QWidget*> result;
  for (const QPointer<QWidget>& window : activationOrder_)
    if (window && window->isWindow() && window->isVisible()) result << window;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isWindow() && window->isVisible() && !result.contains(window)) result << window;
  return result;
}

void CommandRouter::noteActivated(QWidget* window) {
  activationOrder_.removeIf([window](const QPointer<QWidget>& w) { return !w || w == window; });
  activationOrder_.prepend(window);
}

bool CommandRouter::dispatch(const QString& itemName) {
  // The state may have moved on since the menu was drawn: an item disabled now does nothing.
  updateMenus();
  if (bar_) {
    if (MenuItem* item = bar_->item(itemName); item && !item->enabled()) return false;
  }
  const QString key = itemName.toCaseFolded();
  bool done = false;
  if (QWidget* front = frontWindow()) {
    const auto entry = windows_.constFind(front);
    if (entry != windows_.cend()) {
      const auto handler = entry->handlers.find(key);
      // A copy: the handler may close its window, which drops the entry.
      if (handler != entry->handlers.end()) done = runHandler(Handler(handler->second));
    }
  }
  if (!done) {
    const auto handler = appHandlers_.find(key);
    if (handler != appHandlers_.end()) done = runHandler(Handler(handler->second));
  }
  if (!done && StandardEditing::isEditingItem(itemName)) done = StandardEditing::perform(itemName);
  updateMenus();
  return done;
}

void CommandRouter::updateMenus() {
  if (updating_ || !bar_) return;
  updating_ = true;
  try {
    bar_->applyAutoEnable();
    StandardEditing::enableItems(*bar_);
    if (appEnabler_) {
      const Enabler enabler = appEnabler_;
      enabler();
    }
    if (QWidget* front = frontWindow()) {
      const auto entry = windows_.constFind(front);
      if (entry != windows_.cend() && entry->enabler) {
        const Enabler enabler = entry->enabler;
        enabler();
      }
    }
  } catch (...) {
    Globals::ReportCaught("Critical Error");
  }
  updating_ = false;
}

bool CommandRouter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
        noteActivated(widget);
      break;
    case QEvent::ShortcutOverride: {
      // Every shortcut of the bar uses Ctrl: bring the states up to date before Qt matches it.
      const auto* key = static_cast<QKeyEvent*>(event);
      if ((key->modifiers() & Qt::ControlModifier) && !isModifierKey(key->key())) updateMenus();
      break;
    }
    default: break;
  }
  return QObject::eventFilter(watched, event);
}
