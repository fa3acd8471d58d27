/*
 * Reads the text engine's two settings from the preferences dictionary by key, converting each
 * stored value with SettingConvert to the type its caller expects.
 */
#include "storage/preferences/EnginePreferences.h"

#include "storage/settings/DictionaryModule.h"

namespace EnginePreferences {

bool allLigatures() {
  return SettingConvert::toBool(
      DictionaryModule::GetvaluefromPreferences(QStringLiteral("LigatureCheckBox")));
}

int32_t inputMethod() {
  return SettingConvert::toInt32(
      DictionaryModule::GetvaluefromPreferences(QStringLiteral("InputMethodPopupMenu")));
}

}  // namespace EnginePreferences
