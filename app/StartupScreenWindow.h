#pragma once
// The splash screen and, with Aboutme set, the About box: a frameless picture window with the
// version. As splash it shows its progress bar at the second tick of its one-second timer and
// closes at the fifth (or on Escape); as About box it stops the timer and closes on a click or
// Escape, and a click with Control and Option (Alt) held first shows the credits window.
#include <QDialog>
#include <QPointer>

class QLabel;
class QMouseEvent;
class QProgressBar;
class QPushButton;
class QTimer;

class StartupScreenWindow : public QDialog {
  Q_OBJECT
 public:
  // The tick period in milliseconds; tests set their own before making the window.
  static int TickIntervalMs;

  // The one instance, made when none is open.
  static StartupScreenWindow* instance();
  // Start-up's splash: the instance shown modally; returns once it has closed.
  static void showSplash();

  bool Aboutme = false;

  QProgressBar* ProgressBar1() const { return progressBar_; }
  QTimer* Timer1() const { return timer_; }
  QLabel* VersionStaticText() const { return versionText_; }
  QPushButton* PushButton1() const { return closeButton_; }
  int Timevalue() const { return timevalue_; }

  void Timer1_Action();
  void VersionStaticText_Open();
  void PushButton1_Action();
  void Event_Open();

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  StartupScreenWindow();

  QProgressBar* progressBar_;
  QTimer* timer_;
  QLabel* versionText_;
  QPushButton* closeButton_;
  int timevalue_ = 0;
  bool opened_ = false;
};

namespace AboutBox {
// "Version " and the three version numbers.
QString versionText();
// Whether a click released with these modifiers opens the credits window: Control with Option
// (Alt) in Mac mode; in Windows mode Control with Alt, or Alt alone in the store edition's box.
bool wantsCredits(Qt::KeyboardModifiers modifiers, bool altAlone);
// Hides the box, shows the credits window modally, and closes the box once it has closed.
void showCreditsThenClose(QWidget& box);
}  // namespace AboutBox
