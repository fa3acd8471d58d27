#pragma once
// A multi-line text area bound to the preferences under its object name; every change after open
// is written. Gaining the focus selects the whole text.
#include <QPlainTextEdit>

#include "controls/ControlLifecycle.h"

class PreferencesTextAreaFieldClass : public QPlainTextEdit, public OpenableControl {
  Q_OBJECT

 public:
  explicit PreferencesTextAreaFieldClass(QWidget* parent = nullptr);

  void UpdateDictionary();
  bool controlOpened() const { return Controlopened; }

 signals:
  void GotFocus();
  void opened();

 protected:
  void openSequence() override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void Event_TextChange();

  bool Controlopened = false;
};
