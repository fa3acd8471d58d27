#pragma once
// Random numbers and fresh file names, all from the one process-wide generator, so that two
// conversions or documents in quick succession never draw the same sequence.
#include <QString>
#include <functional>

namespace RandomNames {
// A whole number from low to high inclusive.
qint64 number(qint64 low, qint64 high);
// A path in folder whose name makeName() draws and that does not exist yet; tries again on a
// collision. Empty when the folder is empty or no free name turned up.
QString freshPath(const QString& folder, const std::function<QString()>& makeName,
                  int attempts = 100);
}  // namespace RandomNames
