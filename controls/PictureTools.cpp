#include "controls/PictureTools.h"

#include <QPainter>

namespace PictureTools {

Picture newPicture(int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  auto picture = std::make_shared<QImage>(w, h, QImage::Format_ARGB32_Premultiplied);
  if (picture->isNull()) return nullptr;
  picture->fill(Qt::transparent);
  return picture;
}

bool usable(const QImage& image) {
  return !image.isNull() && image.width() > 0 && image.height() > 0;
}
bool usable(const Picture& p) { return p && usable(*p); }

bool applyGreyMask(QImage& target, const QImage& maskSource) {
  if (!usable(target) || !usable(maskSource)) return false;
  // The source seen over white, so that its own transparent parts count as white.
  QImage grey(maskSource.size(), QImage::Format_RGB32);
  grey.fill(Qt::white);
  {
    QPainter p(&grey);
    p.drawImage(0, 0, maskSource);
  }
  QImage masked = target.convertToFormat(QImage::Format_ARGB32);
  if (masked.isNull()) return false;
  const int w = std::min(masked.width(), grey.width());
  const int h = std::min(masked.height(), grey.height());
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
    const auto* src = reinterpret_cast<const QRgb*>(grey.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const QRgb c = line[x];
      line[x] = qRgba(qRed(c), qGreen(c), qBlue(c), 255 - qGray(src[x]));
    }
  }
  target = masked.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return !target.isNull();
}

void drawStretched(QPainter& painter, const QRect& target, const QImage& image,
                   const QRect& source) {
  if (target.width() <= 0 || target.height() <= 0) return;
  if (source.width() <= 0 || source.height() <= 0) return;
  if (!usable(image)) return;
  painter.drawImage(target, image, source);
}

void drawStretched(QPainter& painter, const QRect& target, const QImage& image) {
  drawStretched(painter, target, image, image.rect());
}

void drawOutline(QPainter& painter, const QRect& rect, const QColor& colour, int thickness) {
  const int w = rect.width(), h = rect.height();
  if (w <= 0 || h <= 0 || thickness <= 0) return;
  const int t = std::min({thickness, w, h});
  const int x = rect.x(), y = rect.y();
  painter.fillRect(x, y, w, t, colour);          // top
  painter.fillRect(x, y + h - t, w, t, colour);  // bottom
  if (h - 2 * t <= 0) return;
  painter.fillRect(x, y + t, t, h - 2 * t, colour);          // left
  painter.fillRect(x + w - t, y + t, t, h - 2 * t, colour);  // right
}

}  // namespace PictureTools
