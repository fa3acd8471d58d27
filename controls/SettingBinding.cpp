#include "controls/SettingBinding.h"

#include <QComboBox>

#include "controls/ControlLifecycle.h"
#include "controls/PreferencesExportMenuClass.h"
#include "controls/PreferencesFontSizeClass.h"
#include "controls/PreferencesPopupClass.h"
#include "controls/PreferencesPopupNameMatchClass.h"
#include "controls/PreferencesTextAreaFieldClass.h"
#include "core/Errors.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"

namespace SettingBinding {

SettingValue readPreference(const QString& key) {
  return DictionaryModule::GetvaluefromPreferences(key);
}

SettingValue readLocalSetting(const QString& key) {
  return DictionaryModule::GetvaluefromLocalSettings(key);
}

void writePreference(const QString& key, SettingValue value) {
  Errors::requireObject(JobGlobals::Preferences, "preferences").set(key, std::move(value));
}

void writeLocalSetting(const QString& key, SettingValue value) {
  Errors::requireObject(JobGlobals::LocalSettings, "local settings").set(key, std::move(value));
}

int indexWithin(int stored, int count) {
  if (count <= 0) return -1;
  return stored >= 0 && stored < count ? stored : 0;
}

bool isSeparatorRow(const QComboBox& menu, int row) {
  return menu.itemData(row, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

int firstRowWithText(const QComboBox& menu, const QString& text) {
  if (text.isEmpty()) return -1;
  for (int row = 0; row < menu.count(); ++row) {
    if (!isSeparatorRow(menu, row) && menu.itemText(row) == text) return row;
  }
  return -1;
}

void flushAll(QWidget* window) {
  for (OpenableControl* control : ControlLifecycle::controlsOf(window)) {
    if (auto* a = dynamic_cast<PreferencesPopupClass*>(control))
      a->UpdateDictionary();
    else if (auto* b = dynamic_cast<PreferencesTextAreaFieldClass*>(control))
      b->UpdateDictionary();
    else if (auto* c = dynamic_cast<PreferencesPopupNameMatchClass*>(control))
      c->UpdateDictionary();
    else if (auto* d = dynamic_cast<PreferencesFontSizeClass*>(control))
      d->UpdateDictionary();
    else if (auto* e = dynamic_cast<PreferencesExportMenuClass*>(control))
      e->UpdateDictionary();
  }
}

}  // namespace SettingBinding
