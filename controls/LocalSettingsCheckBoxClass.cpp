#include "controls/LocalSettingsCheckBoxClass.h"

#include "controls/SettingBinding.h"
#include "storage/preferences/LocalSettingDefaults.h"
#include "storage/settings/JobGlobals.h"

LocalSettingsCheckBoxClass::LocalSettingsCheckBoxClass(QWidget* parent) : QCheckBox(parent) {
  connect(this, &QCheckBox::toggled, this, &LocalSettingsCheckBoxClass::Event_Action);
}

void LocalSettingsCheckBoxClass::openSequence() {
  const QString key = objectName();
  const bool absent = !JobGlobals::LocalSettings || !JobGlobals::LocalSettings->hasKey(key);
  const bool stored = absent ? LocalSettingDefaults::checkedWhenAbsent(key)
                             : SettingConvert::toBool(SettingBinding::readLocalSetting(key));
  setChecked(stored);
  Controlopened = true;
  emit opened();
}

void LocalSettingsCheckBoxClass::Event_Action(bool checked) {
  if (Controlopened) SettingBinding::writeLocalSetting(objectName(), checked);
  emit Change();
}

void LocalSettingsCheckBoxClass::UpdateDictionary() {
  SettingBinding::writeLocalSetting(objectName(), isChecked());
}
