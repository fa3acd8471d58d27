#include "keyboard/KeyboardInstallforPCwindow.h"

#include <QKeyEvent>

#include "controls/ModalWindowService.h"
#include "controls/StoredPictures.h"
#include "core/ButtonKeys.h"
#include "core/SingleWindow.h"
#include "keyboard/KeyboardNotices.h"
#include "keyboard/WindowParts.h"
#include "platform/SettingsOpener.h"

using OneWindow = SingleWindow<KeyboardInstallforPCwindow>;

KeyboardInstallforPCwindow* KeyboardInstallforPCwindow::instance() {
  return OneWindow::instance([] { return new KeyboardInstallforPCwindow(); });
}

KeyboardInstallforPCwindow* KeyboardInstallforPCwindow::existing() { return OneWindow::existing(); }

void KeyboardInstallforPCwindow::ShowModal() {
  if (OneWindow::raiseOpen()) return;
  Services::modalWindows().runModal(*instance());
}

void KeyboardInstallforPCwindow::ShowIfWanted() {
  if (KeyboardNotices::InstallNoticeWanted()) ShowModal();
}

KeyboardInstallforPCwindow::KeyboardInstallforPCwindow()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint) {
  using namespace WindowParts;
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("KeyboardInstallforPCwindow"));
  setWindowTitle(QString());
  setWindowModality(Qt::ApplicationModal);
  resize(649, 296);

  ImageWell1 = pictureWell(this, "ImageWell1", QRect(20, 14, 265, 236));
  showPicture(ImageWell1, keyboardmenuimagewitharabicPC());

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  const QPoint box(297, 17);
  GroupBox1->setGeometry(QRect(box, QSize(332, 227)));
  // The group's controls are placed in window coordinates.
  auto inBox = [&](int left, int top, int width, int height) {
    return QRect(QPoint(left, top) - box, QSize(width, height));
  };

  Label1 =
      label(GroupBox1, "Label1",
            lines({"Arabic Kalvo require an Arabic keyboard", "to be installed on your system."}),
            inBox(304, 30, 318, 43), Qt::AlignHCenter, TextStyle{0, false, true});
  Label3 =
      label(GroupBox1, "Label3",
            lines({"If you have not done so already,", "open language options in Control Panel and",
                   "add an Arabic keyboard input layout."}),
            inBox(304, 74, 318, 61), Qt::AlignHCenter);
  BevelButton1 = button(GroupBox1, "BevelButton1", QStringLiteral("Open Keyboard Contol Panel.."),
                        inBox(353, 143, 221, 22), TextStyle{11, true});
  Label2 = label(GroupBox1, "Label2",
                 lines({"You may also use the built in keyboard", "assistant to type by mouse."}),
                 inBox(304, 187, 318, 32), Qt::AlignHCenter, TextStyle{11, true});

  PushButton1 = button(this, "PushButton1", QStringLiteral("OK"), QRect(534, 256, 95, 20));

  connect(PushButton1, &QPushButton::clicked, this,
          &KeyboardInstallforPCwindow::PushButton1_Action);
  connect(BevelButton1, &QPushButton::clicked, this,
          &KeyboardInstallforPCwindow::BevelButton1_Action);
  ButtonKeys::startOnDefault(*PushButton1);
}

void KeyboardInstallforPCwindow::PushButton1_Action() {
  KeyboardNotices::SilenceInstallNotice();
  close();
}

// The command's outcome is not read: the notice closes either way, unsilenced.
void KeyboardInstallforPCwindow::BevelButton1_Action() {
  Platform::settingsOpener().openKeyboardSettings();
  close();
}

// No cancel button: Escape closes the notice as its close box does.
void KeyboardInstallforPCwindow::keyPressEvent(QKeyEvent* event) {
  if (!ButtonKeys::answer<QPushButton>(*this, *event, PushButton1, nullptr))
    QDialog::keyPressEvent(event);
}
