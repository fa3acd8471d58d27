#pragma once
// What the dictionary viewer shows of a value: its type code, its text and the colour of that
// text. Keys and values are QVariants, so the string-keyed settings dictionaries and the
// engine's integer-keyed tables are shown alike; a value holding a ViewerDictionaryPtr is a
// nested dictionary.
#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "engine/tables/EngineTables.h"
#include "storage/settings/SettingsDict.h"
#include "storage/settings/TypedLineText.h"

struct ViewerEntry {
  QVariant key;
  QVariant value;
};

// Entries in the order they are listed.
struct ViewerDictionary {
  QList<ViewerEntry> entries;
};
using ViewerDictionaryPtr = std::shared_ptr<const ViewerDictionary>;
Q_DECLARE_METATYPE(ViewerDictionaryPtr)

namespace ViewerValue {

// Type codes. Any other kind of value gets OtherKindBase + its Qt type number.
inline constexpr int Nil = -1;
inline constexpr int NullObject = 0;
// The kinds a settings dictionary stores keep the codes of their stored form.
inline constexpr int Integer = TypedLineText::CodeInt32;
inline constexpr int Double = TypedLineText::CodeDouble;
inline constexpr int Date = TypedLineText::CodeDate;
inline constexpr int String = TypedLineText::CodeText;
inline constexpr int Object = 9;
inline constexpr int Boolean = TypedLineText::CodeBoolean;
inline constexpr int Colour = TypedLineText::CodeColour;
inline constexpr int OtherKindBase = 1000;

int typeCode(const QVariant& value);
// The type code as the viewer's hidden columns keep it: decimal text.
QString getVariantType(const QVariant& value);
// The display text: "-1" for no value, "Null", the number ("-#", "-#.0####"), the date, the
// string, "Dictionary", the bytes as text, "#" + a number that identifies another object,
// "True"/"False", "(r,g,b)"; empty for any other kind.
QString getVariantValue(const QVariant& value);

bool isDictionary(const QVariant& value);
ViewerDictionaryPtr dictionaryOf(const QVariant& value);
bool isBytes(const QVariant& value);
QVariant dictionaryValue(ViewerDictionaryPtr dictionary);

// The colour a key or value cell is drawn in, from its type code and its own text; none where
// the list's own colour stays.
std::optional<QColor> textColour(int typeCode, const QString& cellText);

// A setting as a viewer value (no value becomes an invalid QVariant).
QVariant fromSetting(const SettingValue& value);
// The entries of a settings dictionary in its own order; none for no dictionary.
ViewerDictionaryPtr fromSettings(const SettingsDictPtr& dictionary);
// The entries of an engine table in position order (by value, then key): the order the
// keyboard tables were filled in.
ViewerDictionaryPtr fromCodes(const KeyCodeSystemModule::CodeDict& table);

}  // namespace ViewerValue
