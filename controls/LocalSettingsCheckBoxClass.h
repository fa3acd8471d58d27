#pragma once
// A check box bound to the local settings under its object name. The binding starts before the
// window's Open handler, so a change made there is written; Change is raised for every change,
// the one made while loading included.
#include <QCheckBox>

#include "controls/ControlLifecycle.h"

class LocalSettingsCheckBoxClass : public QCheckBox, public OpenableControl {
  Q_OBJECT

 public:
  explicit LocalSettingsCheckBoxClass(QWidget* parent = nullptr);

  void UpdateDictionary();
  bool controlOpened() const { return Controlopened; }

 signals:
  void Change();
  void opened();

 protected:
  void openSequence() override;

 private:
  void Event_Action(bool checked);

  bool Controlopened = false;
};
