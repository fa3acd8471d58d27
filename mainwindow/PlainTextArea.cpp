#include "mainwindow/PlainTextArea.h"

#include <QMimeData>
#include <QTextCursor>

bool PlainTextArea::canInsertFromMimeData(const QMimeData* source) const {
  return source && source->hasText();
}

void PlainTextArea::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText()) return;
  QTextCursor cursor = textCursor();
  cursor.insertText(source->text());
  setTextCursor(cursor);
  SetAlignment();
}
