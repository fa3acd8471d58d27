#include "controls/OKCancelControls.h"

#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>

#include "core/ButtonKeys.h"
#include "core/Globals.h"

namespace {

QPushButton* makeButton(const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  b->setFocusPolicy(Qt::StrongFocus);
  // The pair decides what Return does, not the focused button.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

OKCancelPair::OKCancelPair(QWidget* parent, int width, int okWidth, int windowsCancelLeft)
    : QWidget(parent), windowsCancelLeft_(windowsCancelLeft) {
  resize(width, 24);
  setFocusPolicy(Qt::NoFocus);
  cancel_ = makeButton(QStringLiteral("Cancel"), this);
  cancel_->setGeometry(0, 1, 88, 20);
  ok_ = makeButton(QStringLiteral("OK"), this);
  ok_->setGeometry(100, 1, okWidth, 20);
  setTabOrder(cancel_, ok_);
  connect(ok_, &QPushButton::clicked, this, &OKCancelPair::OKAction);
  connect(cancel_, &QPushButton::clicked, this, &OKCancelPair::CancelAction);
  defaultRole_ = ok_;
  cancelRole_ = cancel_;
  ok_->setDefault(true);
}

void OKCancelPair::openSequence() {
  if (Globals::TargetWin_32Mode) {
    ok_->move(1, ok_->y());
    cancel_->move(windowsCancelLeft_, cancel_->y());
    ok_->resize(ok_->width(), 22);
    cancel_->resize(cancel_->width(), 22);
  }
  // Return and Escape that no widget of the window used reach the window; the pair watches there.
  host_ = window();
  if (host_ && host_ != this) host_->installEventFilter(this);
}

void OKCancelPair::setRoles(bool swapped) {
  defaultRole_ = swapped ? cancel_ : ok_;
  cancelRole_ = swapped ? ok_ : cancel_;
  ok_->setDefault(!swapped);
  cancel_->setDefault(swapped);
}

void OKCancelPair::SetCaptions(const QString& okCaption, const QString& cancelCaption,
                               int32_t mode) {
  try {
    ok_->setText(okCaption);
    cancel_->setText(cancelCaption);
    setRoles(mode == 1);
  } catch (...) {
    Globals::ReportCaught("Cont Engine-002");
  }
}

bool OKCancelPair::eventFilter(QObject* watched, QEvent* event) {
  if (watched != host_ || !isVisible() || !isEnabled()) return QWidget::eventFilter(watched, event);
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
    return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const ButtonKeys::Role role = ButtonKeys::roleOf(key->key(), key->modifiers());
  if (role == ButtonKeys::Role::None) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::ShortcutOverride) return false;
  QPushButton* target = role == ButtonKeys::Role::Default ? defaultRole_ : cancelRole_;
  if (target->isEnabled() && target->isVisible()) target->click();
  event->accept();
  return true;
}

OKCancelControlSmall::OKCancelControlSmall(QWidget* parent) : OKCancelPair(parent, 188, 88, 100) {}

OKCancelControlSmallMediumOk::OKCancelControlSmallMediumOk(QWidget* parent)
    : OKCancelPair(parent, 220, 120, 132) {}
