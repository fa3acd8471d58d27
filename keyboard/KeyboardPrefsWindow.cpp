#include "keyboard/KeyboardPrefsWindow.h"

#include "controls/ModalWindowService.h"
#include "controls/StoredPictures.h"
#include "core/SingleWindow.h"
#include "keyboard/WindowParts.h"
#include "platform/SettingsOpener.h"

using OneWindow = SingleWindow<KeyboardPrefsWindow>;

KeyboardPrefsWindow* KeyboardPrefsWindow::instance() {
  return OneWindow::instance([] { return new KeyboardPrefsWindow(); });
}

KeyboardPrefsWindow* KeyboardPrefsWindow::existing() { return OneWindow::existing(); }

void KeyboardPrefsWindow::ShowModal() {
  if (OneWindow::raiseOpen()) return;
  Services::modalWindows().runModal(*instance());
}

KeyboardPrefsWindow::KeyboardPrefsWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  using namespace WindowParts;
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("KeyboardPrefsWindow"));
  setWindowTitle(QString());
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(493, 496);

  Label1 = label(this, "Label1",
                 lines({"Your Current System Keyboard Layout is Not U.S. Keyboard Layout.",
                        "Arabic Kalvo Required U.S. keyboard Layout to Work Properly."}),
                 QRect(20, 27, 453, 40), Qt::AlignHCenter);
  ImageWell1 = pictureWell(this, "ImageWell1", QRect(114, 79, 265, 236));
  showPicture(ImageWell1, keyboardmenuimagewitheng());
  Label2 = label(
      this, "Label2",
      lines({"Please Change the Keyboard Layout to U.S.", "Using  Languages & Text Preference"}),
      QRect(0, 343, 493, 37), Qt::AlignHCenter);
  BevelButton1 = button(this, "BevelButton1", QStringLiteral("Open Language Preferences.."),
                        QRect(114, 401, 265, 22));
  PushButton1 = button(this, "PushButton1", QStringLiteral("Done"), QRect(206, 446, 80, 20));
  PushButton1->setDefault(true);
  PushButton1->setFocus();

  connect(BevelButton1, &QPushButton::clicked, this, &KeyboardPrefsWindow::BevelButton1_Action);
  connect(PushButton1, &QPushButton::clicked, this, &KeyboardPrefsWindow::PushButton1_Action);
  centreOnMainScreen(this);
}

void KeyboardPrefsWindow::BevelButton1_Action() { RunScript(); }

void KeyboardPrefsWindow::PushButton1_Action() {
  doneClicked_ = true;
  close();
}

// Opens the desktop's keyboard settings, where the system layout is chosen. Whether anything
// opened is not examined: the warning stays as it is either way.
void KeyboardPrefsWindow::RunScript() { Platform::settingsOpener().openKeyboardSettings(); }

// Escape and the window manager's close reach here; only "Done" ends the warning.
void KeyboardPrefsWindow::reject() {
  if (doneClicked_) QDialog::reject();
}
