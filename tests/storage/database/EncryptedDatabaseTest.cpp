// The database layer against real SQLCipher files: connecting, key checks, failed reads and their
// flags, bound values and the program's list of table names.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "core/Errors.h"
#include "core/Globals.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/JournalLeftBehind.h"
#include "tests/storage/DatabaseFixture.h"

namespace {

using namespace DatabaseGlobal;

class EncryptedDatabaseTest : public DatabaseFixture {
 protected:
  // A failed connection or read decides nothing for the run: no quit, no settings given up, no
  // preferences marked for deletion.
  static void expectNoRunFlags() {
    EXPECT_FALSE(Globals::QuitRequired);
    EXPECT_FALSE(Globals::DoNotSaveSettings);
    EXPECT_FALSE(DeletePrefsonQuit);
  }
};

TEST_F(EncryptedDatabaseTest, LocalCheckCreatesAMissingFileEncrypted) {
  ASSERT_FALSE(QFileInfo::exists(preferencesFile()));
  EXPECT_TRUE(LocalDatabaseConnectionOK());
  CloseAllDatabases();
  const QByteArray bytes = DatabaseFiles::bytes(preferencesFile());
  ASSERT_GE(bytes.size(), 16);
  EXPECT_NE(bytes.left(16), QByteArray("SQLite format 3\0", 16));
  EXPECT_EQ(DatabaseFiles::tables(preferencesFile()), QStringList());
  // The key is the one of the build settings, and no other opens it.
  EXPECT_FALSE(DatabaseFiles::tables(preferencesFile(), "another key").has_value());
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EncryptedDatabaseTest, AFileThatDoesNotOpenWithOurKeyFailsAndStaysAsItWas) {
  struct Case {
    const char* what;
    void (*make)(const QString& file);
  } cases[] = {
      {"wrong key",
       [](const QString& f) { DatabaseFiles::makeDatabase(f, "not the program's key"); }},
      {"random bytes",
       [](const QString& f) {
         QByteArray noise(8192, '\0');
         QRandomGenerator rng(7);
         for (char& c : noise) c = char(rng.bounded(256));
         DatabaseFiles::writeBytes(f, noise);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString document = path(QString("%1.qvdf").arg(c.what));
    c.make(document);
    QFile::copy(document, preferencesFile());
    const QByteArray before = DatabaseFiles::bytes(document);
    recorder_->recorded.clear();

    SetItemDatabaseFile(document);
    GetfromItemDatabase("Preferences");
    EXPECT_EQ(ItemRecordSet, nullptr);
    EXPECT_EQ(messages(),
              QStringList({"Error Code 26\nError Message file is encrypted or is not a database",
                           "Can not connect to database (GetFID)"}));

    // The preferences check reports nothing itself; the query says it could not connect.
    recorder_->recorded.clear();
    GetfromLocalDatabase("GlobalPreferences");
    EXPECT_EQ(LocalRecordSet, nullptr);
    EXPECT_EQ(messages(), QStringList({"Can not connect to Database(GetFLD)"}));

    // A connection that fails sets no flags and marks nothing for deletion.
    expectNoRunFlags();
    CloseAllDatabases();
    EXPECT_EQ(DatabaseFiles::bytes(document), before);
    EXPECT_EQ(DatabaseFiles::bytes(preferencesFile()), before);
    QFile::remove(preferencesFile());
  }
}

// A failed read says so and leaves the run as it was: what it means is the caller's to decide (the
// start-up load for the preferences, the open for a document).
TEST_F(EncryptedDatabaseTest, ASelectOnAMissingTableReportsAndSetsNoRunFlags) {
  ASSERT_TRUE(LocalDatabaseConnectionOK());
  GetfromLocalDatabase("GlobalPreferences");
  EXPECT_EQ(LocalRecordSet, nullptr);
  EXPECT_EQ(messages(), QStringList({"Error 1 - no such table: GlobalPreferences(GetLD)"}));
  expectNoRunFlags();
  CloseAllDatabases();

  recorder_->recorded.clear();
  const QString document = path("empty.qvdf");
  DatabaseFiles::makeDatabase(document, DatabaseFiles::programKey());
  SetItemDatabaseFile(document);
  GetfromItemDatabase("DocumentSettings");
  EXPECT_EQ(ItemRecordSet, nullptr);
  EXPECT_EQ(messages(), QStringList({"Error 1 - no such table: DocumentSettings(GetID)"}));
  expectNoRunFlags();
  CloseAllDatabases();
}

TEST_F(EncryptedDatabaseTest, OnlyErrorsOfAnUnreadableFileMarkItForDeletion) {
  const struct {
    int code;
    bool unreadable;
  } cases[] = {
      {SQLITE_ERROR, true},          {SQLITE_CORRUPT, true},     {SQLITE_NOTADB, true},
      {SQLITE_FORMAT, true},         {SQLITE_BUSY, false},       {SQLITE_LOCKED, false},
      {SQLITE_BUSY_SNAPSHOT, false}, {SQLITE_IOERR_READ, false}, {SQLITE_FULL, false},
      {SQLITE_NOMEM, false},         {SQLITE_CANTOPEN, false},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorMeansUnreadableFile(c.code), c.unreadable) << c.code;

  // A preferences file that another connection holds locked is left alone.
  ASSERT_TRUE(LocalDatabaseConnectionOK());
  ASSERT_TRUE(LocalDatabase->execute("create table GlobalPreferences  (DicData Varchar )"));
  CloseAllDatabases();
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(preferencesFile()).constData(), &holder,
                            SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
  const QByteArray key = DatabaseFiles::programKey();
  sqlite3_key(holder, key.constData(), int(key.size()));
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; INSERT INTO GlobalPreferences VALUES ('x')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  GetfromLocalDatabase("GlobalPreferences");
  EXPECT_EQ(LocalRecordSet, nullptr);
  EXPECT_FALSE(DeletePrefsonQuit);
  CloseAllDatabases();
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
}

TEST_F(EncryptedDatabaseTest, AFileThatCannotBeWrittenIsNotConnectedAndNothingIsFlagged) {
  // Tests run as root, so permission bits do not stop a write: a file as parent folder does.
  DatabaseFiles::writeBytes(path("plain"), "not a folder");
  LocalDatabaseFile = path("plain/QVPreferences.ispf");
  EXPECT_FALSE(LocalDatabaseConnectionOK());
  EXPECT_TRUE(messages().isEmpty());
  GetfromLocalDatabase("GlobalPreferences");
  EXPECT_EQ(messages(), QStringList({"Can not connect to Database(GetFLD)"}));
  DatabaseRecord record;
  record.setColumn("DicData", "AAAAAA==");
  EXPECT_FALSE(AddtoLocalDatabase("GlobalPreferences", record));
  expectNoRunFlags();
}

TEST_F(EncryptedDatabaseTest, TheItemCheckNeverCreatesAFile) {
  const QString missing = path("gone.qvdf");
  SetItemDatabaseFile(missing);
  EXPECT_FALSE(ItemDatabaseConnectionOK());
  EXPECT_EQ(messages(), QStringList({"Error Code 14\nError Message unable to open database file"}));
  EXPECT_FALSE(QFileInfo::exists(missing));

  // With no file at all the check fails inside and the query cannot connect.
  recorder_->recorded.clear();
  SetItemDatabaseFile(QString());
  EXPECT_FALSE(ItemDatabaseConnectionOK());
  EXPECT_EQ(Globals::LastExceptionReport(), "Data Engine-011\nE-002 Error (Nil Object)");
  GetfromItemDatabase("Preferences");
  EXPECT_EQ(messages(), QStringList({"Can not connect to database (GetFID)"}));
}

TEST_F(EncryptedDatabaseTest, ValuesAreBoundAndRowsAreEditedInPlace) {
  const QString document = path("doc.qvdf");
  DatabaseFiles::makeDatabase(document, DatabaseFiles::programKey());
  SetItemDatabaseFile(document);
  const QString hostile = "x'); DROP TABLE Preferences; --\n\"é\"";
  DatabaseRecord record;
  record.setColumn("DicData", hostile);
  EXPECT_TRUE(AddtoItemDatabase("Preferences", record));
  CloseAllDatabases();
  EXPECT_EQ(DatabaseFiles::firstValue(document, "Preferences", "DicData"), hostile);

  GetfromItemDatabase("Preferences", {{"DicData", hostile}});
  ASSERT_NE(ItemRecordSet, nullptr);
  EXPECT_EQ(ItemRecordSet->rowCount(), 1);
  ItemRecordSet->setField("DicData", "second");
  EXPECT_TRUE(ItemRecordSet->update());
  EXPECT_TRUE(ItemDatabase->commit());
  CloseAllDatabases();
  EXPECT_EQ(DatabaseFiles::rowCount(document, "Preferences"), 1);
  EXPECT_EQ(DatabaseFiles::firstValue(document, "Preferences", "DicData"), "second");
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EncryptedDatabaseTest, AnUpdateOfARowThatIsGoneFails) {
  const QString document = path("doc.qvdf");
  DatabaseFiles::makeDatabase(document, DatabaseFiles::programKey());
  SetItemDatabaseFile(document);
  DatabaseRecord record;
  record.setColumn("DicData", "one");
  ASSERT_TRUE(AddtoItemDatabase("Preferences", record));
  GetfromItemDatabase("Preferences");
  ASSERT_NE(ItemRecordSet, nullptr);
  ASSERT_TRUE(DatabaseFiles::execute(document, "DELETE FROM Preferences"));
  ItemRecordSet->setField("DicData", "two");
  EXPECT_FALSE(ItemRecordSet->update());
  EXPECT_TRUE(ItemDatabase->hasError());
  CloseAllDatabases();
  EXPECT_EQ(DatabaseFiles::rowCount(document, "Preferences"), 0);
}

TEST_F(EncryptedDatabaseTest, ANewQueryClosesTheRecordSetBeforeIt) {
  const QString document = path("doc.qvdf");
  DatabaseFiles::makeDatabase(document, DatabaseFiles::programKey());
  SetItemDatabaseFile(document);
  DatabaseRecord record;
  record.setColumn("DicData", "one");
  ASSERT_TRUE(AddtoItemDatabase("Preferences", record));
  GetfromItemDatabase("Preferences");
  const RecordSetPtr first = ItemRecordSet;
  GetfromItemDatabase("Preferences");
  ASSERT_NE(ItemRecordSet, nullptr);
  EXPECT_EQ(ItemRecordSet->field("DicData"), "one");
  EXPECT_TRUE(first->isClosed());
  EXPECT_EQ(first->rowCount(), 0);
  EXPECT_THROW(first->field("DicData"), OutOfBoundsError);
  // A set whose connection was closed writes nothing.
  const RecordSetPtr second = ItemRecordSet;
  CloseAllDatabases();
  EXPECT_THROW(second->setField("DicData", "two"), OutOfBoundsError);
  EXPECT_EQ(DatabaseFiles::firstValue(document, "Preferences", "DicData"), "one");
}

TEST_F(EncryptedDatabaseTest, NamesOutsideTheProgramsListAreRefused) {
  ASSERT_TRUE(LocalDatabaseConnectionOK());
  GetfromLocalDatabase("sqlite_master");
  EXPECT_EQ(LocalRecordSet, nullptr);
  EXPECT_EQ(Globals::LastExceptionReport(), "Data Engine-008\nE-004 Error(No Key Found)");

  DatabaseRecord record;
  record.setColumn("DicData) VALUES ('x'); --", "y");
  EXPECT_FALSE(AddtoLocalDatabase("GlobalPreferences", record));
  EXPECT_EQ(Globals::LastExceptionReport(), "Data Engine-002\nE-004 Error(No Key Found)");
  EXPECT_FALSE(Globals::QuitRequired);
  EXPECT_FALSE(DeletePrefsonQuit);
  EXPECT_TRUE(messages().isEmpty());
  CloseAllDatabases();
}

TEST_F(EncryptedDatabaseTest, AFailedInsertReportsAndReturnsFalse) {
  ASSERT_TRUE(LocalDatabaseConnectionOK());
  DatabaseRecord record;
  record.setColumn("DicData", "AAAAAA==");
  EXPECT_FALSE(AddtoLocalDatabase("LocalSettings", record));
  EXPECT_EQ(messages(), QStringList({"Error 1 - no such table: LocalSettings(AddLD)"}));
  EXPECT_FALSE(Globals::QuitRequired);  // an insert never sets the flags
  CloseAllDatabases();
}

TEST_F(EncryptedDatabaseTest, ClosingBeforeAnyDatabaseExistsDoesNothing) {
  CloseAllDatabases();
  EXPECT_EQ(ItemDatabase, nullptr);
  EXPECT_EQ(LocalDatabase, nullptr);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_TRUE(Globals::CurrentExceptonNo.isEmpty());
}

// A write cut off halfway leaves the file with some new pages and a hot journal of the old ones
// beside it (here: both copied while the write is under way). Settling rolls the journal back into
// the file and removes it; a journal beside a file that does not open is left, as all that may
// put it back.
TEST_F(EncryptedDatabaseTest, AJournalLeftBesideAFileIsRolledBackIntoItAndRemoved) {
  const QString file = makeDocument();
  ASSERT_TRUE(DatabaseFiles::execute(file, "UPDATE DocumentSettings SET DocText = 'before'"));
  const QString cut = temp_.path() + "/Cut.isdd";
  sqlite3* db = nullptr;
  const QByteArray key = DatabaseFiles::programKey();
  ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
  sqlite3_key(db, key.constData(), int(key.size()));
  // A cache of a few pages writes the new pages into the file before the commit.
  const QByteArray write = "PRAGMA cache_size = 2; BEGIN; UPDATE DocumentSettings SET DocText = '" +
                           QByteArray(60000, 'n') + "';";
  ASSERT_EQ(sqlite3_exec(db, write.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_TRUE(QFile::copy(file, cut));
  ASSERT_TRUE(QFile::copy(file + "-journal", cut + "-journal"));
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  ASSERT_NE(DatabaseFiles::bytes(cut), DatabaseFiles::bytes(file));

  JournalLeftBehind::settle(cut);
  EXPECT_FALSE(QFileInfo::exists(cut + "-journal"));
  EXPECT_EQ(DatabaseFiles::firstValue(cut, "DocumentSettings", "DocText"), QString("before"));

  const QString foreign = temp_.path() + "/Foreign.isdd";
  DatabaseFiles::makeDatabase(foreign, "not the program's key");
  DatabaseFiles::writeBytes(foreign + "-journal", QByteArray(512, '\0'));
  JournalLeftBehind::settle(foreign);
  EXPECT_TRUE(QFileInfo::exists(foreign + "-journal"));
}

}  // namespace
