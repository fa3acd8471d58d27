#pragma once
// The export-format menu: each row names a target application and font kind and carries its
// export code as the row's tag. The choice is kept in the preferences under the object name (the
// row text), Name + "RowTag" (the code) and Name + "Listindex" (the index); closing writes the
// index under Name + "ListIndex" as well.
#include <QComboBox>

#include "controls/ControlLifecycle.h"

class PreferencesExportMenuClass : public QComboBox, public OpenableControl {
  Q_OBJECT

 public:
  static constexpr int32_t SeparatorTag = -999;
  static constexpr int32_t NoRowTag = -1000;

  // Separators as blank " " rows instead of the menu's own separators (the Windows build's form).
  static bool BlankRowSeparators;

  explicit PreferencesExportMenuClass(QWidget* parent = nullptr);

  bool ControlOpened = false;

  // The export code of the selected row; -1000 when none is selected, -999 on a separator.
  int32_t getRowTag() const;
  // Empties the menu and adds the rows of the current platform mode with their codes.
  void LoadMenus();
  void AddSeparatorTW();
  // Selects the row of the stored choice again; a row change is written like a user's choice.
  void Update();
  // Rebuilds the rows without writing, then selects the stored row again.
  void ReloadItems();
  void UpdateDictionary();
  // The list index under the key the menu writes as it closes ("ListIndex", one letter in
  // another case than UpdateDictionary's).
  void UpdateClosingIndex();

 signals:
  void Change();
  void opened();

 protected:
  void openSequence() override;
  void closeHook() override;

 private:
  void Event_Change(int index);
  void SetMenuItem();
  void addRow(const QString& text, int32_t tag);

  bool rebuilding_ = false;
};
