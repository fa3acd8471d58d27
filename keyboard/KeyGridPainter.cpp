#include "keyboard/KeyGridPainter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "controls/StoredPictures.h"

using namespace KeyGrid;

KeyPictures KeyPictures::stored() {
  return {keyPics(), keyPicsDown(), keyPicsSmallMask(), keypreview()};
}

namespace {

constexpr double kPreviewScale = 3.3;

QFont fontOf(const QString& family, int pixelSize) {
  QFont font;
  if (!family.isEmpty()) font.setFamily(family);
  font.setPixelSize(std::max(1, pixelSize));
  return font;
}

void drawText(QPainter& painter, const QString& text, int x, int y, QColor colour) {
  painter.setPen(colour);
  painter.drawText(QPoint(x, y), text);
}

QImage keyPicture(const KeyFace& face, const Frame& frame, const KeyPictures& pictures) {
  QImage key(frame.keyWidth, frame.keyHeight, QImage::Format_ARGB32_Premultiplied);
  key.fill(Qt::transparent);
  QPainter painter(&key);
  const QRect whole(0, 0, frame.keyWidth, frame.keyHeight);
  const Picture& cap = face.pressed ? pictures.keyDown : pictures.key;
  if (PictureTools::usable(cap)) PictureTools::drawStretched(painter, whole, *cap);

  const QPoint origin = KeyGridPainter::labelOrigin(face, frame);
  painter.setFont(
      fontOf(face.isReturn ? QStringLiteral("helvetica") : frame.keyFont, frame.keyFontSize));
  drawText(painter, face.label, origin.x() + 1, origin.y() + 1, QColor(220, 220, 220));
  drawText(painter, face.label, origin.x() - 1, origin.y() - 1, QColor(20, 20, 20));
  drawText(painter, face.label, origin.x(), origin.y(), QColor(150, 150, 150));
  painter.end();

  // The mask applies to the whole key picture, label included.
  if (PictureTools::usable(pictures.keyMask)) {
    QImage mask =
        pictures.keyMask->scaled(whole.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    PictureTools::applyGreyMask(key, mask);
  }
  return key;
}

void drawPreview(QPainter& painter, const Frame& frame, const KeyPictures& pictures) {
  const QRect box = frame.previewBox;
  if (PictureTools::usable(pictures.preview))
    PictureTools::drawStretched(painter, box, *pictures.preview);

  const QFont font = fontOf(frame.keyFont, qRound(frame.keyFontSize * kPreviewScale));
  painter.setFont(font);
  const int side = box.width();
  const int width = std::max(24, QFontMetrics(font).horizontalAdvance(frame.previewText));
  const int left = box.left() + side / 2 - width / 2;
  const int baseline = box.top() + side / 2 - frame.keyFontSize / 6;

  painter.fillRect(QRect(box.left() + 4, baseline - 4, side - 8, 2), QColor(120, 120, 120));
  const QString& text = frame.previewText;
  drawText(painter, text, left + 3, baseline + 4, QColor(120, 120, 120));
  drawText(painter, text, left + 2, baseline + 2, QColor(100, 100, 100));
  drawText(painter, text, left + 1, baseline + 1, QColor(60, 60, 60));
  drawText(painter, text, left - 1, baseline - 1, QColor(230, 230, 230));
  drawText(painter, text, left, baseline, QColor(180, 180, 180));
}

}  // namespace

namespace KeyGridPainter {

QPoint labelOrigin(const KeyFace& face, const Frame& frame) {
  // Measured in the key font; the Return key changes font only after measuring.
  const QFont font = fontOf(frame.keyFont, frame.keyFontSize);
  const int width = std::max(5, QFontMetrics(font).horizontalAdvance(face.label));
  const int left = frame.keyWidth / 2 - width / 2;
  int baseline = frame.keyHeight / 2 + frame.keyFontSize / 3;
  if (face.isReturn) baseline += 5;
  return {left, baseline};
}

QImage paint(const Frame& frame, const KeyPictures& pictures) {
  QImage ground(frame.ground.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  ground.fill(QColor(141, 141, 141));
  QPainter painter(&ground);
  if (frame.keyWidth > 0 && frame.keyHeight > 0)
    for (const KeyFace& face : frame.keys)
      painter.drawImage(face.rect.topLeft(), keyPicture(face, frame, pictures));
  drawPreview(painter, frame, pictures);
  return ground;
}

}  // namespace KeyGridPainter
