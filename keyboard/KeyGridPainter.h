#pragma once
// Draws one drawing of the on-screen keyboard: the grey ground, the 36 masked key caps with their
// three-pass labels, and the preview box with the enlarged character and its guide line.
#include <QImage>

#include "controls/PictureTools.h"
#include "keyboard/KeyGridModel.h"

struct KeyPictures {
  Picture key;      // keyPics
  Picture keyDown;  // keyPicsDown
  Picture keyMask;  // keyPicsSmallMask
  Picture preview;  // keypreview, already masked
  static KeyPictures stored();
};

namespace KeyGridPainter {

// The whole keyboard picture; a missing picture leaves its part undrawn.
QImage paint(const KeyGrid::Frame& frame, const KeyPictures& pictures);

// The label's left edge and baseline inside its key, as the labels are placed.
QPoint labelOrigin(const KeyGrid::KeyFace& face, const KeyGrid::Frame& frame);

}  // namespace KeyGridPainter
