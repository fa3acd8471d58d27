#include "controls/PreferencesTextAreaFieldClass.h"

#include <QTimer>

#include "controls/SettingBinding.h"

PreferencesTextAreaFieldClass::PreferencesTextAreaFieldClass(QWidget* parent)
    : QPlainTextEdit(parent) {
  connect(this, &QPlainTextEdit::textChanged, this,
          &PreferencesTextAreaFieldClass::Event_TextChange);
}

void PreferencesTextAreaFieldClass::openSequence() {
  setPlainText(SettingConvert::toText(SettingBinding::readPreference(objectName())));
  Controlopened = true;
  emit opened();
}

void PreferencesTextAreaFieldClass::Event_TextChange() {
  if (Controlopened) SettingBinding::writePreference(objectName(), toPlainText());
}

void PreferencesTextAreaFieldClass::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  // After the click that gave the focus has placed the cursor.
  QTimer::singleShot(0, this, [this] { selectAll(); });
  emit GotFocus();
}

void PreferencesTextAreaFieldClass::UpdateDictionary() {
  SettingBinding::writePreference(objectName(), toPlainText());
}
