#pragma once
// The Windows-mode notice shown before the Keyboard Assistant opens: the on-screen keyboard shows
// the standard Arabic layout, not every system layout. Its check box, bound to the local setting
// of its own name, silences the notice from the next time on.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "controls/LocalSettingsCheckBoxClass.h"

class KeyboardAssistantErrorPCwindow : public QDialog {
  Q_OBJECT

 public:
  static KeyboardAssistantErrorPCwindow* instance();
  static KeyboardAssistantErrorPCwindow* existing();  // null when none is open
  // Shows the shared instance modally and returns once it has closed.
  static void ShowModal();
  // The keyboard button's call before it opens the Keyboard Assistant: shows the notice only
  // while KeyboardNotices::AssistantNoticeWanted().
  static void ShowIfWanted();

  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* BevelButton1 = nullptr;
  QLabel* Label2 = nullptr;
  LocalSettingsCheckBoxClass* WindowsKeyboardAssistantCheck = nullptr;
  QPushButton* PushButton1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  KeyboardAssistantErrorPCwindow();
  void PushButton1_Action();
  void BevelButton1_Action();
};
