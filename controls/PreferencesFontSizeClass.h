#pragma once
// A one-line field for a point size, bound to the preferences under its object name. It shows
// the bare number until it loses the focus, then "N pt". Typing writes nothing: the size reaches
// the preferences only through UpdateDictionary, which the windows call before they save.
#include <QLineEdit>

#include "controls/ControlLifecycle.h"

class PreferencesFontSizeClass : public QLineEdit, public OpenableControl {
  Q_OBJECT

 public:
  explicit PreferencesFontSizeClass(QWidget* parent = nullptr);

  bool Controlopened = false;

  // The number the text begins with, rounded to a whole number ("32 pt" and "32" give 32, text
  // without a leading number 0).
  int32_t GetBaseValue() const;
  QString GetBaseValueString() const;
  void SetValue(int32_t value);
  void SetValue(const QString& text);
  void UpdateDictionary();

  // Whole-number rounding of a size, halves away from zero, kept inside the Int32 range.
  static int32_t roundedSize(double value);

 signals:
  void GotFocus();
  void LostFocus();
  void opened();

 protected:
  void openSequence() override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Displayformatedtext(double value);
};
