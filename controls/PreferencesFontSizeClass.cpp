#include "controls/PreferencesFontSizeClass.h"

#include <QTimer>
#include <cmath>
#include <limits>

#include "controls/SettingBinding.h"
#include "core/TextNumber.h"

PreferencesFontSizeClass::PreferencesFontSizeClass(QWidget* parent) : QLineEdit(parent) {}

int32_t PreferencesFontSizeClass::roundedSize(double value) {
  if (std::isnan(value)) return 0;
  const double r = std::round(value);
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(r, lo, hi));
}

void PreferencesFontSizeClass::openSequence() {
  SetValue(SettingConvert::toInt32(SettingBinding::readPreference(objectName())));
  Controlopened = true;
  emit opened();
}

int32_t PreferencesFontSizeClass::GetBaseValue() const {
  return roundedSize(TextNumber::leadingNumber(text()));
}

QString PreferencesFontSizeClass::GetBaseValueString() const {
  return QString::number(GetBaseValue());
}

void PreferencesFontSizeClass::SetValue(int32_t value) { setText(QString::number(value)); }

void PreferencesFontSizeClass::SetValue(const QString& text) {
  setText(QString::number(TextNumber::leadingNumber(text), 'g', 15));
}

void PreferencesFontSizeClass::Displayformatedtext(double value) {
  setText(QString::number(roundedSize(value)) + QStringLiteral(" pt"));
}

void PreferencesFontSizeClass::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  QTimer::singleShot(0, this, [this] { selectAll(); });
  emit GotFocus();
}

void PreferencesFontSizeClass::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  Displayformatedtext(TextNumber::leadingNumber(text()));
  emit LostFocus();
}

void PreferencesFontSizeClass::UpdateDictionary() {
  SettingBinding::writePreference(objectName(), GetBaseValue());
}
