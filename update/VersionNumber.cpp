#include "update/VersionNumber.h"

#include <QStringList>
#include <algorithm>

namespace {
// Large enough for any real release, small enough that reading never overflows.
constexpr qint64 kLargestNumber = 999'999'999;
}  // namespace

VersionNumber::VersionNumber(QList<qint64> numbers) : numbers_(std::move(numbers)) {}

VersionNumber VersionNumber::fromText(const QString& text) {
  QList<qint64> numbers;
  for (const QString& field : text.trimmed().split(u'.')) {
    qint64 value = 0;
    int digits = 0;
    for (const QChar c : field) {
      if (c < u'0' || c > u'9') break;
      value = std::min(kLargestNumber, value * 10 + (c.unicode() - u'0'));
      ++digits;
    }
    if (digits == 0) break;
    numbers.append(value);
    if (digits < field.size()) break;  // "3 beta": what follows the number ends the version
  }
  return VersionNumber(numbers);
}

bool VersionNumber::isZero() const {
  return std::all_of(numbers_.begin(), numbers_.end(), [](qint64 n) { return n == 0; });
}

int VersionNumber::compare(const VersionNumber& other) const {
  const qsizetype count = std::max(numbers_.size(), other.numbers_.size());
  for (qsizetype i = 0; i < count; ++i) {
    const qint64 mine = numbers_.value(i, 0);
    const qint64 theirs = other.numbers_.value(i, 0);
    if (mine != theirs) return mine < theirs ? -1 : 1;
  }
  return 0;
}

QString VersionNumber::text() const {
  QStringList parts;
  for (const qint64 n : numbers_) parts.append(QString::number(n));
  return parts.join(u'.');
}
