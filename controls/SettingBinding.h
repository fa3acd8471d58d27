#pragma once
// What the setting-bound controls share: the key is the control's object name, values are read
// through the dictionary accessors (absent reads as 0, False or empty text) and written straight
// into the live dictionaries; and the window flush before a save.
#include <QString>

#include "core/SettingValue.h"

class QComboBox;
class QWidget;

namespace SettingBinding {

SettingValue readPreference(const QString& key);
SettingValue readLocalSetting(const QString& key);
// Throw the nil-object kind when the dictionary does not exist.
void writePreference(const QString& key, SettingValue value);
void writeLocalSetting(const QString& key, SettingValue value);

// A stored index as a row or tab index: outside 0 .. count - 1 it falls back to 0 (-1 when there
// is nothing to select).
int indexWithin(int stored, int count);

// The first row whose text equals text; separators never match and an empty text matches
// nothing. -1 when no row matches.
int firstRowWithText(const QComboBox& menu, const QString& text);
bool isSeparatorRow(const QComboBox& menu, int row);

// Before a save: UpdateDictionary on every bound control of the window that is a
// PreferencesPopupClass, PreferencesTextAreaFieldClass, PreferencesPopupNameMatchClass,
// PreferencesFontSizeClass or PreferencesExportMenuClass (tested in this order), in creation
// order. Check boxes and tab panels have written every change already.
void flushAll(QWidget* window);

}  // namespace SettingBinding
