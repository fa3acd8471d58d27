#pragma once
// The Windows menu: one item per shown window of the listed classes, front-most first, each under
// its class's caption. Items hold their window weakly; choosing one brings it to the front.
#include <QAction>
#include <QList>
#include <QPointer>
#include <QString>
#include <vector>

class QMenu;
class QWidget;

class WindowsOpenedMenuItem : public QAction {
  Q_OBJECT
 public:
  WindowsOpenedMenuItem(QWidget* window, const QString& caption, QObject* parent);
  // The window the item stands for; null once that window is gone.
  QPointer<QWidget> OpenedWindowHandle;
  // Shows the window, which brings it to the front; a window that is gone is ignored. Always true.
  bool Event_Action();
};

namespace WindowsMenuList {

struct Row {
  const char* windowClass;  // the window's class or a base of it, namespaces aside
  const char* caption;
};
// The classes that get an item, in the order a window is tested against them.
const std::vector<Row>& rows();
// The caption of the first row the window's class matches; empty when none does.
QString captionFor(const QWidget* window);

// Empties the menu and fills it again from the windows, front-most first: hidden windows and
// windows of no listed class get no item.
void rebuild(QMenu& menu, const QList<QWidget*>& windowsFrontToBack);

}  // namespace WindowsMenuList
