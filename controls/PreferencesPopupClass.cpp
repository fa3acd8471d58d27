#include "controls/PreferencesPopupClass.h"

#include "controls/SettingBinding.h"

PreferencesPopupClass::PreferencesPopupClass(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::currentIndexChanged, this, &PreferencesPopupClass::Event_Change);
}

void PreferencesPopupClass::openSequence() {
  emit LoadMenus();
  const int stored = SettingConvert::toInt32(SettingBinding::readPreference(objectName()));
  // A stored index outside the rows selects row 0 rather than nothing.
  setCurrentIndex(SettingBinding::indexWithin(stored, count()));
  emit opened();
  ControlOpened = true;
}

// No row selected (the rows are being replaced) is not a choice: nothing is stored.
void PreferencesPopupClass::Event_Change(int index) {
  if (!ControlOpened || index < 0) return;
  SettingBinding::writePreference(objectName(), int32_t(index));
  emit Change();
}

void PreferencesPopupClass::UpdateDictionary() {
  if (currentIndex() < 0) return;
  SettingBinding::writePreference(objectName(), int32_t(currentIndex()));
}
