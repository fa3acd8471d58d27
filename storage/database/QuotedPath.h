#pragma once
// A path as messages show it: in the system's separators, between double quotes.
#include <QDir>
#include <QString>

inline QString quotedPath(const QString& path) {
  return QStringLiteral("\"") + QDir::toNativeSeparators(path) + QStringLiteral("\"");
}
