#pragma once
// Menu commands and menu updates. A chosen item goes first to the front window's handler for it;
// a handler returns true to end the command and false to pass it on to the application's handler
// for the same item. Names match without regard to case ("Fileopen" reaches FileOpen).
//
// A window takes part by registering, usually in its constructor:
//   CommandRouter::instance().addWindowHandler(this, "FileSave", [this] { return ...; });
//   CommandRouter::instance().setWindowEnabler(this, [this] { Event_EnableMenuItems(); });
// Its entries go when the window is destroyed.
//
// Every update (before a menu of the bar opens, before a Ctrl shortcut is matched, and before and
// after each command) runs, in order: every item to its AutoEnable state, the focused text
// control's editing items, the application's enabler, then the front window's enabler.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>

class MenuBar1;
class QWidget;

class CommandRouter : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<bool()>;
  using Enabler = std::function<void()>;

  // The one router of the run, made on first use.
  static CommandRouter& instance();
  // Destroys the router, so the next instance() is a fresh one (tests).
  static void discardInstance();

  ~CommandRouter() override;

  // The bar whose items this router serves and updates (the application's bar).
  void attach(MenuBar1* bar);
  MenuBar1* bar() const { return bar_; }

  void addApplicationHandler(const QString& itemName, Handler handler);
  void setApplicationEnabler(Enabler enabler);
  void addWindowHandler(QWidget* window, const QString& itemName, Handler handler);
  void setWindowEnabler(QWidget* window, Enabler enabler);
  void removeWindow(QWidget* window);
  bool windowHandles(QWidget* window, const QString& itemName) const;

  // The window whose handlers a command reaches first: the active window; while none is active or
  // a tool window is, the most recently activated window still shown that is no tool window.
  QWidget* frontWindow() const;
  // The shown top-level windows, most recently activated first; windows never activated follow.
  QList<QWidget*> windowsFrontToBack() const;

  // Runs the command of the item: refreshes the states first and does nothing for an item that
  // is then disabled. True when a handler (or the focused text control) finished the command.
  // An exception from a handler is reported, never passed on into the event loop.
  bool dispatch(const QString& itemName);

  // The update described above. Safe to call at any time, e.g. after the document state changed.
  void updateMenus();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CommandRouter();
  struct WindowEntry {
    QPointer<QWidget> window;
    std::map<QString, Handler> handlers;  // case-folded item name
    Enabler enabler;
  };
  WindowEntry& entryFor(QWidget* window);
  void noteActivated(QWidget* window);

  QPointer<MenuBar1> bar_;
  std::map<QString, Handler> appHandlers_;
  Enabler appEnabler_;
  QHash<QWidget*, WindowEntry> windows_;
  QList<QPointer<QWidget>> activationOrder_;  // most recent first
  bool updating_ = false;
};
