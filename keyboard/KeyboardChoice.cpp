#include "keyboard/KeyboardChoice.h"

#include "core/Errors.h"
#include "core/Globals.h"
#include "storage/preferences/PreferencesDatabase.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"
#include "storage/settings/SettingsInMemory.h"

namespace KeyboardChoice {

bool FirstRunChoiceWanted() {
  // A preferences file that this run cannot use may well hold the answer already.
  if (SettingsInMemory::overAFile()) return false;
  return !SettingConvert::toBool(
      DictionaryModule::GetvaluefromPreferences(QStringLiteral("DefaultKeyboardPreferencesSaved")));
}

int32_t InputMethodFor(bool builtInLayout, int menuRow) {
  return builtInLayout ? static_cast<int32_t>(menuRow) : int32_t{2};
}

bool SaveDefaultKeyboardChoice(int32_t inputMethod) {
  SettingsDict& preferences = Errors::requireObject(JobGlobals::Preferences, "Preferences");
  preferences.set(QStringLiteral("InputMethodPopupMenu"), SettingValue(inputMethod));
  preferences.set(QStringLiteral("DefaultKeyboardPreferencesSaved"), SettingValue(true));
  if (PreferenceModule::SaveGlobalPreferences()) return true;
  // A run that saves no settings has said so once already.
  if (Globals::DoNotSaveSettings) return false;
  Globals::Messages(QStringLiteral("Your keyboard layout choice could not be saved."),
                    QStringLiteral("It is used until Arabic Kalvo quits; Arabic Kalvo will ask "
                                   "for it again at the next start."));
  return false;
}

}  // namespace KeyboardChoice
