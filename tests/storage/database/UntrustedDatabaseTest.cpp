// Database files from outside: the schema the program's own files hold, crafted files refused at
// the connection with their one message, and the guards that stop what a schema check cannot see.
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "core/Globals.h"
#include "storage/database/EncryptedDatabase.h"
#include "storage/database/FirstPageCopy.h"
#include "storage/database/PageCipher.h"
#include "storage/database/SchemaPage.h"
#include "storage/database/UntrustedDatabase.h"
#include "storage/preferences/PreferenceStartup.h"
#include "storage/preferences/PreferencesDatabase.h"
#include "storage/settings/DatabaseGlobal.h"
#include "tests/storage/DatabaseFixture.h"
#include "tests/storage/DocumentFixture.h"
#include "tests/support/CraftedDatabase.h"
#include "tests/support/CraftedPages.h"

namespace {

using namespace DatabaseGlobal;

const QString kRefused = QString::fromLatin1(RefusedDocumentMessage);

// The schema rows of an encrypted file, read the way the connection reads them.
std::optional<QList<SchemaPage::Row>> schemaOf(const QString& file) {
  sqlite3* db = nullptr;
  const QByteArray key = CraftedDatabase::programKey();
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
          SQLITE_OK ||
      sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK) {
    sqlite3_close(db);
    return std::nullopt;
  }
  const FirstPageCopy::Result copy = FirstPageCopy::copy(db);
  sqlite3_close(db);
  if (copy.errorCode != SQLITE_OK) return std::nullopt;
  return SchemaPage::read(copy.start);
}

QStringList described(const QList<SchemaPage::Row>& rows) {
  QStringList out;
  for (const auto& row : rows) out << row.type + " " + row.name + " on " + row.tableName;
  return out;
}

class UntrustedDatabaseTest : public DatabaseFixture {
 protected:
  QString crafted(const QString& name, const QString& statements) {
    const QString file = path(name);
    const QString failure = CraftedDatabase::make(file, statements);
    EXPECT_TRUE(failure.isEmpty()) << qPrintable(failure);
    return file;
  }
  // Reads the document's settings through the program's query; the messages it showed.
  QStringList readDocument(const QString& file) {
    recorder_->recorded.clear();
    SetItemDatabaseFile(file);
    GetfromItemDatabase("DocumentSettings");
    CloseAllDatabases();
    return messages();
  }
};

TEST_F(UntrustedDatabaseTest, TheProgramsOwnFilesHoldOnlyTheirTablesAndPass) {
  makePreferences();
  const QString document = makeDocument();
  const struct {
    QString file;
    QStringList rows;
  } files[] = {
      {preferencesFile(),
       {"table LocalSettings on LocalSettings", "table AdminSettings on AdminSettings",
        "table GlobalPreferences on GlobalPreferences", "table RecentFiles on RecentFiles"}},
      {document,
       {"table Preferences on Preferences", "table DocumentSettings on DocumentSettings"}},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(qPrintable(f.file));
    const auto rows = schemaOf(f.file);
    ASSERT_TRUE(rows.has_value());
    // No index, automatic or declared, and nothing but the tables.
    EXPECT_EQ(described(*rows), f.rows);
    EXPECT_EQ(UntrustedDatabase::schemaRefusal(*rows, QFileInfo(f.file).size() / 1024).check,
              RefusalCheck::None);
  }
  EXPECT_EQ(readDocument(document), QStringList());
}

// Interior pages, rows that overflow and a freelist, as the engine writes them, pass the walk
// over every page that the check runs.
TEST_F(UntrustedDatabaseTest, ASoundFileOfManyPagesPassesTheCheck) {
  makePreferences();
  const QString file = preferencesFile();
  ASSERT_TRUE(DatabaseFiles::execute(
      file,
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
      "INSERT INTO RecentFiles (FileName, FilePath, ModifiedDate) "
      "SELECT 'f' || i, printf('%.*c', 20 + i * 7 % 2500, 'p'), '' FROM n"));
  ASSERT_TRUE(DatabaseFiles::execute(file, "DELETE FROM RecentFiles WHERE rowid % 3 = 0"));
  const auto image = PageCipher::decrypt(DatabaseFiles::bytes(file));
  ASSERT_TRUE(image.has_value());
  namespace Pages = CraftedDatabase::Pages;
  const qint64 root = Pages::rootPage(*image, "RecentFiles");
  ASSERT_GE(root, 2);
  EXPECT_EQ(quint8(image->at(Pages::start(root))), 0x05);  // an interior page
  EXPECT_GT(Pages::number(*image, 36), 100u);              // free pages

  const EncryptedDatabasePtr database = MakeDatabaseObject(file);
  ASSERT_TRUE(database->connect());
  EXPECT_TRUE(database->quickCheckPasses()) << qPrintable(database->errorMessage());
  EXPECT_EQ(database->refusal(), RefusalCheck::None);
}

TEST_F(UntrustedDatabaseTest, ASchemaThatIsNotTheProgramsIsRefusedWithItsOneMessage) {
  const QString columns =
      "DicData Varchar, DefaultItem Boolean, ThumbNail Binary, JobName Varchar, DocText Varchar, "
      "VersionInfo Integer, ProtectedItem Boolean, Password Varchar";
  const QString viewColumns =
      "rowid, DicData, DefaultItem, ThumbNail, JobName, DocText, VersionInfo, ProtectedItem, "
      "Password";
  const QString preferences = "CREATE TABLE Preferences (DicData Varchar);";
  using enum RefusalCheck;
  const struct {
    const char* what;
    QString statements;
    RefusalCheck refusedBy;
  } cases[] = {
      {"the program's own statements", CraftedDatabase::documentTables(), None},
      {"the same, spelt otherwise",
       "create table \"Preferences\"(DicData VARCHAR); CREATE TABLE DocumentSettings(DicData, "
       "DefaultItem, ThumbNail, JobName, DocText, VersionInfo, ProtectedItem, Password)",
       None},
      {"a view over an endless recursion",
       preferences + "CREATE VIEW DocumentSettings(" + viewColumns +
           ") AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
           "SELECT x, 'AAAAAA==', 0, 0, 'j', 't', 0, 0, '' FROM c WHERE x = 0",
       NotATable},
      {"a view that grows without bound",
       preferences + "CREATE VIEW DocumentSettings(" + viewColumns +
           ") AS WITH RECURSIVE c(x) AS (SELECT 1 UNION SELECT x + 1 FROM c) "
           "SELECT count(*), 'AAAAAA==', 0, 0, 'j', 't', 0, 0, '' FROM c",
       NotATable},
      {"a view of a text of 999,999,999 characters",
       preferences + "CREATE VIEW DocumentSettings(" + viewColumns +
           ") AS SELECT 1, 'AAAAAA==', 0, 0, 'j', printf('%.*c', 999999999, 'x'), 0, 0, ''",
       NotATable},
      {"a trigger",
       CraftedDatabase::documentTables() + "CREATE TRIGGER t AFTER UPDATE ON Preferences BEGIN "
                                           "DELETE FROM DocumentSettings; END;",
       NotATable},
      {"an index", CraftedDatabase::documentTables() + "CREATE INDEX i ON Preferences(DicData);",
       NotATable},
      {"a unique column and its automatic index",
       "CREATE TABLE Preferences (DicData Varchar UNIQUE); CREATE TABLE DocumentSettings (" +
           columns + ")",
       Declaration},
      {"a default",
       preferences + "CREATE TABLE DocumentSettings (" + columns +
           ", Extra Varchar DEFAULT (randomblob(10)))",
       Declaration},
      {"a column too many", preferences + "CREATE TABLE DocumentSettings (" + columns + ", Extra)",
       Declaration},
      {"a column missing", preferences + "CREATE TABLE DocumentSettings (DicData Varchar)",
       Declaration},
      {"a check", "CREATE TABLE Preferences (DicData Varchar CHECK (length(DicData) > 0));",
       Declaration},
      {"a table of another program", CraftedDatabase::documentTables() + "CREATE TABLE t (x);",
       ForeignTable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file = crafted(QStringLiteral("crafted.qvdf"), c.statements);
    const QByteArray before = DatabaseFiles::bytes(file);
    EXPECT_EQ(readDocument(file), c.refusedBy == None ? QStringList() : QStringList{kRefused});
    EXPECT_EQ(ItemDatabase->refusal(), c.refusedBy);
    // A refused file is not damaged: nothing stops the run or marks a file for deletion.
    EXPECT_FALSE(Globals::QuitRequired);
    EXPECT_FALSE(Globals::DoNotSaveSettings);
    EXPECT_FALSE(DeletePrefsonQuit);
    EXPECT_EQ(DatabaseFiles::bytes(file), before);
  }
}

TEST_F(UntrustedDatabaseTest, ACreateAsSelectSchemaRowIsRefusedBeforeSQLiteParsesIt) {
  // No statement makes this row: SQLite crashes on it at the first prepare of any statement.
  const QString file = crafted(QStringLiteral("ctas.qvdf"), CraftedDatabase::documentTables());
  ASSERT_EQ(CraftedDatabase::rewriteSchema(file, "DocumentSettings",
                                           "CREATE TABLE DocumentSettings AS SELECT 1"),
            QString());
  EXPECT_EQ(readDocument(file), QStringList{kRefused});
  recorder_->recorded.clear();
  LocalDatabaseFile = file;
  GetfromLocalDatabase("GlobalPreferences");
  EXPECT_EQ(messages(), QStringList{QString::fromLatin1(RefusedPreferencesMessage)});
  EXPECT_FALSE(DeletePrefsonQuit);
}

TEST_F(UntrustedDatabaseTest, AReadPastItsStepBudgetIsRefused) {
  // The program's own tables, with far more rows than it ever writes.
  const QString file = crafted(
      QStringLiteral("rows.qvdf"),
      CraftedDatabase::documentTables() +
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
          "INSERT INTO DocumentSettings (DicData) SELECT 'AAAAAA==' FROM n;");
  EXPECT_EQ(readDocument(file), QStringList{kRefused});
  EXPECT_FALSE(Globals::QuitRequired);
  // The same file still reads its small table.
  recorder_->recorded.clear();
  SetItemDatabaseFile(file);
  GetfromItemDatabase("Preferences");
  ASSERT_NE(ItemRecordSet, nullptr);
  EXPECT_EQ(ItemRecordSet->rowCount(), 1);
  EXPECT_TRUE(messages().isEmpty());
  CloseAllDatabases();
}

TEST_F(UntrustedDatabaseTest, AFirstPageThatClaimsBillionsOfPagesIsNotCopiedThroughThem) {
  // A header whose page count overflows a signed count: SQLite's own check lets it through and
  // its copy would run through four billion pages. Anyone with the shared key can encrypt such a
  // page; the copy reads a plain file the same way.
  const QString file = path("pages.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db, "CREATE TABLE Preferences (DicData Varchar)", nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  QByteArray bytes = DatabaseFiles::bytes(file);
  ASSERT_EQ(bytes.mid(24, 4), bytes.mid(92, 4));  // the count in the header is taken as valid
  bytes.replace(28, 4, QByteArray("\xff\xff\x5f\x70", 4));
  DatabaseFiles::writeBytes(file, bytes);

  ASSERT_EQ(
      sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
      SQLITE_OK);
  const FirstPageCopy::Result copy = FirstPageCopy::copy(db);
  sqlite3_close(db);
  EXPECT_EQ(copy.errorCode, SQLITE_CORRUPT);
  EXPECT_TRUE(copy.start.isEmpty());
}

TEST_F(UntrustedDatabaseTest, AGuardedConnectionStopsRunawayStatements) {
  makeDocument();
  ASSERT_TRUE(ItemDatabaseConnectionOK());
  const struct {
    const char* statement;
    const char* error;
  } cases[] = {
      {"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c",
       "too many terms in compound SELECT"},
      {"SELECT count(*) FROM sqlite_master a, sqlite_master b, sqlite_master c, sqlite_master d, "
       "sqlite_master e, sqlite_master f, sqlite_master g, sqlite_master h, sqlite_master i, "
       "sqlite_master j, sqlite_master k, sqlite_master l, sqlite_master m, sqlite_master n, "
       "sqlite_master o, sqlite_master p, sqlite_master q, sqlite_master r, sqlite_master s, "
       "sqlite_master t, sqlite_master u, sqlite_master v",
       "interrupted"},
      {"SELECT length(zeroblob(300000000))", "string or blob too big"},
      {"ATTACH DATABASE ':memory:' AS other", "too many attached databases - max 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    EXPECT_FALSE(ItemDatabase->execute(QString::fromLatin1(c.statement)));
    EXPECT_EQ(ItemDatabase->errorMessage(), QString::fromLatin1(c.error));
  }
  // The budget is a statement's own: the next statement runs in full.
  GetfromItemDatabase("DocumentSettings");
  ASSERT_NE(ItemRecordSet, nullptr);
  EXPECT_EQ(ItemRecordSet->rowCount(), 1);
  CloseAllDatabases();
}

class RefusedPreferencesTest : public HomeFixture {};

TEST_F(RefusedPreferencesTest, ACraftedPreferencesFileIsRefusedAtStartUpAndWrittenNothing) {
  ASSERT_TRUE(PreferenceModule::OpenPreferences());
  const QString preferences = LocalDatabaseFile;
  resetRun();
  ASSERT_EQ(CraftedDatabase::make(preferences,
                                  "CREATE TABLE LocalSettings (DicData Varchar);"
                                  "CREATE TABLE AdminSettings (DicData Varchar);"
                                  "CREATE VIEW GlobalPreferences(DicData) AS WITH RECURSIVE "
                                  "c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                  "SELECT 'AAAAAA==' FROM c WHERE x = 0;"),
            QString());
  const QByteArray before = bytesOf(preferences);

  // One message; the run goes on with the default settings, and the file is neither written
  // over nor discarded.
  EXPECT_TRUE(PreferenceModule::OpenPreferences());
  EXPECT_EQ(messages->texts(), QStringList{QString::fromLatin1(RefusedPreferencesMessage)});
  EXPECT_TRUE(shell->quitRequests.isEmpty());
  EXPECT_TRUE(Globals::DoNotSaveSettings);
  EXPECT_FALSE(DeletePrefsonQuit);
  EXPECT_EQ(bytesOf(preferences), before);
}

}  // namespace

namespace {

// Files crafted below SQL: a header that changes the pages under the cipher, or tables placed in
// pages that are not their own. Each class is refused with its one message before any page is
// read at the size the header claims, through the document open and the preferences start-up.
class CraftedPagesTest : public DocumentFixture {};

TEST_F(CraftedPagesTest, EachClassOfCraftedDocumentIsRefusedByTheOpenAndTheOpenDocumentStays) {
  const QString kept = newSavedDocument("Kept.qvdf", QStringLiteral("نص محفوظ"));
  const QString source = newSavedDocument("Source.qvdf", QStringLiteral("نص"));
  ASSERT_TRUE(DocumentModule::OpenJob(kept));
  for (const CraftedPages::Case& c : CraftedPages::cases()) {
    SCOPED_TRACE(qPrintable(c.what));
    const QString file = document("Crafted.qvdf");
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(source, file));
    ASSERT_EQ(c.craft(file, "Preferences", "DocumentSettings"), QString());
    const QByteArray before = bytesOf(file);
    const QString workingCopy = DatabaseGlobal::ItemDatabaseFile;
    messages->recorded.clear();
    EncryptedDatabase::forgetLastRefusal();

    EXPECT_FALSE(DocumentModule::OpenJob(file));
    EXPECT_EQ(messages->texts(), QStringList{kRefused});
    EXPECT_EQ(EncryptedDatabase::lastRefusal(), c.check);
    EXPECT_EQ(view->Text(), QStringLiteral("نص محفوظ"));
    EXPECT_EQ(DatabaseGlobal::ItemDatabaseFileoriginal, kept);
    EXPECT_EQ(DatabaseGlobal::ItemDatabaseFile, workingCopy);
    EXPECT_EQ(bytesOf(file), before);
    EXPECT_FALSE(Globals::QuitRequired);
  }
}

TEST_F(CraftedPagesTest, EachClassOfCraftedPreferencesFileIsRefusedAtStartUpAndKept) {
  const QString preferences = DatabaseGlobal::LocalDatabaseFile;
  const QString pristine = home.filePath("pristine.ispf");
  ASSERT_TRUE(QFile::copy(preferences, pristine));
  for (const CraftedPages::Case& c : CraftedPages::cases()) {
    SCOPED_TRACE(qPrintable(c.what));
    resetRun();
    QFile::remove(preferences);
    ASSERT_TRUE(QFile::copy(pristine, preferences));
    ASSERT_EQ(c.craft(preferences, "LocalSettings", "AdminSettings"), QString());
    const QByteArray before = bytesOf(preferences);
    messages->recorded.clear();
    shell->quitRequests.clear();
    EncryptedDatabase::forgetLastRefusal();

    // The run goes on with the default settings; the file is neither written nor discarded, and
    // the saves of the settings leave it alone too.
    EXPECT_TRUE(PreferenceModule::OpenPreferences());
    EXPECT_EQ(messages->texts(), QStringList{QString::fromLatin1(RefusedPreferencesMessage)});
    EXPECT_EQ(EncryptedDatabase::lastRefusal(), c.check);
    EXPECT_TRUE(shell->quitRequests.isEmpty());
    EXPECT_FALSE(DeletePrefsonQuit);
    EXPECT_FALSE(PreferenceModule::SaveGlobalPreferences());
    EXPECT_FALSE(PreferenceModule::SaveLocalSettings());
    EXPECT_EQ(bytesOf(preferences), before);
  }
}

}  // namespace

namespace {

// A rollback journal beside the preferences file that claims pages of 512 bytes: SQLite would
// roll it back at the first read, at that page size under the cipher's. Its page records are
// never read; start-up says the file cannot be read, runs on, and both files stay as they were.
TEST_F(RefusedPreferencesTest, AHotJournalOfAnotherPageSizeIsNotRolledBack) {
  ASSERT_TRUE(PreferenceModule::OpenPreferences());
  const QString preferences = LocalDatabaseFile;
  resetRun();
  constexpr int kSector = 512, kPage = 512;
  QByteArray journal("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
  for (quint32 field : {1u, 0u, 4u, quint32(kSector), quint32(kPage)}) {  // records, checksum
    char bytes[4];                                                        // seed, pages, sector,
    qToBigEndian(field, bytes);                                           // page size
    journal.append(bytes, 4);
  }
  journal.resize(kSector, '\0');
  journal.append(QByteArray("\0\0\0\x02", 4));  // the record of page 2, all zeros, checksum 0
  journal.append(QByteArray(kPage + 4, '\0'));
  const QString hot = preferences + "-journal";
  DatabaseFiles::writeBytes(hot, journal);
  const QByteArray before = bytesOf(preferences);

  EXPECT_TRUE(PreferenceModule::OpenPreferences());
  EXPECT_EQ(messages->recorded.size(), 1) << qPrintable(messages->texts().join(" | "));
  EXPECT_TRUE(shell->quitRequests.isEmpty());
  EXPECT_FALSE(DeletePrefsonQuit);
  EXPECT_EQ(bytesOf(preferences), before);
  EXPECT_EQ(bytesOf(hot), journal);
}

}  // namespace
