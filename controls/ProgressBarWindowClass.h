#pragma once
// The wait notice: a one-line message above an indeterminate bar, modal and frameless, which
// closes itself a fixed delay (700 ms) after it was created, shown or not. The user cannot
// dismiss it. There is never more than one.
#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QTimer;

class ProgressBarWindowClass : public QDialog {
  Q_OBJECT

 public:
  static constexpr int DefaultCloseDelayMs = 700;

  // The open notice, or a new hidden one (its delay starts now).
  static ProgressBarWindowClass* instance();
  // Closes the open notice; with none open, nothing happens and nothing is created.
  static void closeIfOpen();
  static bool isOpen();

  // The delay of notices created from now on; tests shorten it.
  static void setCloseDelay(int milliseconds);
  static int closeDelay();

  QLabel* StaticText1() const { return label_; }
  QProgressBar* ProgressBar1() const { return bar_; }
  QTimer* Timer1() const { return timer_; }

  // Shows the notice modally; returns once it has closed.
  int showModal();

  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  ProgressBarWindowClass();
  void Timer1_Action();
  void finish();

  QProgressBar* bar_;
  QLabel* label_;
  QTimer* timer_;
  bool closing_ = false;
};
