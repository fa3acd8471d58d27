#pragma once
// Pictures as the controls share them, and the few drawing rules every canvas follows: grey
// masks (black opaque, white transparent), stretched draws that never mirror, and outlines that
// cover exactly the rectangle's own pixels.
#include <QColor>
#include <QImage>
#include <QRect>
#include <memory>

class QPainter;

// A stored or rendered picture; null means "no picture".
using Picture = std::shared_ptr<QImage>;

namespace PictureTools {

// A new fully transparent 32-bit picture of w x h (no picture for a size of 0 or less).
Picture newPicture(int w, int h);

// Whether p holds a drawable picture: not null and not of zero size.
bool usable(const Picture& p);
bool usable(const QImage& image);

// Sets the opacity of every pixel of target that the mask source covers (drawn at 0,0 at its
// natural size) to (255 - g) / 255, g being the source's grey level seen over white. Pixels the
// source does not reach keep their opacity. False (target untouched) when either is unusable.
bool applyGreyMask(QImage& target, const QImage& maskSource);

// Draws the source area of image scaled into target; a target or source of width or height 0 or
// less draws nothing (Qt would draw a negative size flipped, outside the target).
void drawStretched(QPainter& painter, const QRect& target, const QImage& image,
                   const QRect& source);
// The whole of image scaled into target, with the same rule.
void drawStretched(QPainter& painter, const QRect& target, const QImage& image);

// The outline of x, y, w, h in `thickness` pixels, lying on the rectangle's own edge pixels.
void drawOutline(QPainter& painter, const QRect& rect, const QColor& colour, int thickness = 1);

}  // namespace PictureTools
