// Draws every stored picture of the program into the folder given on the command line. The look is
// one family: soft grey faces with a thin frame, dark-grey line icons, one blue accent. Drawing is
// deterministic (no clock, a fixed noise seed), so two runs give the same pictures.
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "tools/artwork/ArtworkTable.h"

namespace {

const QColor Ink(58, 58, 62);
const QColor Accent(47, 111, 199);
const QColor Frame(138, 138, 142);

QImage blank(int w, int h, bool opaque = false) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(opaque ? Qt::white : Qt::transparent);
  return img;
}

// Shadow darkness at a relative distance t (0 at the shadowed edge, 1 at the far side); the
// pieces are grey on white, so the loader turns this darkness into opacity.
double darkness(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return 110.0 * (1.0 - t) * (1.0 - t);
}
QRgb shadowGrey(double alpha) {
  const int g = 255 - static_cast<int>(std::lround(std::clamp(alpha, 0.0, 255.0)));
  return qRgb(g, g, g);
}

enum class ShadowPiece { RightTop, RightStrip, BottomLeft, BottomStrip, Corner };

QImage shadow(int s, ShadowPiece piece) {
  QImage img(s, s, QImage::Format_ARGB32);
  for (int j = 0; j < s; ++j) {
    for (int i = 0; i < s; ++i) {
      const double ti = (i + 0.5) / s, tj = (j + 0.5) / s;
      double a = 0;
      switch (piece) {
        case ShadowPiece::RightStrip: a = darkness(ti); break;
        case ShadowPiece::RightTop: a = darkness(ti) * tj; break;
        case ShadowPiece::BottomStrip: a = darkness(tj); break;
        case ShadowPiece::BottomLeft: a = darkness(tj) * ti; break;
        case ShadowPiece::Corner: a = darkness(std::hypot(ti, tj)); break;
      }
      img.setPixel(i, j, shadowGrey(a));
    }
  }
  return img;
}

enum class FacePart { Left, Centre, Right };

// A toolbar face piece: a vertical gradient between a top and a bottom frame line; the ends add
// the side frame with a softly rounded corner.
QImage face(int w, int h, FacePart part, bool pressed) {
  QImage img = blank(w, h);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, pressed ? QColor(196, 198, 204) : QColor(250, 250, 252));
  g.setColorAt(1, pressed ? QColor(170, 173, 180) : QColor(218, 219, 223));
  p.fillRect(0, 0, w, h, g);
  p.fillRect(0, 0, w, 1, Frame);
  p.fillRect(0, h - 1, w, 1, Frame.darker(110));
  if (!pressed) p.fillRect(0, 1, w, 1, QColor(255, 255, 255, 180));
  if (part == FacePart::Left) p.fillRect(0, 0, 1, h, Frame);
  if (part == FacePart::Right) p.fillRect(w - 1, 0, 1, h, Frame);
  p.end();
  if (part != FacePart::Centre) {
    const int x = part == FacePart::Left ? 0 : w - 1;
    for (int y : {0, h - 1}) img.setPixel(x, y, qRgba(0, 0, 0, 0));
  }
  return img;
}

QImage triangle(int w, int h) {
  QImage img = blank(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.moveTo(w - 11, h - 8);
  path.lineTo(w - 3, h - 8);
  path.lineTo(w - 7, h - 3);
  path.closeSubpath();
  p.fillPath(path, Ink);
  return img;
}

QImage pressedOverlay(int w, int h) {
  QImage img = blank(w, h);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(0, 0, 0, 70));
  g.setColorAt(1, QColor(0, 0, 0, 30));
  p.fillRect(img.rect(), g);
  return img;
}

QImage keyCap(int w, int h, bool down) {
  QImage img = blank(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(3, down ? 5 : 3, w - 6, h - 9);
  QLinearGradient g(0, r.top(), 0, r.bottom());
  g.setColorAt(0, down ? QColor(205, 208, 214) : QColor(252, 252, 253));
  g.setColorAt(1, down ? QColor(182, 186, 194) : QColor(224, 225, 229));
  p.setBrush(QColor(120, 120, 124));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(r.translated(0, 3), 10, 10);
  p.setBrush(g);
  p.setPen(QPen(Frame, 2));
  p.drawRoundedRect(r, 10, 10);
  return img;
}

// Grey-level masks: black where the picture shows, white where it is transparent.
QImage roundedMask(int w, int h, int inset, int radius) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawRoundedRect(QRectF(inset, inset, w - 2 * inset, h - 2 * inset), radius, radius);
  return img;
}

QImage previewBox(int w, int h) {
  QImage img = blank(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(255, 255, 255));
  g.setColorAt(1, QColor(228, 230, 235));
  p.setBrush(g);
  p.setPen(QPen(Frame, 3));
  p.drawRoundedRect(QRectF(6, 6, w - 12, h - 12), 22, 22);
  return img;
}

QImage brushedMetal(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  quint32 seed = 12345u;
  std::vector<int> streak(h);
  for (int y = 0; y < h; ++y) {
    seed = seed * 1664525u + 1013904223u;
    streak[y] = static_cast<int>((seed >> 24) % 9) - 4;
  }
  for (int y = 0; y < h; ++y) {
    const int base = 214 - (y * 26) / h;
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int v = std::clamp(base + streak[y] + static_cast<int>((seed >> 28) % 3) - 1, 0, 255);
      img.setPixel(x, y, qRgb(v, v, v + 2 > 255 ? 255 : v + 2));
    }
  }
  QPainter p(&img);
  p.fillRect(0, 0, w, 1, QColor(240, 240, 240));
  p.fillRect(0, h - 1, w, 1, QColor(150, 150, 150));
  return img;
}

QFont uiFont(int pixelSize, bool bold = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

QImage nameLogo(int w, int h) {
  QImage img = blank(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(QColor(96, 96, 100));
  p.setFont(uiFont(15, true));
  p.drawText(QRect(0, 0, w, h - 10), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Arabic Kalvo"));
  p.setFont(uiFont(8));
  p.setPen(QColor(120, 120, 124));
  p.drawText(QRect(1, h - 12, w, 11), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("type Arabic anywhere"));
  return img;
}

void linePen(QPainter& p, const QColor& c = Ink, double width = 1.4) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
}

QImage keyboardIcon(int w, int h) {
  QImage img = blank(w, h);
  QPainter p(&img);
  linePen(p);
  p.drawRoundedRect(QRectF(1.5, 3.5, w - 3, h - 7), 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(Ink);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col)
      p.drawRect(QRectF(3.5 + col * 2.5, 5.5 + row * 2.5, 1.5, 1.5));
  p.drawRect(QRectF(5, 10.5, 6, 1.5));
  return img;
}

QImage gearIcon(int w, int h) {
  QImage img = blank(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(w / 2.0, h / 2.0);
  QPainterPath teeth;
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    teeth.addEllipse(c + QPointF(std::cos(a) * 5.5, std::sin(a) * 5.5), 1.6, 1.6);
  }
  p.fillPath(teeth, Ink);
  p.setBrush(Ink);
  p.setPen(Qt::NoPen);
  p.drawEllipse(c, 5.2, 5.2);
  p.setBrush(Qt::white);
  p.drawEllipse(c, 2.2, 2.2);
  return img;
}

QImage importIcon(int w, int h) {
  QImage img = blank(w, h);
  QPainter p(&img);
  linePen(p);
  p.drawLine(QPointF(w / 2.0, 1.5), QPointF(w / 2.0, 9.5));
  p.drawLine(QPointF(w / 2.0 - 3.5, 6.5), QPointF(w / 2.0, 10));
  p.drawLine(QPointF(w / 2.0 + 3.5, 6.5), QPointF(w / 2.0, 10));
  p.drawPolyline(
      QPolygonF{QPointF(1.5, 9), QPointF(1.5, 14.5), QPointF(w - 1.5, 14.5), QPointF(w - 1.5, 9)});
  return img;
}

QImage penIcon(int w, int h) {
  QImage img = blank(w, h);
  QPainter p(&img);
  linePen(p, Accent);
  QPainterPath nib;
  nib.moveTo(w / 2.0, 1.5);
  nib.lineTo(w - 3.0, 9.0);
  nib.lineTo(w / 2.0, 14.5);
  nib.lineTo(3.0, 9.0);
  nib.closeSubpath();
  p.drawPath(nib);
  p.drawLine(QPointF(w / 2.0, 14.5), QPointF(w / 2.0, 8.0));
  p.setBrush(Accent);
  p.drawEllipse(QPointF(w / 2.0, 7.5), 1.3, 1.3);
  return img;
}

QImage letterIcon(int w, int h, const QString& letter) {
  QImage img = blank(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(Ink);
  p.setFont(uiFont(13, true));
  p.drawText(img.rect(), Qt::AlignCenter, letter);
  return img;
}

// The program's emblem: a rounded blue tile with the Arabic letter kaf and, where it is big enough
// to read, the word "Kalvo". Its measures are parts of unit, the picture the tile sits in.
void drawEmblem(QPainter& p, const QRectF& tile, double unit) {
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(tile.topLeft(), tile.bottomLeft());
  g.setColorAt(0, QColor(78, 146, 226));
  g.setColorAt(1, QColor(34, 86, 168));
  const bool named = unit >= 60;
  p.setPen(QPen(QColor(26, 64, 128), named ? 1.5 : 1.0));
  p.setBrush(g);
  p.drawRoundedRect(tile, unit * 0.18, unit * 0.18);
  p.setPen(Qt::white);
  if (!named) {
    p.setFont(uiFont(std::max(6, static_cast<int>(unit * 0.62)), true));
    p.drawText(tile.adjusted(0, -unit * 0.04, 0, 0), Qt::AlignCenter, QString(QChar(0x0643)));
    return;
  }
  p.setFont(uiFont(static_cast<int>(unit * 0.45), true));
  p.drawText(tile.adjusted(0, -unit * 0.08, 0, 0), Qt::AlignCenter, QString(QChar(0x0643)));
  p.setFont(uiFont(static_cast<int>(unit * 0.14), true));
  p.drawText(tile.adjusted(0, 0, 0, -unit * 0.06), Qt::AlignHCenter | Qt::AlignBottom,
             QStringLiteral("Kalvo"));
}

QImage emblem(int w, int h) {
  QImage img = blank(w, h);
  QPainter p(&img);
  drawEmblem(p, QRectF(w * 0.06, h * 0.06, w * 0.88, h * 0.88), h);
  return img;
}

// The program's icon for the desktop: the emblem, filling more of the square at small sizes.
QImage applicationIcon(int size) {
  QImage img = blank(size, size);
  QPainter p(&img);
  const double margin = size <= 24 ? 0.5 : size * 0.06;
  drawEmblem(p, QRectF(margin, margin, size - 2 * margin, size - 2 * margin), size);
  return img;
}

// A document of the program: a white page with its top right corner folded over and the emblem.
QImage documentIcon(int size) {
  QImage img = blank(size, size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  const QRectF page(s * 0.16 + 0.5, 0.5, s * 0.68, s - 1);
  const double fold = s * 0.22;
  QPainterPath sheet;
  sheet.moveTo(page.topLeft());
  sheet.lineTo(page.right() - fold, page.top());
  sheet.lineTo(page.right(), page.top() + fold);
  sheet.lineTo(page.bottomRight());
  sheet.lineTo(page.bottomLeft());
  sheet.closeSubpath();
  p.setPen(QPen(Frame, 1));
  p.setBrush(QColor(252, 252, 253));
  p.drawPath(sheet);
  QPainterPath corner;
  corner.moveTo(page.right() - fold, page.top());
  corner.lineTo(page.right() - fold, page.top() + fold);
  corner.lineTo(page.right(), page.top() + fold);
  corner.closeSubpath();
  p.setBrush(QColor(214, 216, 222));
  p.drawPath(corner);
  const double e = s * 0.5;
  drawEmblem(p, QRectF((s - e) / 2, s * 0.42, e, e), e / 0.88);
  return img;
}

// A drawn input menu, as a user sees it, with the chosen layout ticked.
QImage inputMenu(int w, int h, bool arabicChosen, bool pcStyle) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(QColor(236, 236, 238));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(Frame);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(10.5, pcStyle ? 10.5 : 30.5, w - 21, h - (pcStyle ? 50 : 41)), 6, 6);
  p.setFont(uiFont(12));
  if (!pcStyle) {
    p.fillRect(0, 0, w, 22, QColor(248, 248, 250));
    p.fillRect(0, 22, w, 1, Frame);
    p.setPen(Ink);
    p.drawText(QRect(w - 70, 0, 60, 22), Qt::AlignCenter,
               arabicChosen ? QStringLiteral("AR") : QStringLiteral("US"));
  }
  const QStringList rows{QStringLiteral("Arabic"), QStringLiteral("U.S."),
                         QStringLiteral("Show Keyboard Viewer"),
                         QStringLiteral("Open Keyboard Settings...")};
  const int top = pcStyle ? 24 : 44;
  for (int i = 0; i < rows.size(); ++i) {
    const int y = top + i * 30;
    const bool chosen = (i == 0 && arabicChosen) || (i == 1 && !arabicChosen);
    if (chosen) {
      p.setPen(Qt::NoPen);
      p.setBrush(Accent);
      p.drawRoundedRect(QRectF(16, y - 4, w - 32, 26), 4, 4);
    }
    p.setPen(chosen ? Qt::white : Ink);
    if (chosen) p.drawText(QRect(22, y, 16, 18), Qt::AlignCenter, QString(QChar(0x2713)));
    p.drawText(QRect(42, y, w - 60, 18), Qt::AlignLeft | Qt::AlignVCenter, rows[i]);
    if (i == 1) {
      p.setPen(QColor(220, 220, 224));
      p.drawLine(20, y + 24, w - 20, y + 24);
    }
  }
  if (pcStyle) {
    p.fillRect(0, h - 30, w, 30, QColor(40, 44, 52));
    p.setPen(Qt::white);
    p.drawText(QRect(w - 60, h - 30, 50, 30), Qt::AlignCenter,
               arabicChosen ? QStringLiteral("ARA") : QStringLiteral("ENG"));
  }
  return img;
}

QImage closeIcon(int w, int h, int state) {  // 0 normal, 1 pressed, 2 disabled
  QImage img = blank(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor disc = state == 1   ? QColor(92, 92, 96)
                      : state == 2 ? QColor(205, 205, 208)
                                   : QColor(140, 140, 144);
  p.setPen(Qt::NoPen);
  p.setBrush(disc);
  p.drawEllipse(QRectF(0.5, 0.5, w - 1, h - 1));
  p.setPen(QPen(state == 2 ? QColor(240, 240, 240) : Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(4.5, 4.5), QPointF(w - 4.5, h - 4.5));
  p.drawLine(QPointF(w - 4.5, 4.5), QPointF(4.5, h - 4.5));
  return img;
}

QImage clipboardIcon(int w, int h) {
  QImage img = blank(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(110, 80, 50), 2));
  p.setBrush(QColor(196, 154, 108));
  p.drawRoundedRect(QRectF(7, 5, w - 14, h - 7), 4, 4);
  p.setPen(QPen(Frame, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(11.5, 11.5, w - 23, h - 17));
  p.setBrush(QColor(150, 150, 156));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(w / 2.0 - 9, 2, 18, 7), 2, 2);
  p.setPen(QPen(Ink, 1.4));
  for (int i = 0; i < 4; ++i)
    p.drawLine(QPointF(15, 19 + i * 6), QPointF(w - 15 - (i % 2) * 6, 19 + i * 6));
  return img;
}

QImage splash(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient g(0, 0, w, h);
  g.setColorAt(0, QColor(246, 247, 250));
  g.setColorAt(1, QColor(214, 222, 236));
  p.fillRect(img.rect(), g);
  p.drawImage(QPoint(36, 70), emblem(120, 120));
  p.setPen(QColor(40, 46, 60));
  p.setFont(uiFont(44, true));
  p.drawText(QRect(180, 82, w - 200, 56), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Arabic Kalvo"));
  p.setFont(uiFont(16));
  p.setPen(QColor(80, 88, 104));
  p.drawText(QRect(182, 140, w - 200, 26), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Type Arabic, export it shaped and ordered."));
  p.setFont(uiFont(28));
  p.setPen(Accent);
  p.drawText(QRect(182, 172, w - 220, 44), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("\u0643\u0627\u0644\u0641\u0648 \u0639\u0631\u0628\u064A"));
  p.fillRect(0, h - 4, w, 4, Accent);
  return img;
}

using Painter = std::function<QImage(int, int)>;

std::map<std::string, Painter> painters() {
  using SP = ShadowPiece;
  using FP = FacePart;
  auto sh = [](SP piece) { return [piece](int w, int) { return shadow(w, piece); }; };
  auto fc = [](FP part, bool pressed) {
    return [part, pressed](int w, int h) { return face(w, h, part, pressed); };
  };
  return {
      {"BottomShadowLeft.png", sh(SP::BottomLeft)},
      {"cornerShadow.png", sh(SP::Corner)},
      {"RightShadowStrip.png", sh(SP::RightStrip)},
      {"BottomShadowStrip.png", sh(SP::BottomStrip)},
      {"RightShadowtop.png", sh(SP::RightTop)},
      {"BottomShadowLeft_Big.png", sh(SP::BottomLeft)},
      {"cornerShadow_Big.png", sh(SP::Corner)},
      {"RightShadowtop_Big.png", sh(SP::RightTop)},
      {"RightShadowStrip_Big.png", sh(SP::RightStrip)},
      {"BottomShadowStrip_Big.png", sh(SP::BottomStrip)},
      {"icongroudpicture_Right.png", fc(FP::Right, false)},
      {"icongroudpicture_Centre.png", fc(FP::Centre, false)},
      {"icongroudpicture_left.png", fc(FP::Left, false)},
      {"icongroudpicturePressed_Right.png", fc(FP::Right, true)},
      {"icongroudpicturePressed_Left.png", fc(FP::Left, true)},
      {"icongroudpicturePressed_Centre.png", fc(FP::Centre, true)},
      {"icongroudpicture_big_centre.png", fc(FP::Centre, false)},
      {"icongroudpicture_big_right.png", fc(FP::Right, false)},
      {"icongroudpicture_big_left.png", fc(FP::Left, false)},
      {"icongroudpicturePressed_big_centre.png", fc(FP::Centre, true)},
      {"icongroudpicturePressed_big_right.png", fc(FP::Right, true)},
      {"icongroudpicturePressed_big_left.png", fc(FP::Left, true)},
      {"menu_Triangle_icon.png", triangle},
      {"icongroudpicturePressed.png", fc(FP::Centre, true)},
      {"canvasbuttonpressed.png", pressedOverlay},
      {"keyPicsDown.png", [](int w, int h) { return keyCap(w, h, true); }},
      {"keyPics.png", [](int w, int h) { return keyCap(w, h, false); }},
      {"keypreview.png", previewBox},
      {"keyPicsSmallMask.jpg", [](int w, int h) { return roundedMask(w, h, 3, 10); }},
      {"keypreviewMask.jpg", [](int w, int h) { return roundedMask(w, h, 6, 22); }},
      {"brushedmetalstripGradient.jpg", brushedMetal},
      {"arabickalvoname-SmallGray.png", nameLogo},
      {"keyboardiconsmall.png", keyboardIcon},
      {"icon_preferences.png", gearIcon},
      {"importImage4.png", importIcon},
      {"arabicKalvoicon80.png", emblem},
      {"KeyTextArabic.png", [](int w, int h) { return letterIcon(w, h, QString(QChar(0x0639))); }},
      {"KeyTextLatin.png", [](int w, int h) { return letterIcon(w, h, QStringLiteral("A")); }},
      {"arabickavlo90.png", emblem},
      {"keyboardmenuimagewitharabic.png",
       [](int w, int h) { return inputMenu(w, h, true, false); }},
      {"keyboardmenuimagewitheng.png", [](int w, int h) { return inputMenu(w, h, false, false); }},
      {"AI_Icon.png", penIcon},
      {"keyboardmenuimagewitharabicPC.png",
       [](int w, int h) { return inputMenu(w, h, true, true); }},
      {"closebuttonimagepressed.png", [](int w, int h) { return closeIcon(w, h, 1); }},
      {"closebuttonimage.png", [](int w, int h) { return closeIcon(w, h, 0); }},
      {"closebuttonimagedisabled.png", [](int w, int h) { return closeIcon(w, h, 2); }},
      {"ClipboardIcon50.png", clipboardIcon},
      {"splashScreen.jpg", splash},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  for (int size : Artwork::IconSizes) {
    const QString theme = folder + QStringLiteral("/icons/hicolor/%1x%1/").arg(size);
    const struct {
      const char* context;
      std::string_view name;
      QImage picture;
    } icons[] = {{"apps", Artwork::ApplicationIcon, applicationIcon(size)},
                 {"mimetypes", Artwork::DocumentIcon, documentIcon(size)}};
    for (const auto& icon : icons) {
      const QString path = theme + QString::fromLatin1(icon.context) + u'/' +
                           QString::fromLatin1(icon.name.data(), qsizetype(icon.name.size())) +
                           QStringLiteral(".png");
      if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !icon.picture.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
      }
    }
  }
  const auto drawers = painters();
  for (const Artwork::Entry& e : Artwork::Table) {
    const std::string file(e.file);
    const auto it = drawers.find(file);
    if (it == drawers.end()) {
      std::fprintf(stderr, "no drawing for %s\n", file.c_str());
      return 1;
    }
    QImage img = it->second(e.width, e.height);
    if (img.size() != QSize(e.width, e.height)) {
      std::fprintf(stderr, "%s drawn at the wrong size\n", file.c_str());
      return 1;
    }
    const bool jpeg = file.ends_with(".jpg");
    if (jpeg) img = img.convertToFormat(QImage::Format_RGB32);
    const QString path = folder + u'/' + QString::fromStdString(file);
    if (!img.save(path, jpeg ? "JPEG" : "PNG", jpeg ? 95 : -1)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
