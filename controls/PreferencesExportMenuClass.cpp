#include "controls/PreferencesExportMenuClass.h"

#include "controls/ExportMenuRows.h"
#include "controls/SettingBinding.h"
#include "core/Globals.h"

bool PreferencesExportMenuClass::BlankRowSeparators = false;

PreferencesExportMenuClass::PreferencesExportMenuClass(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::currentIndexChanged, this, &PreferencesExportMenuClass::Event_Change);
}

void PreferencesExportMenuClass::openSequence() {
  LoadMenus();
  SetMenuItem();
  emit opened();
}

void PreferencesExportMenuClass::addRow(const QString& text, int32_t tag) {
  addItem(text, QVariant(int(tag)));
}

void PreferencesExportMenuClass::AddSeparatorTW() {
  if (BlankRowSeparators)
    addItem(QStringLiteral(" "));
  else
    insertSeparator(count());
}

void PreferencesExportMenuClass::LoadMenus() {
  const bool wasRebuilding = rebuilding_;
  rebuilding_ = true;  // emptying and refilling is no choice of the user's
  clear();
  auto separator = [this] {
    AddSeparatorTW();
    setItemData(count() - 1, QVariant(int(SeparatorTag)));
  };
  for (const ExportMenuRow& row : ExportMenuRows) {
    if (row.macOnly && !Globals::TargetMacOSMode) continue;
    addRow(QString::fromLatin1(row.text), row.code);
    if (row.endsGroup) separator();
  }
  rebuilding_ = wasRebuilding;
}

void PreferencesExportMenuClass::SetMenuItem() {
  const QString stored = SettingConvert::toText(SettingBinding::readPreference(objectName()));
  const int row = SettingBinding::firstRowWithText(*this, stored);
  setCurrentIndex(row >= 0 ? row : SettingBinding::indexWithin(0, count()));
  ControlOpened = true;
}

void PreferencesExportMenuClass::Update() { SetMenuItem(); }

void PreferencesExportMenuClass::ReloadItems() {
  LoadMenus();
  SetMenuItem();
}

int32_t PreferencesExportMenuClass::getRowTag() const {
  const int index = currentIndex();
  if (index < 0) return NoRowTag;
  return itemData(index).toInt();
}

void PreferencesExportMenuClass::Event_Change(int) {
  if (!ControlOpened || rebuilding_) return;
  if (BlankRowSeparators && currentText() == QLatin1String(" ")) {
    setCurrentIndex(std::max(count() - 1, -1));  // the change this makes is written in turn
    return;
  }
  UpdateDictionary();
  emit Change();
}

void PreferencesExportMenuClass::UpdateDictionary() {
  const int index = currentIndex();
  const QString name = objectName();
  SettingBinding::writePreference(name, index >= 0 ? itemText(index) : QString());
  SettingBinding::writePreference(name + QStringLiteral("RowTag"), getRowTag());
  SettingBinding::writePreference(name + QStringLiteral("Listindex"), int32_t(index));
}

void PreferencesExportMenuClass::closeHook() { UpdateClosingIndex(); }

void PreferencesExportMenuClass::UpdateClosingIndex() {
  SettingBinding::writePreference(objectName() + QStringLiteral("ListIndex"),
                                  int32_t(currentIndex()));
}
