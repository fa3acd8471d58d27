#include "controls/PreferencesCheckBoxClass.h"

#include "controls/SettingBinding.h"

PreferencesCheckBoxClass::PreferencesCheckBoxClass(QWidget* parent) : QCheckBox(parent) {
  connect(this, &QCheckBox::toggled, this, &PreferencesCheckBoxClass::Event_Action);
}

void PreferencesCheckBoxClass::openSequence() {
  setChecked(SettingConvert::toBool(SettingBinding::readPreference(objectName())));
  Controlopened = true;
  emit opened();
}

void PreferencesCheckBoxClass::Event_Action(bool checked) {
  if (Controlopened) SettingBinding::writePreference(objectName(), checked);
  if (Silent) {
    Silent = false;
    return;
  }
  emit Action();
}

void PreferencesCheckBoxClass::SetValueSilent(bool value) {
  if (value == isChecked()) return;  // Qt reports no change, which would leave Silent set
  Silent = true;
  setChecked(value);
}

void PreferencesCheckBoxClass::UpdateDictionary() {
  SettingBinding::writePreference(objectName(), isChecked());
}
