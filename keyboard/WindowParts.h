#pragma once
// The few kinds of control the keyboard windows are built from, each placed at its design
// rectangle in the window's content coordinates.
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>

#include "controls/PictureTools.h"

namespace WindowParts {

struct TextStyle {
  int pixelSize = 0;   // a design text size, in pixels; 0 keeps the system size
  bool small = false;  // the small system font
  bool bold = false;
};

// A label of several lines, shown as plain text (a "&" shows as itself) and wrapped.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& place,
              Qt::Alignment alignment, TextStyle style = {});
// A picture well: shows its picture centred, or nothing without one.
QLabel* pictureWell(QWidget* parent, const char* name, const QRect& place);
void showPicture(QLabel* well, const Picture& picture);
// A push button that Return presses only while it is the window's default button.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                    TextStyle style = {});

// Lines joined by the program's line end.
QString lines(std::initializer_list<const char*> texts);

void centreOnMainScreen(QWidget* window);

}  // namespace WindowParts
