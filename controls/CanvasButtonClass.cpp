#include "controls/CanvasButtonClass.h"

#include <QEvent>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>

#include "controls/ColorModule.h"
#include "controls/StoredPictures.h"
#include "core/Errors.h"

namespace {

const QColor GreyLayerColour(170, 170, 170);
constexpr int GreyLayerMaskLevel = 120;  // opacity (255 - 120) / 255
const QColor DefaultFrameColour(61, 128, 223);

// A piece that must be there: DrawIcon stops at the step that lacks it.
const QImage& piece(const Picture& p, const char* what) { return Errors::requireObject(p, what); }

Picture greyLayer(int w, int h) {
  Picture layer = PictureTools::newPicture(w, h);
  if (!layer) return layer;
  QColor c = GreyLayerColour;
  c.setAlpha(255 - GreyLayerMaskLevel);
  layer->fill(c);
  return layer;
}

void drawFaceFromPieces(QPainter& p, int w, int h, const QImage& centre, const QImage& left,
                        const QImage& right) {
  PictureTools::drawStretched(p, QRect(0, 0, w, h), centre);
  p.drawImage(0, 0, left);
  p.drawImage(w - right.width(), 0, right);
}

}  // namespace

CanvasButtonClass::CanvasButtonClass(QWidget* parent) : QWidget(parent) {}

CanvasButtonLayout CanvasButtonClass::layoutFor(int w, int iconWidth, int iconXBase, int iconYBase,
                                                int iconShiftX, int iconShiftY, int iconAlign,
                                                int captionXShift) {
  CanvasButtonLayout l;
  l.captionOffset = captionXShift;
  if (iconWidth > 0) {
    if (iconAlign == 2) {
      l.iconX = w - iconWidth - iconShiftX;
    } else if (iconAlign == 1) {
      l.iconX = static_cast<int>(w / 2.0 - iconWidth / 2.0);
    } else {
      l.iconX = iconXBase + iconShiftX;
      l.captionOffset = captionXShift + iconWidth + iconShiftX + 5;
    }
  }
  l.iconY = iconYBase + iconShiftY;
  l.menuHotX = w - iconWidth - 2 * iconShiftX;
  return l;
}

void CanvasButtonClass::openSequence() {
  const int H = height();
  IconX = 5;
  IconY = H > 24 ? 6 : 4;
  Caption = QStringLiteral("Caption Not Set");
  emit opened();
  if (H > 24) Big = true;
  if (Textsize <= 0) Textsize = H > 24 ? 13 : 10;
  TextBase = (H > 24 ? 19 : 16) + CaptionYShift;
  if (TextFont.isEmpty())
    TextFont = H > 24 ? QStringLiteral("System") : QStringLiteral("SmallSystem");
  pic_palin = PictureTools::newPicture(width(), H);
  PicPressed_palin = PictureTools::newPicture(width(), H);
  DrawIcon();
}

QFont CanvasButtonClass::captionFont() const {
  QFont f = QFontDatabase::systemFont(TextFont == QLatin1String("System")
                                          ? QFontDatabase::GeneralFont
                                          : QFontDatabase::SmallestReadableFont);
  // Sizes are the layout's points, one pixel each, as the geometry around them assumes.
  if (Textsize > 0) f.setPixelSize(Textsize);
  f.setBold(Bold);
  return f;
}

void CanvasButtonClass::Update() { DrawIcon(); }

void CanvasButtonClass::DrawIcon() {
  const int W = width();
  const int H = height();
  if (W <= 0 || H <= 0) return;
  const int iw = Icon ? Icon->width() : 0;
  const CanvasButtonLayout l =
      layoutFor(W, iw, IconX, IconY, IconShift_X, IconShift_Y, Icon_Align, CaptionXShift);
  const bool triangle = ContextMenuEnabled && !MenuOnly;
  const QFont font = captionFont();

  // The normal picture.
  pic = PictureTools::newPicture(W, H);
  {
    QPainter p(pic.get());
    if (Transperant) {
      p.fillRect(0, 0, W, H,
                 LightGround ? PictureModule::Transperant_GroundColor_light
                             : PictureModule::Transperant_GroundColor);
    } else if (Big) {
      drawFaceFromPieces(p, W, H, piece(icongroudpicture_big_centre(), "face centre"),
                         piece(icongroudpicture_big_left(), "face left"),
                         piece(icongroudpicture_big_right(), "face right"));
    } else {
      drawFaceFromPieces(p, W, H, piece(icongroudpicture_Centre(), "face centre"),
                         piece(icongroudpicture_left(), "face left"),
                         piece(icongroudpicture_Right(), "face right"));
    }
    p.setFont(font);
    if (Icon) p.drawImage(l.iconX, l.iconY, *Icon);
    if (triangle) p.drawImage(W - 18, H - 18, piece(menu_Triangle_icon(), "menu triangle"));
    if (Boarder && Transperant) {
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(PictureModule::PageDisplayColour_Boarder_Light);
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(QRectF(0.5, 0.5, W - 1, H - 1), 2.5, 2.5);
    }
  }
  if (pic_palin) {
    QPainter p(pic_palin.get());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, *pic);
  }

  const QFontMetrics metrics(font);
  if (CaptionAlign == 1) {
    const double tw = metrics.horizontalAdvance(Caption);
    CaptionX = Icon_Align == 2 ? static_cast<int>((W - iw) / 2.0 - tw / 2.0)
                               : static_cast<int>(((W - iw - l.iconX) - tw) / 2.0 + iw + l.iconX);
  } else {
    CaptionX = l.captionOffset;
  }
  {
    QPainter p(pic.get());
    p.setFont(font);
    p.setPen(Grey ? PictureModule::PageDisplayColour_Black_Medium : QColor(0, 0, 0));
    p.drawText(CaptionX, TextBase, Caption);
  }

  const Picture layer = greyLayer(W, H);
  PicDisabled = PictureTools::newPicture(W, H);
  {
    QPainter p(PicDisabled.get());
    p.drawImage(0, 0, *pic);
    p.drawImage(0, 0, *layer);
  }

  PicPressed = PictureTools::newPicture(W, H);
  {
    QPainter p(PicPressed.get());
    p.setFont(font);
    p.drawImage(0, 0, piece(icongroudpicturePressed(), "pressed picture"));
    if (Transperant) {
      p.fillRect(0, 0, W, H, PictureModule::Transperant_GroundColor3);
      PictureTools::drawStretched(p, QRect(0, 0, W, H),
                                  piece(canvasbuttonpressed(), "flat pressed face"));
    } else if (Big) {
      drawFaceFromPieces(p, W, H, piece(icongroudpicturePressed_big_centre(), "pressed centre"),
                         piece(icongroudpicturePressed_big_left(), "pressed left"),
                         piece(icongroudpicturePressed_big_right(), "pressed right"));
    } else {
      drawFaceFromPieces(p, W, H, piece(icongroudpicturePressed_Centre(), "pressed centre"),
                         piece(icongroudpicturePressed_Left(), "pressed left"),
                         piece(icongroudpicturePressed_Right(), "pressed right"));
    }
    p.setPen(PictureModule::PageDisplayColour_Black_Medium);
    if (Icon) p.drawImage(l.iconX, l.iconY, *Icon);
    if (triangle) p.drawImage(W - 18, H - 18, piece(menu_Triangle_icon(), "menu triangle"));
  }
  if (PicPressed_palin) {
    QPainter p(PicPressed_palin.get());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, *PicPressed);
  }
  {
    QPainter p(PicPressed.get());
    p.setFont(font);
    p.setPen(PictureModule::PageDisplayColour_Black_Medium);
    p.drawText(CaptionX, TextBase, Caption);
  }

  PicPressedDesabled = PictureTools::newPicture(W, H);
  {
    QPainter p(PicPressedDesabled.get());
    p.drawImage(0, 0, *PicPressed);
    p.drawImage(0, 0, *layer);
  }

  if (Boarder && Transperant) {
    // Rounded corners on the pressed picture: white (transparent) corners, the rest at the
    // opacity the black level gives.
    QImage mask(W, H, QImage::Format_RGB32);
    mask.fill(PictureModule::PageDisplayColour_White);
    QPainter m(&mask);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(Qt::NoPen);
    m.setBrush(PictureModule::PageDisplayColour_Black);
    m.drawRoundedRect(QRectF(0, 0, W, H), 3, 3);
    m.end();
    PictureTools::applyGreyMask(*PicPressed, mask);
  }

  if (Default) {
    QPainter p(pic.get());
    PictureTools::drawOutline(p, QRect(0, 0, W, H), DefaultFrameColour, 2);
  }

  MenuHotX = l.menuHotX;
  showByValue();
}

void CanvasButtonClass::showFace(const Picture& picture) {
  shown_ = picture;
  update();
}

void CanvasButtonClass::showByValue() {
  if (isEnabled())
    showFace(value ? PicPressed : pic);
  else
    showFace(value ? PicPressedDesabled : PicDisabled);
}

CanvasButtonClass::Face CanvasButtonClass::shownFace() const {
  if (!shown_) return Face::None;
  if (shown_ == pic) return Face::Normal;
  if (shown_ == PicPressed) return Face::Pressed;
  if (shown_ == PicDisabled) return Face::Disabled;
  if (shown_ == PicPressedDesabled) return Face::PressedDisabled;
  return Face::None;
}

void CanvasButtonClass::DoToggle() {
  value = !value;
  Update();
  if (MyToggleSlaveButton) {
    MyToggleSlaveButton->value = !MyToggleSlaveButton->value;
    MyToggleSlaveButton->Update();
  }
  emit ToggleAction();
}

void CanvasButtonClass::SetToggleSlave(CanvasButtonClass* other) {
  Errors::requireObject(other, "toggle partner");
  MyToggleSlaveButton = other;
  other->value = !value;
  other->Update();
}

// The face follows the value, so a pressed toggle that is enabled again shows pressed.
void CanvasButtonClass::Enabled(bool flag) {
  if (flag == isEnabled()) return;
  setEnabled(flag);
  showByValue();
}

void CanvasButtonClass::Event_Activate() { showByValue(); }

void CanvasButtonClass::Event_Deactivate() {
  if (shown_ != PicDisabled) showFace(PicDisabled);
}

bool CanvasButtonClass::Event_MouseDown(int x, int, bool contextual) {
  if (NoAction) return false;
  if (!isEnabled()) return true;
  showFace(PicPressed);
  if (ContextMenuEnabled && (contextual || MenuOnly || x >= MenuHotX)) {
    emit DoContextualClick();
    // The pop-up has returned: the face goes back to the picture of the value.
    showByValue();
    return false;
  }
  return true;
}

void CanvasButtonClass::Event_MouseUp(int x, int y) {
  if (x > 0 && x < width() && y > 0 && y < height()) {
    if (ToggleButton)
      DoToggle();
    else
      emit Action();
  }
  showByValue();
}

void CanvasButtonClass::paintEvent(QPaintEvent*) {
  if (!shown_) return;
  QPainter p(this);
  p.drawImage(0, 0, *shown_);
}

void CanvasButtonClass::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const bool contextual =
      event->button() == Qt::RightButton ||
      (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::ControlModifier));
  pressClaimed_ = Event_MouseDown(at.x(), at.y(), contextual);
  event->accept();
}

void CanvasButtonClass::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressClaimed_) return;
  pressClaimed_ = false;
  const QPoint at = event->position().toPoint();
  Event_MouseUp(at.x(), at.y());
}

void CanvasButtonClass::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow())
      Event_Activate();
    else
      Event_Deactivate();
  }
  QWidget::changeEvent(event);
}
