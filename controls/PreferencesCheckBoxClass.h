#pragma once
// A check box bound to the preferences under its object name. Action reaches the window for every
// change, the one made while loading included, except a change made through SetValueSilent.
#include <QCheckBox>

#include "controls/ControlLifecycle.h"

class PreferencesCheckBoxClass : public QCheckBox, public OpenableControl {
  Q_OBJECT

 public:
  explicit PreferencesCheckBoxClass(QWidget* parent = nullptr);

  // Changes the state without raising Action; the new state is written as usual. A call with
  // the state the box already has changes nothing, so the next real change still raises Action.
  void SetValueSilent(bool value);
  void UpdateDictionary();
  bool controlOpened() const { return Controlopened; }

 signals:
  void Action();
  void opened();

 protected:
  void openSequence() override;

 private:
  void Event_Action(bool checked);

  bool Controlopened = false;
  bool Silent = false;
};
