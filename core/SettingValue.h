#pragma once
// The value of one setting: a closed set of kinds, so nothing that cannot be stored slips into a
// dictionary unnoticed. Conversions to the kind a caller needs live here and nowhere else.
#include <QString>
#include <cstdint>
#include <variant>

struct SettingDate {
  qint64 totalSeconds = 0;  // seconds since 1970-01-01 00:00 UTC
  bool operator==(const SettingDate&) const = default;
};

struct SettingColour {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const SettingColour&) const = default;
};

// std::monostate is "no value": what an accessor gives after a failure.
using SettingValue =
    std::variant<std::monostate, int32_t, double, QString, bool, SettingDate, SettingColour>;

enum class SettingKind { None, Int32, Double, Text, Boolean, Date, Colour };

SettingKind kindOf(const SettingValue& value);

// Readers convert the stored value to what they need. No value and empty text read as 0, 0.0,
// False and empty text; a whole Double reads as that Int32; text reads through its leading number.
namespace SettingConvert {
int32_t toInt32(const SettingValue& value);
double toDouble(const SettingValue& value);
bool toBool(const SettingValue& value);
QString toText(const SettingValue& value);
bool isEmpty(const SettingValue& value);  // no value, or empty text
}  // namespace SettingConvert
