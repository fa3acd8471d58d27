/*
 * Writes a dictionary as one UTF-8 line per entry and reads such lines back, each line split on
 * the separator into key, value text and type code. write walks keys in enumeration order through
 * lineFor. read breaks the text into lines and hands each to readLine, which picks the value kind
 * by its code. readBack runs write then read into a fresh dictionary, and sameOnceStored compares
 * two dictionaries that way.
 */
#include "storage/settings/TypedLineText.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/TextNumber.h"

namespace TypedLineText {
namespace {

const QString separator = QString::fromUtf16(Separator);
const QString escapedCR = QStringLiteral(":::13:::");
const QString escapedLF = QStringLiteral(":::10:::");

QString entryLine(const QString& key, const QString& valueText, int code) {
  return key + separator + valueText + separator + QString::number(code);
}

// The line for one entry, or a null string when the value writes no line.
QString lineFor(const QString& key, const SettingValue& value) {
  switch (kindOf(value)) {
    case SettingKind::Text: {
      QString text = std::get<QString>(value);
      // Line breaks inside text are escaped so the entry stays on one line; readLine turns them
      // back.
      text.replace(u'\r', escapedCR);
      text.replace(u'\n', escapedLF);
      return entryLine(key, text, CodeText);
    }
    case SettingKind::Int32:
      return entryLine(key, QString::number(std::get<int32_t>(value)), CodeInt32);
    case SettingKind::Double:
      // Uses the shortest text that reads back to the same double, e.g. 0.1 as "0.1".
      return entryLine(
          key, QString::number(std::get<double>(value), 'g', QLocale::FloatingPointShortest),
          CodeDouble);
    case SettingKind::Boolean:
      // False writes nothing, since reading sets a Boolean only for "True" and a missing key reads
      // as no value.
      if (!std::get<bool>(value)) return {};
      return entryLine(key, QStringLiteral("True"), CodeBoolean);
    case SettingKind::Date:
      return entryLine(key, QString::number(std::get<SettingDate>(value).totalSeconds), CodeDate);
    case SettingKind::Colour: {
      const auto& c = std::get<SettingColour>(value);
      return entryLine(key, QStringLiteral("%1:%2:%3").arg(c.red).arg(c.green).arg(c.blue),
                       CodeColour);
    }
    case SettingKind::None: break;
  }
  return {};
}

int colourComponent(const QString& text) {
  const double n = TextNumber::leadingNumber(text);
  // "300" gives 255 and "-5" gives 0.
  return static_cast<int>(std::clamp(n, 0.0, 255.0));
}

void readLine(QString line, SettingsDict& dictionary) {
  const QStringList fields = line.split(separator);
  // A line with fewer than three fields has an empty code, matches no branch and is skipped;
  // fields past the third are ignored.
  const QString code = fields.size() > 2 ? fields.at(2) : QString();
  const QString key = fields.value(0);
  const QString valueText = fields.value(1);

  if (code == u"8") {
    // The escapes are undone over the whole line, then the line is split again.
    line.replace(escapedCR, QStringLiteral("\r"));
    line.replace(escapedLF, QStringLiteral("\n"));
    const QStringList unescaped = line.split(separator);
    dictionary.set(unescaped.value(0), unescaped.value(1));
  } else if (code == u"2" || code == u"5") {
    // Both codes read as a double, so an Int32 of 3 comes back as Double 3.
    dictionary.set(key, TextNumber::leadingNumber(valueText));
  } else if (code == u"11") {
    if (valueText == u"True") dictionary.set(key, true);
  } else if (code == u"7") {
    // A date beyond what the stored seconds can hold names no date: the line is skipped.
    const double seconds = TextNumber::leadingNumber(valueText);
    // The bounds stay inside qint64 so the cast cannot overflow; NaN and infinity fail isfinite.
    if (std::isfinite(seconds) && seconds >= -9.2e18 && seconds <= 9.2e18)
      dictionary.set(key, SettingDate{static_cast<qint64>(seconds)});
  } else if (code == u"16") {
    // Missing parts read as empty text; "300:-5:12" gives 255, 0, 12.
    const QStringList parts = valueText.split(u':');
    dictionary.set(key,
                   SettingColour{colourComponent(parts.value(0)), colourComponent(parts.value(1)),
                                 colourComponent(parts.value(2))});
  }
}

}  // namespace

QByteArray write(const SettingsDict& dictionary) {
  QByteArray out;
  for (int i = 0; i < dictionary.count(); ++i) {
    const QString key = dictionary.keyAt(i);
    const QString line = lineFor(key, dictionary.value(key));
    if (line.isNull()) continue;
    out += line.toUtf8();
    out += '\n';
  }
  return out;
}

void read(const QByteArray& text, SettingsDict& dictionary) {
  const QString all = QString::fromUtf8(text);
  qsizetype start = 0;
  while (start < all.size()) {
    qsizetype end = start;
    while (end < all.size() && all[end] != u'\r' && all[end] != u'\n') ++end;
    readLine(all.mid(start, end - start), dictionary);
    // CR LF counts as one break. "a\r\rb" gives lines a, empty and b, and the empty one is skipped
    // for lack of a code.
    if (end < all.size() && all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n')
      ++end;
    start = end + 1;
  }
}

SettingsDict readBack(const SettingsDict& dictionary) {
  SettingsDict stored;
  read(write(dictionary), stored);
  return stored;
}

// {x: Int32 3} and {x: Double 3} match here, as do {f: false} and {}.
bool sameOnceStored(const SettingsDict& a, const SettingsDict& b) {
  return readBack(a) == readBack(b);
}

}  // namespace TypedLineText
