#include "core/SettingValue.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "core/TextNumber.h"

namespace {
// Merges the lambdas' call operators into one object, so std::visit picks the lambda by the
// alternative's type.
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
// clang 14 does not deduce an aggregate's template arguments by itself.
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

int32_t clampToInt32(double d) {
  if (std::isnan(d)) return 0;
  if (d >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (d <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(d);
}
}  // namespace

SettingKind kindOf(const SettingValue& value) {
  return std::visit(Overloaded{[](std::monostate) { return SettingKind::None; },
                               [](int32_t) { return SettingKind::Int32; },
                               [](double) { return SettingKind::Double; },
                               [](const QString&) { return SettingKind::Text; },
                               [](bool) { return SettingKind::Boolean; },
                               [](const SettingDate&) { return SettingKind::Date; },
                               [](const SettingColour&) { return SettingKind::Colour; }},
                    value);
}

namespace SettingConvert {

double toDouble(const SettingValue& value) {
  return std::visit(
      Overloaded{[](std::monostate) { return 0.0; },
                 [](int32_t i) { return static_cast<double>(i); }, [](double d) { return d; },
                 [](const QString& s) { return TextNumber::leadingNumber(s); },
                 [](bool b) { return b ? 1.0 : 0.0; },
                 [](const SettingDate& d) { return static_cast<double>(d.totalSeconds); },
                 [](const SettingColour& c) {
                   // A colour packs as 0xRRGGBB: red 255, green 128, blue 0 gives 16744448.
                   return static_cast<double>((c.red << 16) | (c.green << 8) | c.blue);
                 }},
      value);
}

int32_t toInt32(const SettingValue& value) {
  // A stored Int32 is returned as it is, not round-tripped through double.
  if (const auto* i = std::get_if<int32_t>(&value)) return *i;
  return clampToInt32(toDouble(value));
}

bool toBool(const SettingValue& value) {
  return std::visit(Overloaded{[](std::monostate) { return false; },
                               [](int32_t i) { return i != 0; }, [](double d) { return d != 0.0; },
                               [](const QString& s) {
                                 // "True" in any letter case, or text with a nonzero leading
                                 // number: "TRUE" and "2 pt" read true, "False", "0" and "abc"
                                 // read false.
                                 return s.compare(u"True", Qt::CaseInsensitive) == 0 ||
                                        TextNumber::leadingNumber(s) != 0.0;
                               },
                               [](bool b) { return b; }, [](const SettingDate&) { return true; },
                               [](const SettingColour&) { return true; }},
                    value);
}

QString toText(const SettingValue& value) {
  return std::visit(
      Overloaded{[](std::monostate) { return QString(); },
                 [](int32_t i) { return QString::number(i); },
                 [](double d) { return QString::number(d, 'g', QLocale::FloatingPointShortest); },
                 [](const QString& s) { return s; },
                 [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); },
                 [](const SettingDate& d) { return QString::number(d.totalSeconds); },
                 [](const SettingColour& c) {
                   // The same colour reads as "255:128:0".
                   return QStringLiteral("%1:%2:%3").arg(c.red).arg(c.green).arg(c.blue);
                 }},
      value);
}

bool isEmpty(const SettingValue& value) {
  // Only no value and empty text count as empty; 0, False or a zero date do not.
  if (std::holds_alternative<std::monostate>(value)) return true;
  const auto* s = std::get_if<QString>(&value);
  return s && s->isEmpty();
}

}  // namespace SettingConvert
