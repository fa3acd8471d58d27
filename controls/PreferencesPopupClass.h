#pragma once
// A pop-up menu bound to the preferences under its object name: the selected row's index. The
// window's Open handler runs before the binding starts, so a choice it makes is not written.
#include <QComboBox>

#include "controls/ControlLifecycle.h"

class PreferencesPopupClass : public QComboBox, public OpenableControl {
  Q_OBJECT

 public:
  explicit PreferencesPopupClass(QWidget* parent = nullptr);

  bool ControlOpened = false;

  void UpdateDictionary();

 signals:
  void Change();
  void LoadMenus();
  void opened();

 protected:
  void openSequence() override;

 private:
  void Event_Change(int index);
};
