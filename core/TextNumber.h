#pragma once
// The number a text begins with, the way the settings and the engine read numbers out of text:
// "32 pt" gives 32, "-1.5e3x" gives -1500, "abc" and "" give 0. Leading blanks are skipped; the
// decimal point is always ".".
#include <QStringView>

namespace TextNumber {
double leadingNumber(QStringView text);
}
