#include "app/StartupScreenWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/CreditsWindow.h"
#include "controls/ModalWindowService.h"
#include "controls/StoredPictures.h"
#include "core/Globals.h"

int StartupScreenWindow::TickIntervalMs = 1000;

namespace {
QPointer<StartupScreenWindow>& theWindow() {
  static QPointer<StartupScreenWindow> window;
  return window;
}

void centreOnMainScreen(QWidget& window) {
  if (QScreen* screen = QGuiApplication::primaryScreen())
    window.move(screen->availableGeometry().center() - window.rect().center());
}
}  // namespace

namespace AboutBox {

QString versionText() {
  return QStringLiteral("Version ") + Globals::ArabicKalvoAppFullVersionString;
}

bool wantsCredits(Qt::KeyboardModifiers modifiers, bool altAlone) {
  const bool control = modifiers.testFlag(Qt::ControlModifier);
  const bool alt = modifiers.testFlag(Qt::AltModifier);
  if (Globals::TargetMacOSMode) return control && alt;
  if (Globals::TargetWin_32Mode) return altAlone ? alt : control && alt;
  return false;
}

void showCreditsThenClose(QWidget& box) {
  QPointer<QWidget> guard(&box);
  box.hide();
  QPointer<CreditsWindow> credits = CreditsWindow::instance();
  Services::modalWindows().runModal(*credits);
  if (credits) credits->close();
  if (guard) guard->close();
}

}  // namespace AboutBox

StartupScreenWindow* StartupScreenWindow::instance() {
  QPointer<StartupScreenWindow>& window = theWindow();
  if (!window) window = new StartupScreenWindow;
  return window;
}

void StartupScreenWindow::showSplash() {
  StartupScreenWindow* window = instance();
  window->Aboutme = false;
  Services::modalWindows().runModal(*window);
}

StartupScreenWindow::StartupScreenWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral(" "));
  setFixedSize(656, 300);
  setSizeGripEnabled(false);

  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
  progressBar_->setGeometry(19, 271, 135, 16);
  progressBar_->setRange(0, 0);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);
  progressBar_->hide();

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setInterval(TickIntervalMs);
  connect(timer_, &QTimer::timeout, this, &StartupScreenWindow::Timer1_Action);

  versionText_ = new QLabel(this);
  versionText_->setObjectName(QStringLiteral("VersionStaticText"));
  versionText_->setGeometry(336, 21, 300, 18);
  QFont small = font();
  small.setPixelSize(11);
  small.setBold(false);
  versionText_->setFont(small);
  versionText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  versionText_->setAttribute(Qt::WA_TranslucentBackground);
  versionText_->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
  versionText_->setTextInteractionFlags(Qt::NoTextInteraction);
  VersionStaticText_Open();

  // Below the content area, never seen; Escape reaches the dialog's reject in any case.
  closeButton_ = new QPushButton(QStringLiteral("Close"), this);
  closeButton_->setObjectName(QStringLiteral("PushButton1"));
  closeButton_->setGeometry(220, 342, 80, 20);
  closeButton_->setAutoDefault(false);
  closeButton_->setDefault(false);
  connect(closeButton_, &QPushButton::clicked, this, &StartupScreenWindow::PushButton1_Action);

  centreOnMainScreen(*this);
  timer_->start();
}

void StartupScreenWindow::Timer1_Action() {
  if (Aboutme) {
    timer_->stop();
    return;
  }
  ++timevalue_;
  if (timevalue_ == 5) {
    close();
  } else if (timevalue_ == 2) {
    progressBar_->show();
  }
}

void StartupScreenWindow::VersionStaticText_Open() {
  versionText_->setText(AboutBox::versionText());
}

void StartupScreenWindow::PushButton1_Action() { close(); }

void StartupScreenWindow::Event_Open() {
  versionText_->setText(AboutBox::versionText());
  if (Aboutme) timer_->stop();
}

void StartupScreenWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!opened_) {
    opened_ = true;
    Event_Open();
  }
}

void StartupScreenWindow::mousePressEvent(QMouseEvent* event) { event->accept(); }

void StartupScreenWindow::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (!Aboutme) return;
  if (AboutBox::wantsCredits(event->modifiers(), false)) {
    AboutBox::showCreditsThenClose(*this);
  } else {
    close();
  }
}

void StartupScreenWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (const Picture backdrop = splashScreen()) painter.drawImage(0, 0, *backdrop);
}
