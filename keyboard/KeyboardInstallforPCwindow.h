#pragma once
// The Windows-mode start-up notice that typing Arabic needs an Arabic keyboard layout installed
// in the system. "OK" silences it for later starts; its button opens the keyboard settings and
// closes the notice without silencing it.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

class KeyboardInstallforPCwindow : public QDialog {
  Q_OBJECT

 public:
  static KeyboardInstallforPCwindow* instance();
  static KeyboardInstallforPCwindow* existing();  // null when none is open
  // Shows the shared instance modally and returns once it has closed.
  static void ShowModal();
  // Start-up's call: shows the notice only while KeyboardNotices::InstallNoticeWanted().
  static void ShowIfWanted();

  QLabel* ImageWell1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* BevelButton1 = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* PushButton1 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  KeyboardInstallforPCwindow();
  void PushButton1_Action();
  void BevelButton1_Action();
};
