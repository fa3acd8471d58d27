#include "controls/PreferencesPopupNameMatchClass.h"

#include "controls/SettingBinding.h"

PreferencesPopupNameMatchClass::PreferencesPopupNameMatchClass(QWidget* parent)
    : QComboBox(parent) {
  connect(this, &QComboBox::currentIndexChanged, this,
          &PreferencesPopupNameMatchClass::Event_Change);
}

void PreferencesPopupNameMatchClass::openSequence() {
  emit LoadMenus();
  SetMenuItem();
  emit opened();
}

void PreferencesPopupNameMatchClass::SetMenuItem() {
  const QString stored = SettingConvert::toText(SettingBinding::readPreference(objectName()));
  const int row = SettingBinding::firstRowWithText(*this, stored);
  setCurrentIndex(row >= 0 ? row : SettingBinding::indexWithin(0, count()));
  ControlOpened = true;
}

void PreferencesPopupNameMatchClass::ReloadItems() {
  rebuilding_ = true;
  emit LoadMenus();
  rebuilding_ = false;
  SetMenuItem();
}

void PreferencesPopupNameMatchClass::Event_Change(int) {
  if (!ControlOpened || rebuilding_) return;
  UpdateDictionary();
  emit Change();
}

void PreferencesPopupNameMatchClass::closeHook() { UpdateDictionary(); }

void PreferencesPopupNameMatchClass::UpdateDictionary() {
  const int index = currentIndex();
  const QString name = objectName();
  SettingBinding::writePreference(name, index >= 0 ? itemText(index) : QString());
  // Rows carry no tag unless the window gave them one: an empty value then.
  const QVariant tag = index >= 0 ? itemData(index) : QVariant();
  SettingValue tagValue;
  if (tag.isValid())
    tagValue = tag.typeId() == QMetaType::Int ? SettingValue(int32_t(tag.toInt()))
                                              : SettingValue(tag.toString());
  SettingBinding::writePreference(name + QStringLiteral("RowTag"), tagValue);
  SettingBinding::writePreference(name + QStringLiteral("Listindex"), int32_t(index));
}
