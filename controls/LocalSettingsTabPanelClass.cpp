#include "controls/LocalSettingsTabPanelClass.h"

#include "controls/SettingBinding.h"

LocalSettingsTabPanelClass::LocalSettingsTabPanelClass(QWidget* parent) : QTabWidget(parent) {
  connect(this, &QTabWidget::currentChanged, this, &LocalSettingsTabPanelClass::Event_Change);
}

void LocalSettingsTabPanelClass::openSequence() {
  const int stored = SettingConvert::toInt32(SettingBinding::readLocalSetting(objectName()));
  // A stored index outside the tabs selects the first tab.
  setCurrentIndex(SettingBinding::indexWithin(stored, count()));
  ControlOpened = true;
}

void LocalSettingsTabPanelClass::Event_Change(int index) {
  if (!ControlOpened || index < 0) return;
  SettingBinding::writeLocalSetting(objectName(), int32_t(index));
  emit Change();
}

void LocalSettingsTabPanelClass::UpdateDictionary() {
  if (currentIndex() < 0) return;
  SettingBinding::writeLocalSetting(objectName(), int32_t(currentIndex()));
}
