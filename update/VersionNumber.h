#pragma once
// A release version compared number by number: "5.3" is newer than "5.2.0", "5.10.0" newer than
// "5.9.9", and a missing number counts as 0, so "5.3" and "5.3.0" are the same version.
#include <QList>
#include <QString>

class VersionNumber {
 public:
  VersionNumber() = default;
  explicit VersionNumber(QList<qint64> numbers);
  // The numbers of a text such as "5.2.1": each "."-separated field read by its leading digits.
  // Reading stops at the first field that does not start with a digit, so "v5.3" is 0 and
  // "5.3 beta" is 5.3.
  static VersionNumber fromText(const QString& text);

  bool isZero() const;                            // no number at all, or only zeros
  int compare(const VersionNumber& other) const;  // -1, 0 or 1
  bool operator==(const VersionNumber& other) const { return compare(other) == 0; }
  bool operator<(const VersionNumber& other) const { return compare(other) < 0; }
  bool operator>(const VersionNumber& other) const { return compare(other) > 0; }

  const QList<qint64>& numbers() const { return numbers_; }
  QString text() const;  // the numbers joined by "."

 private:
  QList<qint64> numbers_;
};
