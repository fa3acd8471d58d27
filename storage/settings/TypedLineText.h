#pragma once
// The typed line text of a settings dictionary, in memory: one line per entry,
// key <<<&&>>> value text <<<&&>>> type code. The file routines of DictionaryModule wrap these.
#include <QByteArray>

#include "storage/settings/SettingsDict.h"

namespace TypedLineText {

inline constexpr char16_t Separator[] = u"<<<&&>>>";

// Type codes of the stored form.
inline constexpr int CodeInt32 = 2;
inline constexpr int CodeDouble = 5;
inline constexpr int CodeDate = 7;
inline constexpr int CodeText = 8;
inline constexpr int CodeBoolean = 11;
inline constexpr int CodeColour = 16;

// The UTF-8 text of the dictionary. A False Boolean, and a value of no storable kind, give no line.
QByteArray write(const SettingsDict& dictionary);
// Adds the entries of the text to the dictionary; lines end in CR, LF or CR LF. Lines with an
// unknown or missing type code are skipped.
void read(const QByteArray& text, SettingsDict& dictionary);

// The dictionary as the stored form gives it back: an Int32 as a Double of the same value, no
// False Boolean, a colour's components kept to 0 .. 255, no value of another kind.
SettingsDict readBack(const SettingsDict& dictionary);
// True when the two dictionaries mean the same once stored: what a save and a load cannot tell
// apart is no change.
bool sameOnceStored(const SettingsDict& a, const SettingsDict& b);

}  // namespace TypedLineText
