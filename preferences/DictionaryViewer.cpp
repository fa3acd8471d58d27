#include "preferences/DictionaryViewer.h"

#include <QHeaderView>
#include <QResizeEvent>

#include "storage/desktop/BeepService.h"

DictionaryViewer::DictionaryViewer(QWidget* parent) : QTreeWidget(parent) {
  connect(this, &QTreeWidget::itemExpanded, this, &DictionaryViewer::ExpandRow);
  connect(this, &QTreeWidget::itemCollapsed, this, &DictionaryViewer::CollapseRow);
}

void DictionaryViewer::openSequence() {
  emit Open();
  setColumnCount(5);
  setRootIsDecorated(true);
  setHeaderLabels(
      {QStringLiteral("Key"), QStringLiteral("Value"), QStringLiteral("Internal Use - Key Type"),
       QStringLiteral("Internal Use - Value Type"), QStringLiteral("Internal Use - RowTag")});
  header()->setStretchLastSection(false);
  for (int column = KeyTypeColumn; column <= RowTagColumn; ++column) setColumnHidden(column, true);
  fitColumns();
}

// "73%,*": the key column takes 73 % of the width, the value column the rest.
void DictionaryViewer::fitColumns() {
  const int width = viewport()->width();
  const int keyWidth = width * 73 / 100;
  setColumnWidth(KeyColumn, keyWidth);
  setColumnWidth(ValueColumn, std::max(0, width - keyWidth));
}

void DictionaryViewer::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  if (isOpened()) fitColumns();
}

void DictionaryViewer::Populate(const ViewerDictionaryPtr& dictionary) {
  clear();
  if (dictionary) ParseDictionary(*dictionary, nullptr);
}

void DictionaryViewer::Populate(const SettingsDictPtr& dictionary) {
  Populate(ViewerValue::fromSettings(dictionary));
}

void DictionaryViewer::Populate(const KeyCodeSystemModule::CodeDict& table) {
  Populate(ViewerValue::fromCodes(table));
}

void DictionaryViewer::ParseDictionary(const ViewerDictionary& dictionary, QTreeWidgetItem* under) {
  for (const ViewerEntry& entry : dictionary.entries) {
    auto* row = under ? new QTreeWidgetItem(under) : new QTreeWidgetItem(this);
    row->setText(KeyColumn, ViewerValue::getVariantValue(entry.key));
    if (ViewerDictionaryPtr nested = ViewerValue::dictionaryOf(entry.value)) {
      rowDictionaries_.push_back(nested);
      row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
      row->setText(ValueTypeColumn, QStringLiteral("0"));
      row->setText(RowTagColumn, QString::number(rowDictionaries_.size() - 1));
    } else {
      const bool bytes = ViewerValue::isBytes(entry.value);
      row->setText(ValueTypeColumn,
                   bytes ? QStringLiteral("0") : ViewerValue::getVariantType(entry.value));
      row->setText(RowTagColumn, QStringLiteral("-1"));
    }
    row->setText(ValueColumn, ViewerValue::getVariantValue(entry.value));
    row->setText(KeyTypeColumn, ViewerValue::getVariantType(entry.key));
    colourCell(row, KeyColumn, KeyTypeColumn);
    colourCell(row, ValueColumn, ValueTypeColumn);
  }
}

void DictionaryViewer::colourCell(QTreeWidgetItem* row, int column, int typeColumn) {
  if (auto colour = ViewerValue::textColour(row->text(typeColumn).toInt(), row->text(column)))
    row->setForeground(column, *colour);
}

void DictionaryViewer::ExpandRow(QTreeWidgetItem* row) {
  if (!row || row->childCount() > 0) return;
  bool readable = false;
  const qsizetype index = row->text(RowTagColumn).toLongLong(&readable);
  if (!readable || index < 0 || index >= qsizetype(rowDictionaries_.size())) {
    Services::beep();
    auto* error = new QTreeWidgetItem(row);
    error->setText(KeyColumn, QStringLiteral("Error"));
    error->setText(ValueColumn, QStringLiteral("Couldn't find nested dictionary"));
    error->setText(KeyTypeColumn, QStringLiteral("8"));
    error->setText(ValueTypeColumn, QStringLiteral("0"));
    colourCell(error, KeyColumn, KeyTypeColumn);
    colourCell(error, ValueColumn, ValueTypeColumn);
    return;
  }
  // Hold the dictionary: parsing may append to the list that owns the pointer.
  const ViewerDictionaryPtr nested = rowDictionaries_[index];
  ParseDictionary(*nested, row);
}

// Closing a folder drops its rows; opening it again lists the entries afresh.
void DictionaryViewer::CollapseRow(QTreeWidgetItem* row) {
  if (!row) return;
  const QList<QTreeWidgetItem*> children = row->takeChildren();
  qDeleteAll(children);
}
