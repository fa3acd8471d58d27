#pragma once
// The texts the kill test's child saves: long enough that a save takes a while, and built so
// that any text cut short or mixed from two generations is told apart from a whole one.
#include <QRegularExpression>
#include <QString>

namespace SaveGenerations {

inline QString text(int generation) {
  const QString n = QString::number(generation);
  return QStringLiteral("generation ") + n + "|" + QString(4000, QChar(0x0627 + generation % 8)) +
         "|end " + n;
}

// The generation of a whole text, or -1.
inline int generationOf(const QString& saved) {
  static const QRegularExpression whole(
      QStringLiteral("^generation (\\d+)\\|(.)\\2{3999}\\|end \\1$"));
  const auto m = whole.match(saved);
  if (!m.hasMatch()) return -1;
  const int generation = m.captured(1).toInt();
  return saved == text(generation) ? generation : -1;
}

}  // namespace SaveGenerations
