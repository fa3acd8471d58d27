// A document's database: a new document's tables and rows, its settings saved and loaded, and no
// readable text in its file.
#include <QFileInfo>

#include "core/Globals.h"
#include "storage/desktop/BeepService.h"
#include "storage/documents/DocumentDatabase.h"
#include "storage/preferences/PreferencesDatabase.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"
#include "tests/storage/DatabaseFixture.h"

namespace {

using namespace PreferenceModule;

class DocumentDatabaseTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    makePreferences();
  }
};

TEST_F(DocumentDatabaseTest, ANewDocumentHoldsItsTwoRowsAndTheStoredDefaults) {
  // Live changes that were never saved as defaults do not reach a new document.
  JobGlobals::Preferences->set("DisplayFontSizeField", SettingValue(int32_t{72}));
  const QString document = makeDocument();

  EXPECT_EQ(DatabaseFiles::tables(document), QStringList({"DocumentSettings", "Preferences"}));
  EXPECT_EQ(DatabaseFiles::rowCount(document, "DocumentSettings"), 1);
  EXPECT_EQ(DatabaseFiles::rowCount(document, "Preferences"), 1);
  // Equal as settings: a reloaded Int32 is stored again as a Double of the same value.
  const auto documentRow = DatabaseFiles::firstValue(document, "Preferences", "DicData");
  const auto defaultsRow =
      DatabaseFiles::firstValue(preferencesFile(), "GlobalPreferences", "DicData");
  ASSERT_TRUE(documentRow && defaultsRow);
  const SettingsDictPtr documentSettings = JobGlobals::ConvertStringtoDictionery(*documentRow);
  EXPECT_EQ(documentSettings->count(), 4);
  EXPECT_EQ(*documentSettings, *JobGlobals::ConvertStringtoDictionery(*defaultsRow));
  EXPECT_EQ(DatabaseFiles::firstValue(document, "DocumentSettings", "JobName"),
            "Untitled Arabic Text*");
  EXPECT_EQ(DatabaseFiles::firstValue(document, "DocumentSettings", "DocText"), std::nullopt);
  // Its settings dictionary holds only a False Boolean, which is not stored.
  const auto dicData = DatabaseFiles::firstValue(document, "DocumentSettings", "DicData");
  ASSERT_TRUE(dicData);
  EXPECT_EQ(JobGlobals::ConvertStringtoDictionery(*dicData)->count(), 0);
  EXPECT_EQ(SettingConvert::toInt32(JobGlobals::Preferences->value("DisplayFontSizeField")), 32);

  // Once the defaults have been saved from loaded settings, the two rows are the same text.
  ASSERT_TRUE(PreferenceModule::SaveGlobalPreferences());
  JobGlobals::Preferences->set("DisplayFontSizeField", SettingValue(int32_t{72}));
  const QString second = makeDocument("Arabic7777777.isdd");
  EXPECT_EQ(DatabaseFiles::firstValue(second, "Preferences", "DicData"),
            DatabaseFiles::firstValue(preferencesFile(), "GlobalPreferences", "DicData"));
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(DocumentDatabaseTest, AnExistingFileIsNotReusedUnlessAsked) {
  const QString document = makeDocument();
  const QByteArray before = DatabaseFiles::bytes(document);
  EXPECT_FALSE(CreateItemDatabaseFile(DocumentTableList, false));
  EXPECT_EQ(DatabaseFiles::bytes(document), before);
  EXPECT_TRUE(messages().isEmpty());

  // Reusing it runs the statements again; the tables that exist stay as they are.
  EXPECT_TRUE(CreateItemDatabaseFile(DocumentTableList, true));
  EXPECT_EQ(DatabaseFiles::rowCount(document, "DocumentSettings"), 1);
}

TEST_F(DocumentDatabaseTest, ADocumentThatCannotBeMadeSaysSo) {
  int beeps = 0;
  Services::setBeeper([&] { ++beeps; });
  DatabaseGlobal::SetItemDatabaseFile(QString());
  EXPECT_FALSE(CreateItemDatabaseFile(DocumentTableList, false));
  EXPECT_EQ(messages(), QStringList({"Unknown error"}));

  recorder_->recorded.clear();
  DatabaseFiles::writeBytes(path("plain"), "a file, not a folder");
  DatabaseGlobal::SetItemDatabaseFile(path("plain/Arabic1234567.isdd"));
  EXPECT_FALSE(CreateItemDatabaseFile(DocumentTableList, false));
  EXPECT_EQ(messages(), QStringList({"The Database couldn't be opened. (Item Database)"}));
  EXPECT_EQ(beeps, 1);
  Services::setBeeper({});
}

TEST_F(DocumentDatabaseTest, RowsThatCannotBeInsertedMakeTheNewDocumentFail) {
  const QString document = temp_.path() + "/Arabic7654321.isdd";
  DatabaseGlobal::SetItemDatabaseFile(document);
  ASSERT_TRUE(CreateItemDatabaseFile(":JobInfo", false));  // a database with no tables
  EXPECT_FALSE(SetDocumentDicDefaults());
  EXPECT_FALSE(SetJobPreferences());
  EXPECT_EQ(messages(), QStringList({"Error 1 - no such table: DocumentSettings(AddID)",
                                     "Error 1 - no such table: Preferences(AddID)"}));
}

TEST_F(DocumentDatabaseTest, SavedSettingsComeBackWhenTheDocumentIsOpened) {
  const QString document = makeDocument();
  JobGlobals::Preferences->set("WrapPosition", SettingValue(int32_t{300}));
  EXPECT_TRUE(SaveItemPreferences());
  EXPECT_EQ(DatabaseFiles::rowCount(document, "Preferences"), 1);

  JobGlobals::Preferences = makeSettingsDict();
  EXPECT_TRUE(DictionaryModule::LoadDictionaryFromItemDB("Preferences"));
  EXPECT_EQ(SettingConvert::toInt32(JobGlobals::Preferences->value("WrapPosition")), 300);

  // A table that fills no dictionary is read and changes nothing.
  const SettingsDictPtr live = JobGlobals::Preferences;
  EXPECT_TRUE(DictionaryModule::LoadDictionaryFromItemDB("DocumentSettings"));
  EXPECT_EQ(JobGlobals::Preferences, live);
}

TEST_F(DocumentDatabaseTest, ASaveThatCannotRunLeavesTheDocumentAsItWas) {
  const QString document = makeDocument();
  const auto row = DatabaseFiles::firstValue(document, "Preferences", "DicData");
  JobGlobals::Preferences->set("WrapPosition", SettingValue(int32_t{300}));

  // A preferences file the run does not write is no reason to leave a document's settings out.
  Globals::DoNotSaveSettings = true;
  EXPECT_TRUE(SaveItemPreferences());
  const auto written = DatabaseFiles::firstValue(document, "Preferences", "DicData");
  ASSERT_TRUE(written);
  EXPECT_EQ(SettingConvert::toInt32(
                JobGlobals::ConvertStringtoDictionery(*written)->value("WrapPosition")),
            300);
  Globals::DoNotSaveSettings = false;
  JobGlobals::Preferences->set("WrapPosition", SettingValue(int32_t{400}));

  DatabaseGlobal::TempFolder = temp_.path() + "/removed";
  EXPECT_FALSE(SaveItemPreferences());
  DatabaseGlobal::TempFolder = temp_.path();
  EXPECT_EQ(DatabaseFiles::firstValue(document, "Preferences", "DicData"), written);
  EXPECT_NE(written, row);

  // A Preferences table without its row is not filled in.
  const QString bare = temp_.path() + "/Arabic1111111.isdd";
  DatabaseGlobal::SetItemDatabaseFile(bare);
  ASSERT_TRUE(CreateItemDatabaseFile(DocumentTableList, false));
  EXPECT_FALSE(SaveItemPreferences());
  EXPECT_EQ(DatabaseFiles::rowCount(bare, "Preferences"), 0);
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(DocumentDatabaseTest, TheTextOfASavedDocumentIsNotInItsBytes) {
  const QString document = makeDocument();
  const QString text =
      QString::fromUtf8("بسم الله الرحمن الرحيم — نص عربي مميز للاختبار ٤٢").repeated(20);
  DatabaseGlobal::GetfromItemDatabase("DocumentSettings");
  ASSERT_NE(DatabaseGlobal::ItemRecordSet, nullptr);
  DatabaseGlobal::ItemRecordSet->setField("DocText", text);
  ASSERT_TRUE(DatabaseGlobal::ItemRecordSet->update());
  ASSERT_TRUE(DatabaseGlobal::ItemDatabase->commit());
  DatabaseGlobal::CloseAllDatabases();

  // One closed file is the whole document: no journal beside it.
  EXPECT_FALSE(QFileInfo::exists(document + "-journal"));
  EXPECT_FALSE(QFileInfo::exists(document + "-wal"));
  const QByteArray bytes = DatabaseFiles::bytes(document);
  const QString probe = QString::fromUtf8("نص عربي مميز");
  EXPECT_FALSE(bytes.contains(probe.toUtf8()));
  EXPECT_FALSE(
      bytes.contains(QByteArray(reinterpret_cast<const char*>(probe.utf16()), probe.size() * 2)));
  EXPECT_EQ(DatabaseFiles::firstValue(document, "DocumentSettings", "DocText"), text);
}

}  // namespace
