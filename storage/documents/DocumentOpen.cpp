// New, open and forget: the document routines that lead to a document in the main window.
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "core/Errors.h"
#include "core/Globals.h"
#include "core/RandomNames.h"
#include "storage/database/FailureCause.h"
#include "storage/database/FileReplace.h"
#include "storage/desktop/ShellService.h"
#include "storage/documents/DocumentDatabase.h"
#include "storage/documents/DocumentModule.h"
#include "storage/settings/DatabaseFileRead.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"

namespace DocumentModule {

int NewDocumentSettleMs = 167;

namespace {

DocumentView& mainWindow() { return Errors::requireObject(view(), "main window"); }

// Lets timers and repaints run, but no user input, while the window is hidden.
void settle(int ms) {
  if (ms <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

int32_t preferenceNumber(const char* key) {
  return SettingConvert::toInt32(
      DictionaryModule::GetvaluefromPreferences(QString::fromLatin1(key)));
}

}  // namespace

void CreateEmptyDocument() {
  try {
    DocumentView& window = mainWindow();
    window.Hide();
    DictionaryModule::LoadDictionaryFromLocalDB(QStringLiteral("GlobalPreferences"));
    settle(NewDocumentSettleMs);
    // A quit that was given up must not let the new document close unasked.
    SafeForQuit = false;
    if (CreateNewDocumentFile()) {
      TemporaryDocument = true;
      SetMainWindowTitle();
      JobOpened = true;
    } else {
      JobOpened = false;
      Globals::Messages(QStringLiteral("Unknown Document Error"));
    }
    window.UpdateDisplay(QString());
    window.Show();
    MarkDocumentUnchanged();
    Services::shell().closeProgressNotice();
  } catch (...) {
    Globals::ReportCaught("ArabicKalvo Engine-011");
  }
}

bool CreateNewDocumentFile() {
  try {
    if (DatabaseGlobal::TempFolder.isEmpty()) throw NilObjectError("temporary folder");
    const QString workingCopy = RandomNames::freshPath(DatabaseGlobal::TempFolder, [] {
      return Globals::GetRandomString(QStringLiteral("Arabic"), QStringLiteral(".isdd"));
    });
    if (workingCopy.isEmpty()) throw IOError("no free working copy name");
    DatabaseGlobal::SetItemDatabaseFile(workingCopy);
    PreferenceProperties::DisplayJobName = QStringLiteral("Untitled Arabic Text*");
    QString tables;
    tables += QStringLiteral(":") + QStringLiteral("Preferences");
    tables += QStringLiteral(":") + QStringLiteral("JobInfo");
    tables += QStringLiteral(":") + QStringLiteral("DocumentSettings");
    return PreferenceModule::CreateItemDatabaseFile(tables, false) &&
           PreferenceModule::SetDocumentDicDefaults() && PreferenceModule::SetJobPreferences();
  } catch (...) {
    Globals::ReportCaught("Preferences Engine-004");
    return false;
  }
}

bool DoOpeningJobfromFinder(const QString& file) {
  try {
    if (file.isEmpty()) return false;
    // One question settles the open document, however many windows are open.
    if (JobNotSaved && mainWindow().ClosingDocument()) return false;
    const bool opened = OpenJob(file);
    JobFileClickedinFinder = false;
    if (opened) JobFileClickedinFinderFolderItem.clear();
    return opened;
  } catch (...) {
    Globals::ReportCaught("Kalvo Engine-006");
    return false;
  }
}

namespace {

// Everything an opened document brings, read from a private copy of its file before anything of
// the open document is given up.
struct ReadDocument {
  QString copy;  // the complete private copy in the temporary folder
  SettingsDictPtr documentSettings, storedSettings, preferences;
  QString text;
};

void reportOpenFailure(const QString& name, const QString& why) {
  Globals::Messages(QStringLiteral("The document \"%1\" could not be opened.").arg(name), why);
}

QString noWorkingCopy(FailureCause::Cause cause = FailureCause::Cause::Other) {
  const QString folder = DatabaseGlobal::TempFolder;
  if (cause == FailureCause::Cause::NoRoom && !folder.isEmpty())
    return FailureCause::noRoomLeft(folder) + ", where Arabic Kalvo makes its working copy.";
  return QStringLiteral("Arabic Kalvo cannot make its working copy in the folder \"%1\".")
      .arg(QDir::toNativeSeparators(folder));
}

// Why the document file could not be read, in words of the cause.
QString whyUnread(const DatabaseFileRead::Result& read) {
  using FailureCause::Cause;
  if (read.problem == DatabaseFileRead::Problem::Unreadable || read.cause == Cause::Damaged)
    return QStringLiteral("It is damaged, or it is not an Arabic Kalvo document.");
  switch (read.cause) {
    case Cause::Locked: return QStringLiteral("Another program is using it.");
    case Cause::Missing: return QStringLiteral("The file cannot be found.");
    case Cause::NoPermission:
      return QStringLiteral("It cannot be read; you may not have permission to read it.");
    case Cause::NoRoom: return noWorkingCopy(Cause::NoRoom);
    default: return QStringLiteral("It cannot be read.");
  }
}

// Reads the document file completely, or says once why it cannot.
std::optional<ReadDocument> readDocument(const QString& file) {
  const QFileInfo chosen(file);
  const QString name = chosen.fileName();
  if (!chosen.exists()) {
    reportOpenFailure(name, QStringLiteral("The file cannot be found."));
    return std::nullopt;
  }
  if (!chosen.isFile()) {
    reportOpenFailure(name, QStringLiteral("It is a folder or a device, not a document file."));
    return std::nullopt;
  }
  if (!chosen.isReadable()) {
    DatabaseFileRead::Result unread;
    unread.cause = FailureCause::Cause::NoPermission;
    reportOpenFailure(name, whyUnread(unread));
    return std::nullopt;
  }
  ReadDocument read;
  if (!DatabaseGlobal::TempFolder.isEmpty()) {
    read.copy = RandomNames::freshPath(DatabaseGlobal::TempFolder, [] {
      return Globals::GetRandomString(QStringLiteral("Opening"), QStringLiteral(".isdd"));
    });
  }
  // The copy is the user's own to write, whatever mode the document has.
  FailureCause::Cause copyFailure = FailureCause::Cause::Other;
  if (read.copy.isEmpty() || !FileReplace::privateCopy(file, read.copy, &copyFailure)) {
    if (!read.copy.isEmpty()) QFile::remove(read.copy);
    reportOpenFailure(name, noWorkingCopy(copyFailure));
    return std::nullopt;
  }
  const DatabaseFileRead::Result rows = DatabaseFileRead::readFirstRows(
      read.copy,
      {{QStringLiteral("DocumentSettings"), {QStringLiteral("DicData"), QStringLiteral("DocText")}},
       {QStringLiteral("Preferences"), {QStringLiteral("DicData")}}});
  if (rows.problem != DatabaseFileRead::Problem::None) {
    QFile::remove(read.copy);
    if (rows.problem == DatabaseFileRead::Problem::Refused)
      Globals::Messages(QString::fromLatin1(DatabaseGlobal::RefusedDocumentMessage));
    else if (rows.noRow && rows.table == u"DocumentSettings")
      Globals::Messages(QStringLiteral("There is no data in the database(Error Mn -00)"));
    else
      reportOpenFailure(name, whyUnread(rows));
    return std::nullopt;
  }
  const QString stored = rows.value(QStringLiteral("DocumentSettings"), QStringLiteral("DicData"));
  read.text = rows.value(QStringLiteral("DocumentSettings"), QStringLiteral("DocText"));
  read.documentSettings = JobGlobals::ConvertStringtoDictionery(stored);
  read.storedSettings = JobGlobals::ConvertStringtoDictionery(stored);
  read.preferences = JobGlobals::ConvertStringtoDictionery(
      rows.value(QStringLiteral("Preferences"), QStringLiteral("DicData")));
  // The stored settings text is read through files in the temporary folder.
  if (!read.documentSettings || !read.storedSettings || !read.preferences) {
    QFile::remove(read.copy);
    reportOpenFailure(name, noWorkingCopy(FailureCause::isFull(DatabaseGlobal::TempFolder)
                                              ? FailureCause::Cause::NoRoom
                                              : FailureCause::Cause::Other));
    return std::nullopt;
  }
  return read;
}

// The working copy of an opened document carries the document's own name where it can.
QString placeWorkingCopy(const QString& file, const QString& copy) {
  const QString named = QDir(DatabaseGlobal::TempFolder).filePath(QFileInfo(file).fileName());
  // A file picked inside the temporary folder may be the working copy itself: keep it.
  if (FileReplace::sameFile(file, named)) {
    QFile::remove(copy);
    return named;
  }
  if (QFileInfo::exists(named) || QFileInfo(named).isSymLink()) QFile::remove(named);
  return QFile::rename(copy, named) ? named : copy;
}

}  // namespace

bool OpenJob(const QString& file) {
  try {
    if (file.isEmpty()) return false;
    DocumentView& window = mainWindow();
    const QFileInfo chosen(file);
    if (chosen.exists() && !Globals::isaarabickalvodocument(chosen)) {
      reportOpenFailure(chosen.fileName(), QStringLiteral("It is not an Arabic Kalvo document."));
      return false;
    }
    // Until the new document is read completely, the open one stays exactly as it is.
    std::optional<ReadDocument> read = readDocument(file);
    if (!read) return false;
    if (const QString why = window.TextRefusal(read->text); !why.isEmpty()) {
      QFile::remove(read->copy);
      reportOpenFailure(chosen.fileName(), why);
      return false;
    }

    TemporaryDocument = false;
    DatabaseGlobal::SetItemDatabaseFile(placeWorkingCopy(file, read->copy));
    DatabaseGlobal::ItemDatabaseFileoriginal = file;
    JobGlobals::DocumentSettingsDictionary = read->documentSettings;
    JobGlobals::Preferences = read->storedSettings;
    window.SetWrapPosition(std::max<int32_t>(48, preferenceNumber("WrapPosition")));
    JobGlobals::Preferences = read->preferences;
    if (!TemporaryDocument) AddtoFiletoRecentList();
    // A document saved before its wrap was ever laid out holds no guide position; reading that
    // as 0 would pull the wrap to the ruler's edge and cut the exported lines elsewhere.
    if (JobGlobals::Preferences->hasKey(QStringLiteral("GuidePosition")))
      window.SetWrapPosition(preferenceNumber("GuidePosition"));
    // The stored text exactly, an empty one included: never the previous document's text.
    window.SetText(read->text);
    window.UpdateDisplay(read->text);
    PreferenceProperties::DisplayJobName = chosen.fileName();
    // However it was opened, a document just read has no changes of its own.
    MarkDocumentUnchanged();
    SetMainWindowTitle();
    window.ResetUndoEngine();
    window.Show();
    JobOpened = true;
    return true;
  } catch (...) {
    Globals::ReportCaught("Arabic Kalvo Open Engine-011");
    return false;
  }
}

void SetDocumentDetailstoNil() {
  try {
    if (DocumentView* window = view()) window->SetText(QString());
    PreferenceProperties::DisplayJobName.clear();
    TemporaryDocument = false;
    JobOpened = false;
    DatabaseGlobal::SetItemDatabaseFile(QString());
    DatabaseGlobal::ItemDatabaseFileoriginal.clear();
    JobNotSaved = false;
  } catch (...) {
    Globals::ReportCaught("ArabicKalvo Engine-015");
  }
}

void SetMainWindowTitle() {
  DocumentView& window = mainWindow();
  window.SetTitle(PreferenceProperties::DisplayJobName);
  if (!DatabaseGlobal::ItemDatabaseFile.isEmpty() &&
      QFileInfo::exists(DatabaseGlobal::ItemDatabaseFile))
    window.SetProxyFile(Globals::SetWindowProxyIcon());
  window.SetModifiedMark(JobNotSaved);
}

void AddtoFiletoRecentList() {}

void QuitCancelled() { SafeForQuit = false; }

void MarkDocumentUnchanged() {
  JobNotSaved = false;
  if (DocumentView* window = view()) window->SetModifiedMark(false);
}

void MarkDocumentChanged() {
  JobNotSaved = true;
  if (DocumentView* window = view()) window->SetModifiedMark(true);
}

}  // namespace DocumentModule

namespace Globals {
QString SetWindowProxyIcon() { return DatabaseGlobal::ItemDatabaseFileoriginal; }
}  // namespace Globals
