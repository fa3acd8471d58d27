#pragma once
// Every database access of the program: the preferences database ("local") and the working copy
// of the open document ("item"), each with its database object, file and the record set of its
// last query; plus the folder globals that start-up fills in (empty means "no folder").
//
// How to use it:
//   DatabaseGlobal::GetfromItemDatabase("DocumentSettings");           // connects, selects
//   if (auto rs = DatabaseGlobal::ItemRecordSet; rs && rs->rowCount() > 0) {
//     QString text = rs->field("DocText");
//     rs->setField("DocText", newText);                                 // edit the first row
//     bool ok = rs->update() && DatabaseGlobal::ItemDatabase->commit();
//   }
//   DatabaseGlobal::CloseAllDatabases();                                // always, when done
//
//   DatabaseRecord record;
//   record.setColumn("DicData", storedText);
//   bool inserted = DatabaseGlobal::AddtoLocalDatabase("GlobalPreferences", record);
//   DatabaseGlobal::CloseAllDatabases();
//
// Connections are short: every query, insert and connection check closes what is open on that
// database (its record set included) and connects anew. A record set is none after a failed query
// or connection. Table and column names come only from the program's list (DatabaseTables.h);
// values are always bound. Failures show their messages through Globals::Messages; nothing here
// throws to its caller.
#include <QString>
#include <functional>

#include "storage/database/EncryptedDatabase.h"

namespace DatabaseGlobal {

// Folders.
extern QString TempFolder;
extern QString HelpFolder;
extern QString ArabicKalvoMasterSupportFolder;
extern QString ArabicKalvoSupportFolder;
extern QString ArabicKalvoMasterPreferecesFolder;
extern QString ArabicKalvoPreferecesFolder;
extern QString ResourcesFolder;
extern QString FontsPDFFolder;
extern QString IconFolder;
extern QString LocalDatabaseFolder;
extern QString ScriptsFolder;

// Files (paths; empty means none).
extern QString ItemDatabaseFile;          // the working copy in the temporary folder
extern QString ItemDatabaseFileoriginal;  // the user's document file; empty for a new document
extern QString LocalDatabaseFile;         // "QVPreferences.ispf" in LocalDatabaseFolder

// Set when start-up found the preferences file unreadable as a database and said so: the quit
// handling removes the file that DeletePrefsonQuitName names ("Local" = LocalDatabaseFile).
extern bool DeletePrefsonQuit;
extern QString DeletePrefsonQuitName;

// Database objects and the record sets of their last queries (none until made).
extern EncryptedDatabasePtr ItemDatabase;
extern EncryptedDatabasePtr LocalDatabase;
extern RecordSetPtr ItemRecordSet;
extern RecordSetPtr LocalRecordSet;

// The preferences file's name in LocalDatabaseFolder.
inline constexpr char LocalDatabaseFileName[] = "QVPreferences.ispf";

// A database object bound to file with the program's credentials, not connected; for reads that
// must not disturb the two databases above.
EncryptedDatabasePtr MakeDatabaseObject(const QString& file);

// The one message of a file refused because it is not one of the program's own (its schema, its
// pages, or a read that asks for more than the program's files hold; see UntrustedDatabase.h). It
// stands in for the connection and query messages.
inline constexpr char RefusedDocumentMessage[] =
    "This file is damaged or has been altered, or it is not an Arabic Kalvo document. It was not "
    "opened.";
inline constexpr char RefusedPreferencesMessage[] =
    "The preferences file is damaged or has been altered, or Arabic Kalvo did not make it. It was "
    "not read.";

// Makes a fresh database object for "ItemDatabase" or "LocalDatabase", bound to the current file
// with the program's credentials; any other name does nothing.
void SetDatabaseBasics(const QString& name);
// Makes file (empty: none) the item database, with a fresh database object.
void SetItemDatabaseFile(const QString& file);

// Close what is open and connect anew; true when connected. The item check never creates a file
// and shows "Error Code …" when the connect fails (RefusedDocumentMessage for a refused file); the
// local check creates a missing preferences file and shows nothing.
bool ItemDatabaseConnectionOK();
bool LocalDatabaseConnectionOK();

// SELECT every row of table (optionally only rows whose columns equal the bound values) into
// ItemRecordSet / LocalRecordSet. The connection stays open for edits; call CloseAllDatabases
// after. A failed statement shows its "(GetID)"/"(GetLD)" message and sets no run flags; a
// refused file shows only its refusal message.
void GetfromItemDatabase(const QString& table, const QList<QPair<QString, QString>>& equals = {});
void GetfromLocalDatabase(const QString& table, const QList<QPair<QString, QString>>& equals = {});

// Insert one row and commit; false (after the "(AddID)"/"(AddLD)" message where the database has
// an error to report) when nothing was inserted.
bool AddtoItemDatabase(const QString& table, const DatabaseRecord& record);
bool AddtoLocalDatabase(const QString& table, const DatabaseRecord& record);

// Commits and closes both databases (local first) and their record sets; the objects stay.
void CloseAllDatabases();

// Writes text as the stored dictionary (column DicData) of the first row of recordSet, the last
// query's on database (kept until the databases have closed), and commits; every database is
// closed after. Nothing is written when there is no row or writable (when given) refuses the
// database. beforeClose (when given) sees the database and whether the row was written while it
// is still open.
enum class DictionaryRow { None, NotWritten, Written };
DictionaryRow StoreDictionaryText(
    RecordSetPtr recordSet, const EncryptedDatabasePtr& database, const QString& text,
    const std::function<bool(EncryptedDatabase&)>& writable = {},
    const std::function<void(EncryptedDatabase&, bool)>& beforeClose = {});

// The end of the run, and a clean slate for tests: every object and file global released.
void ReleaseDatabaseGlobals();

// Whether a failed read's error code means the file itself cannot be read as a database (as
// opposed to a busy or locked database, a read-only file or a full disk), so that it is worth
// discarding.
bool ErrorMeansUnreadableFile(int sqliteErrorCode);

}  // namespace DatabaseGlobal
