#include "keyboard/WindowParts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStringList>

#include "core/Globals.h"

namespace WindowParts {
namespace {

void applyStyle(QWidget* widget, TextStyle style) {
  QFont font =
      style.small ? QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont) : widget->font();
  if (style.pixelSize > 0) font.setPixelSize(style.pixelSize);
  font.setBold(style.bold);
  widget->setFont(font);
}

}  // namespace

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& place,
              Qt::Alignment alignment, TextStyle style) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(alignment | Qt::AlignTop);
  label->setText(text);
  label->setGeometry(place);
  applyStyle(label, style);
  return label;
}

QLabel* pictureWell(QWidget* parent, const char* name, const QRect& place) {
  auto* well = new QLabel(parent);
  well->setObjectName(QString::fromLatin1(name));
  well->setAlignment(Qt::AlignCenter);
  well->setGeometry(place);
  return well;
}

void showPicture(QLabel* well, const Picture& picture) {
  if (PictureTools::usable(picture))
    well->setPixmap(QPixmap::fromImage(*picture));
  else
    well->clear();
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                    TextStyle style) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  button->setGeometry(place);
  applyStyle(button, style);
  return button;
}

QString lines(std::initializer_list<const char*> texts) {
  QStringList all;
  for (const char* text : texts) all << QString::fromUtf8(text);
  return all.join(Globals::Enter);
}

void centreOnMainScreen(QWidget* window) {
  if (QScreen* screen = QGuiApplication::primaryScreen())
    window->move(screen->availableGeometry().center() - window->rect().center());
}

}  // namespace WindowParts
