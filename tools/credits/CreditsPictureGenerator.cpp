// Draws the credits picture (167 x 216, JPEG) and writes it as a C++ include holding its base64
// text: lines of 76 characters, each separated from the next by two carriage returns.
//   ak_credits_picture <output.inc>
#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

QImage drawCredits() {
  QImage image(167, 216, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, 216);
  sky.setColorAt(0.0, QColor(24, 46, 84));
  sky.setColorAt(0.6, QColor(58, 96, 140));
  sky.setColorAt(1.0, QColor(214, 180, 120));
  p.fillRect(image.rect(), sky);

  // A crescent and a few stars over a dune line.
  QPainterPath crescent;
  crescent.addEllipse(QPointF(128, 36), 18, 18);
  QPainterPath bite;
  bite.addEllipse(QPointF(136, 31), 16, 16);
  p.fillPath(crescent.subtracted(bite), QColor(250, 232, 170));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 240));
  const QPointF stars[] = {{22, 20}, {48, 44}, {76, 16}, {96, 58}, {30, 70}, {150, 74}};
  for (const QPointF& s : stars) p.drawEllipse(s, 1.4, 1.4);

  QPainterPath dunes;
  dunes.moveTo(0, 176);
  dunes.cubicTo(40, 150, 90, 196, 167, 164);
  dunes.lineTo(167, 216);
  dunes.lineTo(0, 216);
  dunes.closeSubpath();
  p.fillPath(dunes, QColor(176, 128, 72));

  p.setPen(QColor(255, 255, 255));
  QFont title(QStringLiteral("Sans"));
  title.setPixelSize(17);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRect(0, 84, 167, 24), Qt::AlignCenter, QStringLiteral("Arabic Kalvo"));

  QFont body(QStringLiteral("Sans"));
  body.setPixelSize(10);
  p.setFont(body);
  p.drawText(QRect(0, 110, 167, 16), Qt::AlignCenter, QStringLiteral("Credits"));
  p.drawText(QRect(6, 128, 155, 40), Qt::AlignCenter | Qt::TextWordWrap,
             QStringLiteral("Design, typing engine and artwork by the Arabic Kalvo team"));
  p.setPen(QColor(60, 36, 16));
  p.drawText(QRect(0, 190, 167, 16), Qt::AlignCenter, QStringLiteral("Thank you for typing"));
  return image;
}

QByteArray includeText(const QByteArray& jpeg) {
  const QByteArray base64 = jpeg.toBase64();
  QByteArray out =
      "// Made at build time by tools/credits/CreditsPictureGenerator.cpp: the credits picture,\n"
      "// a JPEG file as base64 in lines of 76 characters separated by two carriage returns.\n"
      "static const char kCreditsPictureText[] =\n";
  for (qsizetype at = 0; at < base64.size(); at += 76) {
    const bool last = at + 76 >= base64.size();
    out += "    \"" + base64.mid(at, 76) + (last ? "\";\n" : "\\r\\r\"\n");
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: ak_credits_picture <output.inc>\n");
    return 2;
  }
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  if (!drawCredits().save(&buffer, "JPG", 88)) {
    std::fprintf(stderr, "cannot encode the credits picture as JPEG\n");
    return 1;
  }
  QFile out(QString::fromLocal8Bit(argv[1]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(includeText(jpeg)) < 0 ||
      !out.flush()) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
