#pragma once
// The modal warning that the system keyboard layout is not the U.S. layout the built-in Arabic
// layouts are made for. Only the layout check shows it; "Done" (or Return) is the only way out.
// Its button opens the desktop's keyboard settings and leaves the warning open.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

class KeyboardPrefsWindow : public QDialog {
  Q_OBJECT

 public:
  // The shared instance, built afresh when none is open.
  static KeyboardPrefsWindow* instance();
  static KeyboardPrefsWindow* existing();  // null when none is open
  // Shows the shared instance modally and returns once it has closed. A warning already open is
  // only brought to the front.
  static void ShowModal();

  QLabel* Label1 = nullptr;
  QLabel* ImageWell1 = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* BevelButton1 = nullptr;
  QPushButton* PushButton1 = nullptr;

 public slots:
  void reject() override;  // Escape and the window manager's close do not end the warning

 private:
  KeyboardPrefsWindow();
  void BevelButton1_Action();
  void PushButton1_Action();
  void RunScript();

  bool doneClicked_ = false;
};
