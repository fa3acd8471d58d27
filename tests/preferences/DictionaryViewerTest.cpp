// The dictionary list and the developer window, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>

#include "engine/tables/EngineTables.h"
#include "preferences/DeveloperViews.h"
#include "preferences/DictionaryViewer.h"
#include "preferences/DictioneryViewerWin.h"
#include "storage/desktop/BeepService.h"
#include "storage/settings/JobGlobals.h"
#include "tests/controls/SettingsFixture.h"

namespace {

ViewerDictionaryPtr dictionary(QList<ViewerEntry> entries) {
  auto d = std::make_shared<ViewerDictionary>();
  d->entries = std::move(entries);
  return d;
}

QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

struct OpenedViewer {
  OpenedViewer() {
    viewer.resize(400, 300);
    viewer.openControl();
  }
  QTreeWidgetItem* row(int i) { return viewer.topLevelItem(i); }
  DictionaryViewer viewer;
};

TEST(DictionaryViewerTest, EachKindOfValueHasItsTextCodeAndColour) {
  QObject object;
  struct Case {
    QVariant value;
    QString text;  // a pattern for the object's number
    const char* code;
    QColor colour;
  };
  const Case cases[] = {
      {QVariant(32), "32", "2", rgb(84, 127, 168)},
      {QVariant(-7), "-7", "2", rgb(84, 127, 168)},
      {QVariant(-2.5), "-2.5", "5", rgb(18, 112, 65)},
      {QVariant(3.0), "3.0", "5", rgb(18, 112, 65)},
      {QVariant(1.2345678), "1.23457", "5", rgb(18, 112, 65)},
      {QVariant(QColor(18, 112, 65)), "(18,112,65)", "16", rgb(18, 112, 65)},
      {QVariant(true), "True", "11", rgb(31, 31, 255)},
      {QVariant(false), "False", "11", rgb(31, 31, 255)},
      {QVariant(QStringLiteral("Geeza Pro")), "Geeza Pro", "8", rgb(151, 83, 254)},
      {QVariant(QDateTime(QDate(2026, 12, 15), QTime(4, 5, 6))), "2026-12-15 04:05:06", "7",
       rgb(18, 139, 0)},
      {QVariant(QByteArray("raw bytes")), "raw bytes", "0", rgb(160, 0, 0)},
      {QVariant::fromValue<QObject*>(&object), "#-?[0-9]+", "9", rgb(0, 0, 0)},
      {QVariant::fromValue<QObject*>(nullptr), "Null", "0", rgb(160, 0, 0)},
      {QVariant(), "-1", "-1", QColor()},
  };
  QList<ViewerEntry> entries;
  for (const Case& c : cases)
    entries.append({QVariant(QStringLiteral("DisplayFontSizeField")), c.value});
  OpenedViewer v;
  v.viewer.Populate(dictionary(entries));
  ASSERT_EQ(v.viewer.topLevelItemCount(), int(std::size(cases)));
  for (int i = 0; i < int(std::size(cases)); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.text.toStdString());
    QTreeWidgetItem* row = v.row(i);
    if (c.text.startsWith(QLatin1Char('#')))
      EXPECT_TRUE(QRegularExpression("^" + c.text + "$").match(row->text(1)).hasMatch())
          << row->text(1).toStdString();
    else
      EXPECT_EQ(row->text(1), c.text);
    EXPECT_EQ(row->text(3), c.code);
    EXPECT_EQ(row->text(4), "-1");
    EXPECT_EQ(row->foreground(1).color(), c.colour.isValid() ? c.colour : QBrush().color());
    // The key is a string, in the string colour.
    EXPECT_EQ(row->text(0), "DisplayFontSizeField");
    EXPECT_EQ(row->text(2), "8");
    EXPECT_EQ(row->foreground(0).color(), rgb(151, 83, 254));
  }
}

TEST(DictionaryViewerTest, AnEmptyOrMissingDictionaryListsNothingUnderTheFiveColumns) {
  OpenedViewer v;
  v.viewer.Populate(dictionary({{QVariant(1), QVariant(2)}}));
  v.viewer.Populate(ViewerDictionaryPtr());
  EXPECT_EQ(v.viewer.topLevelItemCount(), 0);
  EXPECT_EQ(v.viewer.columnCount(), 5);
  EXPECT_EQ(v.viewer.headerItem()->text(0), "Key");
  EXPECT_EQ(v.viewer.headerItem()->text(1), "Value");
  EXPECT_FALSE(v.viewer.isColumnHidden(0));
  EXPECT_FALSE(v.viewer.isColumnHidden(1));
  for (int column = 2; column < 5; ++column) EXPECT_TRUE(v.viewer.isColumnHidden(column));
}

TEST(DictionaryViewerTest, ANestedDictionaryIsListedEachTimeItsRowOpens) {
  const ViewerDictionaryPtr inner = dictionary({{QVariant(QStringLiteral("deep")), QVariant(1)}});
  const ViewerDictionaryPtr nested =
      dictionary({{QVariant(QStringLiteral("a")), QVariant(1)},
                  {QVariant(QStringLiteral("b")), QVariant(true)},
                  {QVariant(QStringLiteral("inner")), ViewerValue::dictionaryValue(inner)}});
  OpenedViewer v;
  v.viewer.Populate(
      dictionary({{QVariant(QStringLiteral("plain")), QVariant(5)},
                  {QVariant(QStringLiteral("folder")), ViewerValue::dictionaryValue(nested)}}));
  QTreeWidgetItem* folder = v.row(1);
  EXPECT_EQ(folder->text(1), "Dictionary");
  EXPECT_EQ(folder->text(3), "0");
  EXPECT_EQ(folder->text(4), "0");
  EXPECT_EQ(folder->foreground(1).color(), rgb(160, 0, 0));
  EXPECT_EQ(folder->childCount(), 0);
  EXPECT_FALSE(folder->isExpanded());

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    folder->setExpanded(true);
    ASSERT_EQ(folder->childCount(), 3);
    EXPECT_EQ(folder->child(0)->text(0), "a");
    EXPECT_EQ(folder->child(1)->text(1), "True");
    // Each opening meets the inner dictionary again and indexes it afresh.
    EXPECT_EQ(folder->child(2)->text(4), QString::number(1 + round));
    folder->setExpanded(false);
    EXPECT_EQ(folder->childCount(), 0);
  }

  // A second filling keeps counting from where the first stopped.
  v.viewer.Populate(
      dictionary({{QVariant(QStringLiteral("again")), ViewerValue::dictionaryValue(nested)}}));
  ASSERT_EQ(v.viewer.topLevelItemCount(), 1);
  EXPECT_EQ(v.row(0)->text(4), "3");

  // A folder whose index is unknown beeps and says so in a row of its own.
  int beeps = 0;
  Services::setBeeper([&] { ++beeps; });
  v.row(0)->setText(4, "99");
  v.row(0)->setExpanded(true);
  Services::setBeeper({});
  EXPECT_EQ(beeps, 1);
  ASSERT_EQ(v.row(0)->childCount(), 1);
  EXPECT_EQ(v.row(0)->child(0)->text(0), "Error");
  EXPECT_EQ(v.row(0)->child(0)->text(1), "Couldn't find nested dictionary");
}

TEST(DictioneryViewerWinTest, TheButtonsListTheLiveDictionaries) {
  ScopedSettings settings;
  settings.prefs().set("DisplayFontSizeField", SettingValue(int32_t{32}));
  settings.local().set("PreferecesTabPanel", SettingValue(int32_t{2}));
  const SettingsDictPtr savedDebug = JobGlobals::DebugDict;
  JobGlobals::DebugDict = makeSettingsDict();
  JobGlobals::DebugDict->set("probe", "x");
  KeyCodeSystemModule::CodeDict& input = KeyCodeSystemModule::InputKeyDict;
  const KeyCodeSystemModule::CodeDict savedInput = input;
  input = {{97, 1}, {113, 0}, {119, 2}};

  QPointer<DictioneryViewerWin> w = DictioneryViewerWin::instance();
  DictionaryViewer* list = w->ListBox1();
  w->PushButton19()->click();
  ASSERT_EQ(list->topLevelItemCount(), 1);
  EXPECT_EQ(list->topLevelItem(0)->text(1), "32");
  w->PushButton8()->click();
  EXPECT_EQ(list->topLevelItem(0)->text(0), "PreferecesTabPanel");

  // Integer keys and values in the integer colour, in the order of the key positions.
  w->PushButton13()->click();
  ASSERT_EQ(list->topLevelItemCount(), 3);
  const char* keys[] = {"113", "97", "119"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list->topLevelItem(i)->text(0), keys[i]);
    EXPECT_EQ(list->topLevelItem(i)->text(1), QString::number(i));
    EXPECT_EQ(list->topLevelItem(i)->foreground(0).color(), rgb(84, 127, 168));
    EXPECT_EQ(list->topLevelItem(i)->foreground(1).color(), rgb(84, 127, 168));
  }

  // Reset keeps the list as it was until the debug dictionary is listed again: empty.
  w->PushButton12()->click();
  EXPECT_EQ(list->topLevelItemCount(), 1);
  w->BevelButton1()->click();
  EXPECT_EQ(list->topLevelItemCount(), 1);
  w->PushButton12()->click();
  EXPECT_EQ(list->topLevelItemCount(), 0);
  EXPECT_EQ(JobGlobals::DebugDict->count(), 0);

  // The buttons keep their distance from the right edge; the list follows.
  w->show();
  w->resize(900, 700);
  EXPECT_EQ(w->PushButton19()->geometry(), QRect(694, 8, 180, 22));
  EXPECT_EQ(list->geometry(), QRect(0, 0, 666, 700));

  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w);
  input = savedInput;
  JobGlobals::DebugDict = savedDebug;
}

TEST(DictioneryViewerWinTest, TheDeveloperCommandShowsNothingAndChangesNothing) {
  ASSERT_FALSE(DeveloperViews::enabled());
  ScopedSettings settings;
  settings.prefs().set("WrapCheckBox", SettingValue(true));
  const SettingsDict before = settings.prefs();
  const SettingsDictPtr debug = JobGlobals::DebugDict;
  const int windowsBefore = QApplication::topLevelWidgets().size();

  EXPECT_TRUE(DeveloperViews::EditView());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(DictioneryViewerWin::isOpen());
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
  EXPECT_TRUE(settings.prefs() == before);
  EXPECT_EQ(JobGlobals::DebugDict, debug);
}

}  // namespace
