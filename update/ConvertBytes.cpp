#include "update/ConvertBytes.h"

#include <QLocale>

QString ConvertBytes(qint64 bytes) {
  // Always "," for thousands and "." for decimals, whatever the user's locale.
  static const QLocale english(QLocale::English, QLocale::UnitedStates);
  if (bytes <= 512000) return english.toString(double(bytes) / 1024.0, 'f', 2) + " KB";
  return english.toString(double(bytes) / 1048576.0, 'f', 2) + " MB";
}
