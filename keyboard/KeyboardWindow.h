#pragma once
// "Keyboard Assistant": the floating window that holds the on-screen keyboard, sizes itself to
// it, keeps its place in the local settings, links it to the typing area it was opened for and
// forwards every mouse, key and timer event to the keyboard. It closes itself with a message
// when the input method turns to the system keyboard layouts, which have no on-screen layout.
#include <QPointer>
#include <QWidget>

class KeyGridClass;
class QLabel;
class QTextEdit;
class QTimer;

class KeyboardWindow : public QWidget {
  Q_OBJECT

 public:
  // The one window: creates and shows it over owner, typing into typingArea, or brings the open
  // one to the front (its link is kept).
  static KeyboardWindow* Show(QWidget* owner, QTextEdit* typingArea);
  // The open window, or null.
  static KeyboardWindow* instance();

  // The timer's period in milliseconds; tests may shorten it before opening.
  static int TimerPeriod;

  KeyGridClass* Canvas1 = nullptr;
  QLabel* KeyInfoLabel = nullptr;
  QTimer* Timer1 = nullptr;

  // The timer's tick: redraws, then closes (Mac mode) or stops the timer (Windows mode) when the
  // input method is the system keyboard layouts.
  void Timer1_Action();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Tab is a key for the keyboard, not a move between controls.
  bool focusNextPrevChild(bool next) override;

 private:
  explicit KeyboardWindow(QWidget* owner);
  void Event_Open(QTextEdit* typingArea);
  void placeOnScreen();

  static QPointer<KeyboardWindow> instance_;
};
