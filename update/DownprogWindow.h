#pragma once
// The download's progress window: a bar, the amounts received and Cancel. It has no close box;
// the update window closes it when the download ends. A close the program did not ask for (the
// window manager's) cancels the download, so no download runs on without its window.
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

class DownprogWindow : public QWidget {
  Q_OBJECT

 public:
  // The one progress window, created and shown when none is open, centred over `over`.
  static DownprogWindow* instance(QWidget* over);
  static DownprogWindow* existing();  // null when none is open

  // The bar in whole percent and "<received> of <total> Completed"; a total that is not known
  // gives a busy bar.
  void showProgress(qint64 received, qint64 total);
  // Brings the window to the front.
  void showAndRaise();
  // Closes the window without cancelling: the download has ended.
  void finish();

  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* PushButton1 = nullptr;
  QLabel* Label1 = nullptr;

 signals:
  void cancelled();  // PushButton1 or a close from outside, before the window closes

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  DownprogWindow();
  void PushButton1_Action();

  bool finishing_ = false;
};
