#include "keyboard/KeyboardSelectionWindow.h"

#include "controls/ModalWindowService.h"
#include "controls/StoredPictures.h"
#include "core/SingleWindow.h"
#include "keyboard/KeyboardChoice.h"
#include "keyboard/WindowParts.h"

using OneWindow = SingleWindow<KeyboardSelectionWindow>;

KeyboardSelectionWindow* KeyboardSelectionWindow::instance() {
  return OneWindow::instance([] { return new KeyboardSelectionWindow(); });
}

KeyboardSelectionWindow* KeyboardSelectionWindow::existing() { return OneWindow::existing(); }

void KeyboardSelectionWindow::ShowModal() {
  if (OneWindow::raiseOpen()) return;
  Services::modalWindows().runModal(*instance());
}

KeyboardSelectionWindow::KeyboardSelectionWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint) {
  using namespace WindowParts;
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("KeyboardSelectionWindow"));
  setWindowTitle(QStringLiteral("Select Default Keyboard Layout"));
  setWindowModality(Qt::ApplicationModal);
  resize(618, 304);

  const TextStyle small{11};
  RadioButton1 = new QRadioButton(QStringLiteral("Arabic Using Roman Key Layout"), this);
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  RadioButton1->setGeometry(30, 22, 268, 20);
  RadioButton1->setChecked(true);

  InputMethodPopupMenu = new QComboBox(this);
  InputMethodPopupMenu->setObjectName(QStringLiteral("InputMethodPopupMenu"));
  InputMethodPopupMenu->addItems({QStringLiteral("Mac Arabic"), QStringLiteral("PC Arabic")});
  InputMethodPopupMenu->setCurrentIndex(0);
  InputMethodPopupMenu->setGeometry(49, 50, 225, 20);

  Label1 =
      label(this, "Label1",
            QStringLiteral("Enable Arabic Typing using Default English Keyboard Layout (U.S.)"),
            QRect(50, 82, 224, 43), Qt::AlignLeft, small);

  RadioButton2 = new QRadioButton(QStringLiteral("Arabic On System Key Layout"), this);
  RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  RadioButton2->setGeometry(30, 137, 268, 20);

  Label2 = label(
      this, "Label2",
      QStringLiteral("Enable Typing any language including Arabic using System Keyboard Layouts."),
      QRect(50, 166, 228, 52), Qt::AlignLeft, small);
  Label3 =
      label(this, "Label3",
            QStringLiteral("You can also change these settings later using Preferences Window"),
            QRect(50, 216, 242, 52), Qt::AlignLeft, small);

  PushButton1 =
      button(this, "PushButton1", QStringLiteral("Save as Default"), QRect(440, 264, 158, 20));
  PushButton1->setDefault(true);

  // Empty until a choice changes.
  ImageWell1 = pictureWell(this, "ImageWell1", QRect(317, 14, 281, 229));

  choices_ = new QButtonGroup(this);
  choices_->addButton(RadioButton1);
  choices_->addButton(RadioButton2);

  connect(RadioButton1, &QRadioButton::toggled, this,
          &KeyboardSelectionWindow::RadioButton1_Action);
  connect(RadioButton2, &QRadioButton::toggled, this,
          &KeyboardSelectionWindow::RadioButton2_Action);
  connect(PushButton1, &QPushButton::clicked, this, &KeyboardSelectionWindow::PushButton1_Action);
  centreOnMainScreen(this);
}

void KeyboardSelectionWindow::RadioButton1_Action(bool selected) {
  InputMethodPopupMenu->setEnabled(selected);
  if (selected) WindowParts::showPicture(ImageWell1, keyboardmenuimagewitheng());
}

void KeyboardSelectionWindow::RadioButton2_Action(bool selected) {
  InputMethodPopupMenu->setEnabled(!selected);
  if (selected) WindowParts::showPicture(ImageWell1, keyboardmenuimagewitharabic());
}

void KeyboardSelectionWindow::PushButton1_Action() {
  KeyboardChoice::SaveDefaultKeyboardChoice(KeyboardChoice::InputMethodFor(
      RadioButton1->isChecked(), InputMethodPopupMenu->currentIndex()));
  close();
}
