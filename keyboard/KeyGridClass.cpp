#include "keyboard/KeyGridClass.h"

#include <QLabel>
#include <QPainter>

#include "keyboard/LinkedTypingArea.h"

KeyGridClass::KeyGridClass(QWidget* parent) : QWidget(parent) {
  // The backdrop covers the canvas: no erasing, no flicker when it is swapped.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
}

KeyGridClass::~KeyGridClass() = default;

void KeyGridClass::Event_Open() {
  pictures_ = KeyPictures::stored();
  const QSize keySize = PictureTools::usable(pictures_.key) ? pictures_.key->size() : QSize();
  model_.Event_Open(keySize);
}

void KeyGridClass::Update(int32_t key, int32_t x, int32_t y, int32_t mode) {
  if (!model_.Update(key, x, y, mode)) return;
  KeyBoardGround_ = KeyGridPainter::paint(model_.frame(), pictures_);
  if (KeyInfoLabel) KeyInfoLabel->setText(model_.KeyNameInfo);
  update();
}

void KeyGridClass::setLinkedTextArea(QTextEdit* area) {
  linked_ = std::make_unique<TextEditTypingArea>(area);
  model_.setLinkedTextArea(linked_.get());
}

void KeyGridClass::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(141, 141, 141));
  if (!KeyBoardGround_.isNull()) painter.drawImage(0, 0, KeyBoardGround_);
}
