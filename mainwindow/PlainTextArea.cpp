#include "mainwindow/PlainTextArea.h"

#include <QMimeData>

bool PlainTextArea::canInsertFromMimeData(const QMimeData* source) const {
  return source && source->hasText();
}

void PlainTextArea::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText()) return;
  PutInText(source->text());
  SetAlignment();
}
