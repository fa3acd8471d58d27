#pragma once
// The download's progress window: a bar, the amounts received and Cancel. It has no close box;
// the update window closes it when the download ends.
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
  static bool isOpen() { return existing() != nullptr; }

  // The bar in whole percent and "<received> of <total> Completed"; a total that is not known
  // gives a busy bar.
  void showProgress(qint64 received, qint64 total);

  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* PushButton1 = nullptr;
  QLabel* Label1 = nullptr;

 signals:
  void cancelled();  // PushButton1, before the window closes

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  DownprogWindow();
  void PushButton1_Action();
};
