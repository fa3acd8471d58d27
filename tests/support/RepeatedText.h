#pragma once
// Long texts for the tests: a piece repeated and cut to an exact number of characters.
#include <QString>

inline QString repeated(const QString& piece, qsizetype characters) {
  QString text;
  while (text.size() < characters) text += piece;
  return text.left(characters);
}
