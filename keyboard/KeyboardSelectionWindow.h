#pragma once
// The first-run question of how Arabic is typed: a built-in Arabic layout on the U.S. keys (Mac
// Arabic or PC Arabic) or the system's own keyboard layouts. "Save as Default" stores the answer
// as the default preferences; the close box stores nothing, so the question comes back.
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

class KeyboardSelectionWindow : public QDialog {
  Q_OBJECT

 public:
  static KeyboardSelectionWindow* instance();
  static KeyboardSelectionWindow* existing();  // null when none is open
  // Shows the shared instance modally and returns once it has closed; start-up then reads the
  // preferences.
  static void ShowModal();

  QRadioButton* RadioButton1 = nullptr;
  QComboBox* InputMethodPopupMenu = nullptr;
  QLabel* Label1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* PushButton1 = nullptr;
  QLabel* ImageWell1 = nullptr;

 private:
  KeyboardSelectionWindow();
  void RadioButton1_Action(bool selected);
  void RadioButton2_Action(bool selected);
  void PushButton1_Action();

  QButtonGroup* choices_ = nullptr;
};
