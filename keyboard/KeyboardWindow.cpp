#include "keyboard/KeyboardWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "core/Globals.h"
#include "core/SettingValue.h"
#include "engine/typing/KeyboardMapping.h"
#include "keyboard/KeyGridClass.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"

namespace {

const QString kLeftKey = QStringLiteral("Me.Titleleft");
const QString kTopKey = QStringLiteral("Me.TitleTop");
constexpr int kDesignWidth = 796;
constexpr int kDesignHeight = 296;

int32_t firstCharacterCode(const QKeyEvent* event) {
  const QString text = event->text();
  return text.isEmpty() ? 0 : static_cast<int32_t>(text.at(0).unicode());
}

}  // namespace

int KeyboardWindow::TimerPeriod = 600;
QPointer<KeyboardWindow> KeyboardWindow::instance_;

KeyboardWindow* KeyboardWindow::instance() { return instance_.data(); }

KeyboardWindow* KeyboardWindow::Show(QWidget* owner, QTextEdit* typingArea) {
  if (instance_) {
    instance_->show();
    instance_->raise();
    instance_->activateWindow();
    return instance_;
  }
  instance_ = new KeyboardWindow(owner);
  instance_->Event_Open(typingArea);
  return instance_;
}

KeyboardWindow::KeyboardWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Keyboard Assistant"));
  setFocusPolicy(Qt::StrongFocus);
  resize(kDesignWidth, kDesignHeight);

  Canvas1 = new KeyGridClass(this);
  Canvas1->setGeometry(0, 0, 808, 303);
  Canvas1->installEventFilter(this);

  KeyInfoLabel = new QLabel(Canvas1);
  KeyInfoLabel->setGeometry(574, 105, 129, 36);
  QFont small = KeyInfoLabel->font();
  small.setPixelSize(9);
  KeyInfoLabel->setFont(small);
  KeyInfoLabel->setTextFormat(Qt::PlainText);
  KeyInfoLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  KeyInfoLabel->setWordWrap(true);
  KeyInfoLabel->setAttribute(Qt::WA_TranslucentBackground);
  KeyInfoLabel->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
  KeyInfoLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  Canvas1->setInfoLabel(KeyInfoLabel);

  Timer1 = new QTimer(this);
  Timer1->setInterval(TimerPeriod);
  connect(Timer1, &QTimer::timeout, this, &KeyboardWindow::Timer1_Action);

  // A layout change relabels the keys at once.
  connect(&KeyCodeSystemModule::keyTablesNotifier(),
          &KeyCodeSystemModule::KeyTablesNotifier::keyTablesChanged, this,
          [this] { Canvas1->Update(0, 0, 0, -1); });

  Canvas1->Event_Open();
}

void KeyboardWindow::Event_Open(QTextEdit* typingArea) {
  Canvas1->Update(0, 0, 0, -1);
  if (Canvas1->WinWidth() > 10 && Canvas1->WinHeight() > 10) {
    setFixedSize(Canvas1->WinWidth(), Canvas1->WinHeight());
    Canvas1->setGeometry(0, 0, Canvas1->WinWidth(), Canvas1->WinHeight());
  } else {
    setFixedSize(kDesignWidth, kDesignHeight);
  }
  KeyInfoLabel->setGeometry(Canvas1->InfoX() + 10, 105, Canvas1->InfoWidth() - 20, 36);
  Canvas1->setLinkedTextArea(typingArea);
  placeOnScreen();
  Timer1->start();
  show();
  // Once shown, the frame's size is known.
  placeOnScreen();
  raise();
  activateWindow();
}

void KeyboardWindow::placeOnScreen() {
  QScreen* main = QGuiApplication::primaryScreen();
  const QRect mainArea = main ? main->availableGeometry() : QRect();
  const int left = SettingConvert::toInt32(DictionaryModule::GetvaluefromLocalSettings(kLeftKey));
  const int top = SettingConvert::toInt32(DictionaryModule::GetvaluefromLocalSettings(kTopKey));
  const QSize frame = frameGeometry().size();
  if (left <= 0 || top <= 0) {
    if (main) move(mainArea.center() - QPoint(frame.width() / 2, frame.height() / 2));
    return;
  }
  // A place on a screen that is no longer there moves into the main screen.
  const QRect wanted(QPoint(left, top), frame);
  const QList<QScreen*> screens = QGuiApplication::screens();
  const bool seen = std::any_of(screens.begin(), screens.end(), [&](QScreen* screen) {
    return screen->availableGeometry().intersects(wanted);
  });
  if (seen || !main) {
    move(left, top);
    return;
  }
  const int right = mainArea.left() + mainArea.width() - frame.width();
  const int bottom = mainArea.top() + mainArea.height() - frame.height();
  move(std::clamp(left, mainArea.left(), std::max(mainArea.left(), right)),
       std::clamp(top, mainArea.top(), std::max(mainArea.top(), bottom)));
}

void KeyboardWindow::Timer1_Action() {
  Canvas1->Update(0, 0, 0, 5);
  const int32_t method =
      SettingConvert::toInt32(DictionaryModule::GetvaluefromPreferences("InputMethodPopupMenu"));
  if (method <= 1) return;
  // Stopped first: a tick during the message would show another.
  Timer1->stop();
  if (!Globals::TargetMacOSMode) return;
  hide();
  // Told from the event loop, not inside the timer of a window that closes.
  QMetaObject::invokeMethod(
      this,
      [this] {
        Globals::Messages(
            QStringLiteral("Keyboard Assistant not available with System Keyboard Input Layouts"),
            QStringLiteral("Please change the keyboard input layout in preferences window to "
                           "enable keyboard assistant"));
        close();
      },
      Qt::QueuedConnection);
}

void KeyboardWindow::closeEvent(QCloseEvent* event) {
  JobGlobals::LocalSettings->set(kLeftKey, SettingValue(static_cast<int32_t>(x())));
  JobGlobals::LocalSettings->set(kTopKey, SettingValue(static_cast<int32_t>(y())));
  Timer1->stop();
  event->accept();
}

void KeyboardWindow::keyPressEvent(QKeyEvent* event) {
  Canvas1->Update(firstCharacterCode(event), 0, 0, 3);
}

void KeyboardWindow::keyReleaseEvent(QKeyEvent*) { Canvas1->Update(0, 0, 0, 4); }

bool KeyboardWindow::focusNextPrevChild(bool) { return false; }

bool KeyboardWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Canvas1) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseMove: {
      // A move with the button held is a drag: it does not press the key again.
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->buttons() == Qt::NoButton) {
        const QPoint at = mouse->position().toPoint();
        Canvas1->Update(0, at.x(), at.y(), 0);
      }
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return true;
      const QPoint at = mouse->position().toPoint();
      Canvas1->Update(0, at.x(), at.y(), 1);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return true;
      const QPoint at = mouse->position().toPoint();
      Canvas1->Update(0, at.x(), at.y(), 2);
      return true;
    }
    default: return QWidget::eventFilter(watched, event);
  }
}
