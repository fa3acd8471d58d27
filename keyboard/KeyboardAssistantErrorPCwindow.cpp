#include "keyboard/KeyboardAssistantErrorPCwindow.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "controls/ControlLifecycle.h"
#include "controls/ModalWindowService.h"
#include "core/ButtonKeys.h"
#include "core/SingleWindow.h"
#include "keyboard/KeyboardNotices.h"
#include "keyboard/WindowParts.h"
#include "platform/SettingsOpener.h"

using OneWindow = SingleWindow<KeyboardAssistantErrorPCwindow>;

KeyboardAssistantErrorPCwindow* KeyboardAssistantErrorPCwindow::instance() {
  return OneWindow::instance([] { return new KeyboardAssistantErrorPCwindow(); });
}

KeyboardAssistantErrorPCwindow* KeyboardAssistantErrorPCwindow::existing() {
  return OneWindow::existing();
}

void KeyboardAssistantErrorPCwindow::ShowModal() {
  if (OneWindow::raiseOpen()) return;
  Services::modalWindows().runModal(*instance());
}

void KeyboardAssistantErrorPCwindow::ShowIfWanted() {
  if (KeyboardNotices::AssistantNoticeWanted()) ShowModal();
}

KeyboardAssistantErrorPCwindow::KeyboardAssistantErrorPCwindow()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint) {
  using namespace WindowParts;
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("KeyboardAssistantErrorPCwindow"));
  setWindowTitle(QString());
  setWindowModality(Qt::ApplicationModal);
  resize(409, 268);

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  const QPoint box(20, 14);
  GroupBox1->setGeometry(QRect(box, QSize(369, 202)));
  auto inBox = [&](int left, int top, int width, int height) {
    return QRect(QPoint(left, top) - box, QSize(width, height));
  };

  Label1 =
      label(GroupBox1, "Label1",
            lines({"Keyboard Assistant not available for all System Keyboard Input Layouts", "",
                   "Type without keyboard assistant, add Arabic keyboard inputs using "
                   "language options in Control Panel."}),
            inBox(32, 27, 345, 95), Qt::AlignHCenter);
  BevelButton1 = button(GroupBox1, "BevelButton1", QStringLiteral("Open Keyboard Contol Panel.."),
                        inBox(94, 124, 221, 22), TextStyle{11, true});
  Label2 =
      label(GroupBox1, "Label2",
            QStringLiteral("This keyboard assistant will show the default windows Arabic layout."),
            inBox(81, 168, 247, 32), Qt::AlignHCenter, TextStyle{11, true});

  WindowsKeyboardAssistantCheck = new LocalSettingsCheckBoxClass(this);
  WindowsKeyboardAssistantCheck->setObjectName(QStringLiteral("WindowsKeyboardAssistantCheck"));
  WindowsKeyboardAssistantCheck->setText(QStringLiteral("Do not show this message again"));
  WindowsKeyboardAssistantCheck->setGeometry(20, 228, 218, 20);
  QFont boxFont = WindowsKeyboardAssistantCheck->font();
  boxFont.setPixelSize(11);
  WindowsKeyboardAssistantCheck->setFont(boxFont);

  PushButton1 = button(this, "PushButton1", QStringLiteral("OK"), QRect(309, 228, 80, 20));

  connect(PushButton1, &QPushButton::clicked, this,
          &KeyboardAssistantErrorPCwindow::PushButton1_Action);
  connect(BevelButton1, &QPushButton::clicked, this,
          &KeyboardAssistantErrorPCwindow::BevelButton1_Action);
  ControlLifecycle::openAll(this);
  ButtonKeys::startOnDefault(*PushButton1);
}

void KeyboardAssistantErrorPCwindow::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  if (event->isAccepted()) ControlLifecycle::closeAll(this);
}

void KeyboardAssistantErrorPCwindow::PushButton1_Action() { close(); }

void KeyboardAssistantErrorPCwindow::BevelButton1_Action() {
  Platform::settingsOpener().openKeyboardSettings();
  close();
}

// No cancel button: Escape closes the notice as its close box does.
void KeyboardAssistantErrorPCwindow::keyPressEvent(QKeyEvent* event) {
  if (!ButtonKeys::answer<QPushButton>(*this, *event, PushButton1, nullptr))
    QDialog::keyPressEvent(event);
}
