#pragma once
// A pop-up menu bound to the preferences by the selected row's text (a font name, say), with the
// row's tag under Name + "RowTag" and its index under Name + "Listindex". Also written on close.
#include <QComboBox>

#include "controls/ControlLifecycle.h"

class PreferencesPopupNameMatchClass : public QComboBox, public OpenableControl {
  Q_OBJECT

 public:
  explicit PreferencesPopupNameMatchClass(QWidget* parent = nullptr);

  bool ControlOpened = false;

  // The window refills the rows (LoadMenus), then the stored row is selected again. Emptying
  // and refilling the rows writes nothing, so the stored choice survives the rebuild.
  void ReloadItems();
  void UpdateDictionary();

 signals:
  void Change();
  void LoadMenus();
  void opened();

 protected:
  void openSequence() override;
  void closeHook() override;

 private:
  void Event_Change(int index);
  void SetMenuItem();

  bool rebuilding_ = false;
};
