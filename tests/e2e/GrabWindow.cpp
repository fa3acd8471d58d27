// Writes a picture of one window of the display (its id as xdotool gives it) to a PNG file: how
// the end-to-end tests see what the program shows.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 3) return 2;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 3;
  const QPixmap picture = screen->grabWindow(WId(QByteArray(argv[1]).toULongLong()));
  return !picture.isNull() && picture.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
