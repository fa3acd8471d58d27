#pragma once
// Drop shadows: a shadow along the right and bottom edges of a rectangle, put together from five
// stored pieces, and a one-pixel frame on the rectangle's own edge in the border colour.
#include "controls/ColorModule.h"
#include "controls/PictureTools.h"

class QPainter;

namespace PictureModule {

// The five pieces of one shadow set; the thickness is the width of the right top end.
struct ShadowSet {
  Picture rightTop, rightStrip, bottomLeft, bottomStrip, corner;
};
ShadowSet smallShadowSet();
ShadowSet largeShadowSet();

// Draws the figure onto any surface. Throws the nil-object kind when a piece is missing.
void drawShadowFigure(QPainter& painter, int x, int y, int w, int h, const ShadowSet& set);

// Into the picture the caller holds: True selects the small set, False the large one. Errors go on
// to the caller.
void DrawDropShadow(const Picture& pic, int x, int y, int width, int height, bool smallSet);

// Onto a drawing surface, always with the small set. Catches its errors and reports them.
void DrawShadowonGraphics(QPainter& g, int x, int y, int width, int height);

}  // namespace PictureModule
