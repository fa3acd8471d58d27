// The preferences database: first run, the saves of the live settings, and loading them back.
#include <QDir>
#include <QFileInfo>

#include "core/Globals.h"
#include "storage/preferences/PreferencesDatabase.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"
#include "tests/storage/DatabaseFixture.h"
#include "tests/support/CraftedPages.h"

namespace {

using namespace PreferenceModule;

// DatabaseFixture supplies preferencesFile(), path(), temp_, the recorder and messages(). This
// subclass adds helpers that reload and inspect what was stored.
class PreferencesDatabaseTest : public DatabaseFixture {
 protected:
  // Reads the three stored dictionaries into fresh globals.
  void loadAll() {
    // Fresh dictionaries come first, so every key seen afterwards came from the file and not from
    // earlier in the test.
    JobGlobals::Preferences = makeSettingsDict();
    JobGlobals::LocalSettings = makeSettingsDict();
    JobGlobals::AdminSettings = makeSettingsDict();
    for (const char* table : {"LocalSettings", "AdminSettings", "GlobalPreferences"})
      ASSERT_TRUE(DictionaryModule::LoadDictionaryFromLocalDB(table)) << table;
  }
  // The raw DicData text of the table's first row, used to compare stored rows exactly before and
  // after a failed save.
  std::optional<QString> stored(const QString& table) {
    return DatabaseFiles::firstValue(preferencesFile(), table, "DicData");
  }
};

TEST_F(PreferencesDatabaseTest, FirstRunStoresTheDefaultsOfEachMode) {
  // One case per platform mode. The defaults checked below differ between modes only in input
  // method and text font.
  struct Case {
    bool mac;
    int inputMethod;
    const char* font;
  } cases[] = {{true, 0, "Geeza Pro"}, {false, 2, "Arial"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    QFile::remove(preferencesFile());
    Globals::TargetMacOSMode = c.mac;
    Globals::TargetWin_32Mode = !c.mac;
    JobGlobals::Preferences = makeSettingsDict();
    JobGlobals::LocalSettings = makeSettingsDict();
    JobGlobals::AdminSettings = makeSettingsDict();
    // makePreferences runs the first-run sequence against the file that was just removed.
    makePreferences();

    const QByteArray bytes = DatabaseFiles::bytes(preferencesFile());
    ASSERT_GE(bytes.size(), 16);
    // The first 16 bytes are not the standard SQLite header, so the file on disk is not a plain
    // SQLite database.
    EXPECT_NE(bytes.left(16), QByteArray("SQLite format 3\0", 16));
    // The tables come back sorted by name. RecentFiles is created but stays empty.
    EXPECT_EQ(DatabaseFiles::tables(preferencesFile()),
              QStringList({"AdminSettings", "GlobalPreferences", "LocalSettings", "RecentFiles"}));
    for (const char* table : {"LocalSettings", "AdminSettings", "GlobalPreferences"})
      EXPECT_EQ(DatabaseFiles::rowCount(preferencesFile(), table), 1) << table;
    EXPECT_EQ(DatabaseFiles::rowCount(preferencesFile(), "RecentFiles"), 0);

    loadAll();
    const SettingsDict& p = *JobGlobals::Preferences;
    // Four preference keys are stored. CheckUpdateweeklyCheck lives in LocalSettings, not in
    // Preferences.
    EXPECT_EQ(p.count(), 4);
    EXPECT_EQ(SettingConvert::toInt32(p.value("InputMethodPopupMenu")), c.inputMethod);
    EXPECT_TRUE(SettingConvert::toBool(p.value("WrapCheckBox")));
    EXPECT_EQ(SettingConvert::toInt32(p.value("DisplayFontSizeField")), 32);
    EXPECT_FALSE(p.hasKey("CheckUpdateweeklyCheck"));
    EXPECT_EQ(SettingConvert::toText(p.value("TextFontPopupMenu")), c.font);
    EXPECT_EQ(JobGlobals::LocalSettings->count(), 2);
    EXPECT_TRUE(SettingConvert::toBool(JobGlobals::LocalSettings->value("CheckUpdateweeklyCheck")));
    EXPECT_EQ(SettingConvert::toText(JobGlobals::LocalSettings->value("JobFolderNames")), "None");
    EXPECT_EQ(JobGlobals::AdminSettings->count(), 1);
    EXPECT_EQ(SettingConvert::toText(JobGlobals::AdminSettings->value("Mine")), "None");
    EXPECT_TRUE(messages().isEmpty());
  }
}

TEST_F(PreferencesDatabaseTest, TheTableListIsReadUpToItsLastColon) {
  // The list is split on ':' and only names followed by a colon count, so
  // "LocalSettings:AdminSettings" creates just LocalSettings. UnitSettings is never created, so
  // "UnitSettings:" yields no table.
  struct Case {
    const char* list;
    QStringList tables;
  } cases[] = {
      {"LocalSettings:UnitSettings:AdminSettings:", {"AdminSettings", "LocalSettings"}},
      {"LocalSettings:AdminSettings", {"LocalSettings"}},  // no final ":" loses the last name
      {"UnitSettings:", {}},
  };
  for (const Case& c : cases) {
    QFile::remove(preferencesFile());
    EXPECT_TRUE(CreateLocalPreferences(c.list));
    EXPECT_EQ(DatabaseFiles::tables(preferencesFile()), c.tables) << c.list;
  }
}

TEST_F(PreferencesDatabaseTest, AnInsertThatFailsMakesTheDefaultsFail) {
  ASSERT_TRUE(CreateLocalPreferences("LocalSettings:"));
  // Only LocalSettings exists, so the insert into GlobalPreferences fails with SQLite error 1, and
  // LocalSettings is left without a row.
  EXPECT_FALSE(SetLocalDefaults());
  EXPECT_EQ(messages(), QStringList({"Error 1 - no such table: GlobalPreferences(AddLD)"}));
  EXPECT_EQ(DatabaseFiles::rowCount(preferencesFile(), "LocalSettings"), 0);
}

TEST_F(PreferencesDatabaseTest, NoPreferencesFileCanBeMade) {
  // A plain file stands where the parent folder should be, so the database cannot be opened.
  DatabaseFiles::writeBytes(path("plain"), "a file, not a folder");
  DatabaseGlobal::LocalDatabaseFile = path("plain/QVPreferences.ispf");
  EXPECT_FALSE(CreateLocalPreferences(LocalPreferencesTableList));
  EXPECT_EQ(messages(), QStringList({"The Preferences couldn't be connected.(Local)"}));
  EXPECT_FALSE(SetLocalDefaults());
}

// Each save rewrites the one row of its table from the live dictionary, and loadAll reads that row
// back.
TEST_F(PreferencesDatabaseTest, SavesStoreTheLiveDictionaryInTheOneRow) {
  makePreferences();
  JobGlobals::LocalSettings->set("ExportDontShowCheck", SettingValue(true));
  JobGlobals::Preferences->set("DisplayFontSizeField", SettingValue(int32_t{40}));
  EXPECT_TRUE(SaveLocalSettings());
  EXPECT_TRUE(SaveGlobalPreferences());
  loadAll();
  EXPECT_TRUE(SettingConvert::toBool(JobGlobals::LocalSettings->value("ExportDontShowCheck")));
  EXPECT_EQ(SettingConvert::toInt32(JobGlobals::Preferences->value("DisplayFontSizeField")), 40);

  // A cleared box is a False Boolean, which is never stored.
  JobGlobals::LocalSettings->set("ExportDontShowCheck", SettingValue(false));
  // Saving after the key became false drops it and rewrites the same row, so the table still has
  // one row.
  EXPECT_TRUE(SaveLocalSettings());
  loadAll();
  EXPECT_FALSE(JobGlobals::LocalSettings->hasKey("ExportDontShowCheck"));
  EXPECT_EQ(DatabaseFiles::rowCount(preferencesFile(), "LocalSettings"), 1);
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PreferencesDatabaseTest, WhileSettingsAreNotSavedTheFileStaysByteIdentical) {
  makePreferences();
  const QByteArray before = DatabaseFiles::bytes(preferencesFile());
  // With DoNotSaveSettings set, both saves return false and leave the file untouched, even though
  // both dictionaries changed.
  Globals::DoNotSaveSettings = true;
  JobGlobals::Preferences->set("WrapCheckBox", SettingValue(false));
  JobGlobals::LocalSettings->set("JobFolderNames", "Changed");
  // Nothing written is never reported as saved.
  EXPECT_FALSE(SaveGlobalPreferences());
  EXPECT_FALSE(SaveLocalSettings());
  EXPECT_EQ(DatabaseFiles::bytes(preferencesFile()), before);
}

TEST_F(PreferencesDatabaseTest, AFailedConversionWritesNothing) {
  makePreferences();
  const auto globalRow = stored("GlobalPreferences");
  const auto localRow = stored("LocalSettings");
  ASSERT_TRUE(globalRow && localRow);
  // With the temporary folder gone the stored text cannot be made.
  DatabaseGlobal::TempFolder = temp_.path() + "/removed";
  // The dictionaries are cleared so that any write would show up as a changed row.
  JobGlobals::Preferences->clear();
  JobGlobals::LocalSettings->clear();
  EXPECT_FALSE(SaveGlobalPreferences());
  EXPECT_FALSE(SaveLocalSettings());
  // Restored so that the later reads and the fixture see its own folder again.
  DatabaseGlobal::TempFolder = temp_.path();
  // Both rows remain exactly as first stored.
  EXPECT_EQ(stored("GlobalPreferences"), globalRow);
  EXPECT_EQ(stored("LocalSettings"), localRow);
}

TEST_F(PreferencesDatabaseTest, ATableWithoutARowIsNotSavedInto) {
  // The tables are created without the defaults, so they have no row. The saves only update an
  // existing row, so both return false and both tables stay empty.
  ASSERT_TRUE(CreateLocalPreferences(LocalPreferencesTableList));
  EXPECT_FALSE(SaveGlobalPreferences());
  EXPECT_FALSE(SaveLocalSettings());
  EXPECT_EQ(DatabaseFiles::rowCount(preferencesFile(), "GlobalPreferences"), 0);
  EXPECT_EQ(DatabaseFiles::rowCount(preferencesFile(), "LocalSettings"), 0);
}

TEST_F(PreferencesDatabaseTest, ALoadReplacesTheWholeDictionary) {
  makePreferences();
  loadAll();
  // Pointer identity shows that a load builds a new dictionary and swaps it in, rather than
  // merging into the old one.
  const SettingsDictPtr first = JobGlobals::Preferences;
  first->set("Unsaved", "live edit");
  EXPECT_TRUE(DictionaryModule::LoadDictionaryFromLocalDB("GlobalPreferences"));
  EXPECT_NE(JobGlobals::Preferences, first);
  EXPECT_FALSE(JobGlobals::Preferences->hasKey("Unsaved"));
  EXPECT_EQ(JobGlobals::Preferences->count(), 4);

  // Stored empty, it loads as a new empty dictionary.
  JobGlobals::Preferences = makeSettingsDict();
  // An empty dictionary is stored so that the load below covers the empty stored case.
  ASSERT_TRUE(SaveGlobalPreferences());
  const SettingsDictPtr empty = JobGlobals::Preferences;
  EXPECT_TRUE(DictionaryModule::LoadDictionaryFromLocalDB("GlobalPreferences"));
  ASSERT_NE(JobGlobals::Preferences, nullptr);
  EXPECT_NE(JobGlobals::Preferences, empty);
  EXPECT_EQ(JobGlobals::Preferences->count(), 0);
}

TEST_F(PreferencesDatabaseTest, AFailedLoadKeepsTheDictionaryInPlace) {
  makePreferences();
  loadAll();
  // In each case the load must return false and leave both global pointers and the old
  // dictionary's contents untouched. The arrange step breaks one precondition, and the loop
  // restores TempFolder and LocalDatabaseFile before the next case.
  const SettingsDictPtr live = JobGlobals::Preferences;
  const SettingsDictPtr local = JobGlobals::LocalSettings;
  struct Case {
    const char* what;
    const char* table;
    void (*arrange)(DatabaseFixture&);
  } cases[] = {
      // A table of the file that fills no dictionary, and has no row to read.
      {"no row", "RecentFiles", [](DatabaseFixture&) {}},
      {"not a table of the program", "Bogus", [](DatabaseFixture&) {}},
      {"no temporary folder", "GlobalPreferences",
       [](DatabaseFixture&) { DatabaseGlobal::TempFolder = QDir::tempPath() + "/no/such/folder"; }},
      {"no connection", "GlobalPreferences",
       [](DatabaseFixture&) {
         // The parents of this path under the temporary folder do not exist, so no connection can
         // be made.
         DatabaseGlobal::LocalDatabaseFile = DatabaseGlobal::TempFolder + "/x/y";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange(*this);
    EXPECT_FALSE(DictionaryModule::LoadDictionaryFromLocalDB(c.table));
    EXPECT_EQ(JobGlobals::Preferences, live);
    EXPECT_EQ(JobGlobals::LocalSettings, local);
    EXPECT_EQ(live->count(), 4);
    DatabaseGlobal::TempFolder = temp_.path();
    DatabaseGlobal::LocalDatabaseFile = preferencesFile();
  }
  // Only the connection failure produces a message; the other three cases fail silently.
  EXPECT_EQ(messages(), QStringList({"Can not connect to Database(GetFLD)"}));
  // A failed load never asks the application to quit.
  EXPECT_FALSE(Globals::QuitRequired);
}

// A preferences file that goes bad during the run, cut inside its last page or with a table's root
// page its own child (a table the settings saves never touch): no save of the settings reports
// success, each says why once, and the file stays byte for byte as it was, with no journal; no
// reload reads the cut file.
TEST_F(PreferencesDatabaseTest, AFileThatGoesBadDuringTheRunIsNeverReportedSaved) {
  const QString cut = QStringLiteral("a file cut inside its last page");
  // Each pass rebuilds a good file and loads it. It then damages the file with the named
  // CraftedPages case, which is given LocalSettings and AdminSettings as table names.
  for (const QString& what : {cut, QStringLiteral("a table's root page that is its own child")}) {
    SCOPED_TRACE(qPrintable(what));
    QFile::remove(preferencesFile());
    makePreferences();
    loadAll();
    const auto cases = CraftedPages::cases();
    const auto c = std::find_if(cases.begin(), cases.end(),
                                [&](const CraftedPages::Case& row) { return row.what == what; });
    ASSERT_NE(c, cases.end());
    // craft returns an empty QString on success; any other text describes its failure.
    ASSERT_EQ(c->craft(preferencesFile(), "LocalSettings", "AdminSettings"), QString());
    const QByteArray before = DatabaseFiles::bytes(preferencesFile());
    // Setup messages are dropped, so the count below covers only the failed save.
    recorder_->recorded.clear();

    JobGlobals::Preferences->set("DisplayFontSizeField", SettingValue(int32_t{44}));
    EXPECT_FALSE(SaveGlobalPreferences());
    ASSERT_EQ(recorder_->recorded.size(), 1) << qPrintable(messages().join(" | "));
    // The cut file is refused with the shared refusal text, and a reload of it fails while the
    // live dictionary stays in place. The self-child root page gets a message that names the file
    // with native separators.
    if (what == cut) {
      EXPECT_EQ(messages(),
                QStringList{QString::fromLatin1(DatabaseGlobal::RefusedPreferencesMessage)});
      const SettingsDictPtr live = JobGlobals::Preferences;
      EXPECT_FALSE(DictionaryModule::LoadDictionaryFromLocalDB("GlobalPreferences"));
      EXPECT_EQ(JobGlobals::Preferences, live);
    } else {
      EXPECT_EQ(recorder_->recorded[0].message, QStringLiteral("The settings could not be saved"));
      EXPECT_EQ(recorder_->recorded[0].explanation,
                QStringLiteral("The preferences file \"%1\" is damaged; the settings apply to "
                               "this run only.")
                    .arg(QDir::toNativeSeparators(preferencesFile())));
    }
    EXPECT_EQ(DatabaseFiles::bytes(preferencesFile()), before);
    // No rollback journal is left beside the file.
    EXPECT_FALSE(QFileInfo::exists(preferencesFile() + "-journal"));
    EXPECT_FALSE(Globals::QuitRequired);
  }
}

}  // namespace
