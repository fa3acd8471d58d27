#pragma once
// A tab panel bound to the local settings under its object name: the selected tab's index. It
// raises no open event of its own.
#include <QTabWidget>

#include "controls/ControlLifecycle.h"

class LocalSettingsTabPanelClass : public QTabWidget, public OpenableControl {
  Q_OBJECT

 public:
  explicit LocalSettingsTabPanelClass(QWidget* parent = nullptr);

  void UpdateDictionary();
  bool controlOpened() const { return ControlOpened; }

 signals:
  void Change();

 protected:
  void openSequence() override;

 private:
  void Event_Change(int index);

  bool ControlOpened = false;
};
