#include "controls/ProgressBarWindowClass.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {
QPointer<ProgressBarWindowClass> current;
int delayMs = ProgressBarWindowClass::DefaultCloseDelayMs;
}  // namespace

ProgressBarWindowClass::ProgressBarWindowClass()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint) {
  setModal(true);
  setWindowTitle(QString());
  setFixedSize(401, 81);

  bar_ = new QProgressBar(this);
  bar_->setGeometry(20, 35, 361, 20);
  bar_->setRange(0, 0);  // indeterminate
  bar_->setValue(0);
  bar_->setTextVisible(false);

  label_ = new QLabel(QStringLiteral("Please Wait..."), this);
  label_->setGeometry(0, 8, 401, 20);
  QFont font = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
  font.setPixelSize(12);  // one pixel per point, as the window's geometry assumes
  label_->setFont(font);
  label_->setAlignment(Qt::AlignCenter);
  label_->setWordWrap(false);
  label_->setTextInteractionFlags(Qt::NoTextInteraction);

  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  timer_->setInterval(delayMs);
  connect(timer_, &QTimer::timeout, this, &ProgressBarWindowClass::Timer1_Action);
  timer_->start();  // from creation, not from showing
}

ProgressBarWindowClass* ProgressBarWindowClass::instance() {
  if (!current || current->closing_) current = new ProgressBarWindowClass();
  return current;
}

bool ProgressBarWindowClass::isOpen() { return current && !current->closing_; }

void ProgressBarWindowClass::closeIfOpen() {
  if (isOpen()) current->finish();
}

void ProgressBarWindowClass::setCloseDelay(int milliseconds) {
  delayMs = std::max(0, milliseconds);
}
int ProgressBarWindowClass::closeDelay() { return delayMs; }

int ProgressBarWindowClass::showModal() { return exec(); }

void ProgressBarWindowClass::Timer1_Action() { finish(); }

void ProgressBarWindowClass::finish() {
  if (closing_) return;
  closing_ = true;
  timer_->stop();
  QDialog::done(QDialog::Accepted);
  deleteLater();
}

// The user cannot dismiss the notice: no Escape, no close request.
void ProgressBarWindowClass::reject() {}

void ProgressBarWindowClass::keyPressEvent(QKeyEvent* event) { event->accept(); }

void ProgressBarWindowClass::closeEvent(QCloseEvent* event) {
  if (closing_)
    event->accept();
  else
    event->ignore();
}
