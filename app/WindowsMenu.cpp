#include "app/WindowsMenu.h"

#include <QMenu>
#include <QWidget>

WindowsOpenedMenuItem::WindowsOpenedMenuItem(QWidget* window, const QString& caption,
                                             QObject* parent)
    : QAction(caption, parent), OpenedWindowHandle(window) {
  connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

bool WindowsOpenedMenuItem::Event_Action() {
  if (QWidget* window = OpenedWindowHandle) {
    window->show();
    window->raise();
    window->activateWindow();
  }
  return true;
}

namespace WindowsMenuList {

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"MainWindow", "Main Window"},
      {"ArabicKalvoResetWindow", "ArabicKalvo Reset Window"},
      {"KeyboardPrefsWindow", "Keyboard Preferences Window"},
      {"AboutWindow", "About Window"},
      {"PreferencesWindow", "Preferences Window"},
      {"KeyboardWindow", "Keyboard Window"},
      {"KeyboardAssistantErrorPCwindow", "Keyboard Assistant Info Window"},
  };
  return table;
}

namespace {
// Whether the window's class, or a class it derives from, has this name (namespaces aside).
bool isOfClass(const QWidget* window, const char* className) {
  const QLatin1StringView wanted(className);
  for (const QMetaObject* meta = window->metaObject(); meta; meta = meta->superClass()) {
    const QLatin1StringView name(meta->className());
    const qsizetype scope = name.lastIndexOf(QLatin1StringView("::"));
    if ((scope < 0 ? name : name.sliced(scope + 2)) == wanted) return true;
  }
  return false;
}
}  // namespace

QString captionFor(const QWidget* window) {
  if (!window) return {};
  for (const Row& row : rows())
    if (isOfClass(window, row.windowClass)) return QString::fromLatin1(row.caption);
  return {};
}

void rebuild(QMenu& menu, const QList<QWidget*>& windowsFrontToBack) {
  const QList<QAction*> old = menu.actions();
  for (qsizetype i = old.size() - 1; i >= 0; --i) {
    menu.removeAction(old[i]);
    // Later: the item may be the one whose choice led here.
    if (old[i]->parent() == &menu) old[i]->deleteLater();
  }
  for (QWidget* window : windowsFrontToBack) {
    if (!window || !window->isVisible()) continue;
    const QString caption = captionFor(window);
    if (caption.isEmpty()) continue;
    menu.addAction(new WindowsOpenedMenuItem(window, caption, &menu));
  }
}

}  // namespace WindowsMenuList
