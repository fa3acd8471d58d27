#pragma once
// A developer's list of one dictionary: a row per entry with the key and the value as text,
// coloured by kind; a nested dictionary is a folder row whose entries are listed when it opens
// and dropped when it closes. Five columns: "Key", "Value" and three hidden ones with the key's
// and the value's type codes and, for a folder row, the index of its dictionary (else "-1"). The
// list only reads what it shows.
#include <QTreeWidget>
#include <vector>

#include "controls/ControlLifecycle.h"
#include "preferences/ViewerValue.h"

class DictionaryViewer : public QTreeWidget, public OpenableControl {
  Q_OBJECT

 public:
  enum Column { KeyColumn = 0, ValueColumn, KeyTypeColumn, ValueTypeColumn, RowTagColumn };

  explicit DictionaryViewer(QWidget* parent = nullptr);

  // Replaces the rows with the dictionary's entries; no dictionary lists nothing. The nested
  // dictionaries met so far stay known, so folder indexes keep counting up.
  void Populate(const ViewerDictionaryPtr& dictionary);
  void Populate(const SettingsDictPtr& dictionary);
  void Populate(const KeyCodeSystemModule::CodeDict& table);

  // The nested dictionaries met so far; a folder row's index points into it.
  const std::vector<ViewerDictionaryPtr>& rowDictionaries() const { return rowDictionaries_; }

 signals:
  void Open();

 protected:
  void openSequence() override;
  void resizeEvent(QResizeEvent* event) override;

  void ParseDictionary(const ViewerDictionary& dictionary, QTreeWidgetItem* under);

 private:
  void ExpandRow(QTreeWidgetItem* row);
  void CollapseRow(QTreeWidgetItem* row);
  void colourCell(QTreeWidgetItem* row, int column, int typeColumn);
  void fitColumns();

  std::vector<ViewerDictionaryPtr> rowDictionaries_;
};
