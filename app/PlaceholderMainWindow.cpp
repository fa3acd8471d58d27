#include "app/PlaceholderMainWindow.h"

#include <QCloseEvent>
#include <QLabel>

#include "app/App.h"

PlaceholderMainWindow::PlaceholderMainWindow() : label_(new QLabel(this)) {
  setWindowTitle(QStringLiteral("Arabic Kalvo"));
  label_->setAlignment(Qt::AlignCenter);
  label_->setTextFormat(Qt::PlainText);
  setCentralWidget(label_);
  resize(961, 554);
}

void PlaceholderMainWindow::SetText(const QString& text) {
  text_ = text;
  label_->setText(text_);
}

void PlaceholderMainWindow::UpdateDisplay(const QString& text) {
  if (!text.isEmpty()) SetText(text);
}

void PlaceholderMainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (ArabicKalvoApp* app = registeredApp()) app->requestQuit();
}
