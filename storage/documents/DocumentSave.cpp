// Save and Save As: the working copy is written, then copied as a whole over the user's file.
#include <QDir>
#include <QFileInfo>
#include <optional>

#include "core/Errors.h"
#include "core/FileTypes.h"
#include "core/Globals.h"
#include "core/MessageService.h"
#include "storage/database/FailureCause.h"
#include "storage/database/FileReplace.h"
#include "storage/database/QuotedPath.h"
#include "storage/desktop/DialogFolders.h"
#include "storage/desktop/DialogService.h"
#include "storage/documents/DocumentDatabase.h"
#include "storage/documents/DocumentModule.h"
#include "storage/documents/DocumentReadBack.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"
#include "storage/settings/JournalLeftBehind.h"

namespace DocumentModule {

namespace {

const QString& documentExtension() {
  return FileTypes::arabickalvodocument().extensions.constFirst();
}

void reportNotSaved(const QString& why) {
  Globals::Messages(QStringLiteral("The document could not be saved"),
                    why + QStringLiteral(" Your changes are still in the window."));
}

QString noRoom(const QString& path) {
  return FailureCause::noRoomLeft(path) + ". Make room there and save again.";
}

// Why the working copy, in the temporary folder, could not be written or read back.
QString workingCopyFailure(FailureCause::Cause cause, const QString& working) {
  using FailureCause::Cause;
  const QString file = quotedPath(working);
  switch (cause) {
    case Cause::Damaged:
      return QStringLiteral(
          "The document is damaged and cannot be saved in place. Use Save As to "
          "save it under another name, or copy its text into a new document.");
    case Cause::NoRoom: return noRoom(working);
    case Cause::NoPermission:
      return QStringLiteral("You do not have permission to write its working copy %1.").arg(file);
    case Cause::Locked:
      return QStringLiteral("Its working copy %1 is in use by another program.").arg(file);
    case Cause::Missing: return QStringLiteral("Its working copy %1 is missing.").arg(file);
    default: return QStringLiteral("Its working copy %1 cannot be written.").arg(file);
  }
}

// Why the user's file could not be replaced, or a copy made at the chosen place.
QString documentFolderFailure(FailureCause::Cause cause, const QString& target) {
  if (cause == FailureCause::Cause::NoRoom) return noRoom(target);
  return QStringLiteral("Your Arabic Kalvo Document folder is not Accessible");
}

// What the last operation of the item database left as its cause, or the fallback.
FailureCause::Cause itemDatabaseFailure(FailureCause::Cause fallback) {
  const FailureCause::Cause cause = DatabaseGlobal::ItemDatabase
                                        ? FailureCause::of(*DatabaseGlobal::ItemDatabase)
                                        : FailureCause::Cause::None;
  return cause == FailureCause::Cause::None ? fallback : cause;
}

// The DocumentSettings row of the working copy: name, text and the live settings. What it wrote,
// or none when it failed, with the cause.
std::optional<DocumentReadBack::Written> writeDocumentRow(FailureCause::Cause& cause) {
  DocumentReadBack::Written written;
  written.settings = JobGlobals::ConvertDicttoStringDict(JobGlobals::Preferences);
  cause = FailureCause::Cause::Other;
  // A failed conversion must not replace stored settings.
  if (written.settings.isEmpty()) return std::nullopt;
  written.jobName = PreferenceProperties::DisplayJobName;
  written.text = Errors::requireObject(view(), "main window").Text();
  DatabaseGlobal::GetfromItemDatabase(QStringLiteral("DocumentSettings"));
  const RecordSetPtr rows = DatabaseGlobal::ItemRecordSet;
  bool stored = false;
  if (rows && rows->rowCount() > 0) {
    rows->setField(QStringLiteral("JobName"), written.jobName);
    rows->setField(QStringLiteral("DocText"), written.text);
    rows->setField(QStringLiteral("DicData"), written.settings);
    stored =
        rows->update() && DatabaseGlobal::ItemDatabase && DatabaseGlobal::ItemDatabase->commit();
  }
  // A table without its row is a damaged file.
  cause = itemDatabaseFailure(rows ? FailureCause::Cause::Damaged : FailureCause::Cause::Other);
  DatabaseGlobal::CloseAllDatabases();
  if (!stored) return std::nullopt;
  return written;
}

// Whether the working copy decrypts but its pages do not fit together, or its tables are missing.
bool isDamaged(const QString& working) {
  if (!QFileInfo(working).isFile()) return false;
  const EncryptedDatabasePtr database = DatabaseGlobal::MakeDatabaseObject(working);
  if (database->connect() && database->quickCheckPasses()) return false;
  return FailureCause::of(*database) == FailureCause::Cause::Damaged;
}

// Writes the working copy, compacts it and reads it back; what stopped it, or None.
FailureCause::Cause writeWorkingCopy(const QString& working) {
  FailureCause::Cause cause = FailureCause::Cause::None;
  std::optional<DocumentReadBack::Written> written = writeDocumentRow(cause);
  if (!written) return cause;
  written->preferences = JobGlobals::ConvertDicttoString(QStringLiteral("Preferences"));
  if (!PreferenceModule::SaveItemPreferences())
    return itemDatabaseFailure(FailureCause::Cause::Other);
  // The copy that replaces the user's file holds no free pages and reads back as written.
  cause = DocumentReadBack::compact(working);
  if (cause == FailureCause::Cause::None) cause = DocumentReadBack::readsBack(working, *written);
  return cause;
}

// The same, with the cause told right where the engine's word is not enough: a damaged file makes
// writes fail in any way (a full disk among them), and a step that does not say why (the stored
// settings text is made through files in the temporary folder) is told by a full disk.
FailureCause::Cause saveIntoWorkingCopy(const QString& working) {
  const FailureCause::Cause cause = writeWorkingCopy(working);
  if (cause == FailureCause::Cause::None || cause == FailureCause::Cause::Damaged) return cause;
  if (isDamaged(working)) return FailureCause::Cause::Damaged;
  if (cause == FailureCause::Cause::Other && FailureCause::isFull(working))
    return FailureCause::Cause::NoRoom;
  return cause;
}

// A new document database in the temporary folder, for a Save As out of a damaged working copy:
// the save then writes what the window holds into it. The open document's settings and name stay.
QString freshDocumentFile() {
  const SettingsDictPtr preferences = JobGlobals::Preferences;
  const SettingsDictPtr documentSettings = JobGlobals::DocumentSettingsDictionary;
  const QString name = PreferenceProperties::DisplayJobName;
  const QString working = DatabaseGlobal::ItemDatabaseFile;
  const bool made = CreateNewDocumentFile();
  const QString fresh = DatabaseGlobal::ItemDatabaseFile;
  JobGlobals::Preferences = preferences;
  JobGlobals::DocumentSettingsDictionary = documentSettings;
  PreferenceProperties::DisplayJobName = name;
  DatabaseGlobal::SetItemDatabaseFile(working);
  return made ? fresh : QString();
}

}  // namespace

SaveFailure LastSaveFailure = SaveFailure::None;

bool SaveJob() {
  try {
    LastSaveFailure = SaveFailure::None;
    const QString original = DatabaseGlobal::ItemDatabaseFileoriginal;
    // Nothing is written when the user's file cannot be replaced: the caller offers Save As.
    if (!original.isEmpty() && FileReplace::isReadOnlyPlace(original)) {
      LastSaveFailure = SaveFailure::ReadOnlyPlace;
      return false;
    }
    const QString working = DatabaseGlobal::ItemDatabaseFile;
    if (working.isEmpty() || !QFileInfo(working).isFile()) {
      LastSaveFailure = SaveFailure::WorkingCopy;
      reportNotSaved(
          working.isEmpty()
              ? QStringLiteral("It has no working copy.")
              : QStringLiteral("Its working copy %1 is missing.").arg(quotedPath(working)));
      return false;
    }
    if (const FailureCause::Cause cause = saveIntoWorkingCopy(working);
        cause != FailureCause::Cause::None) {
      LastSaveFailure = SaveFailure::WorkingCopy;
      JournalLeftBehind::settle(working);
      reportNotSaved(workingCopyFailure(cause, working));
      return false;
    }

    if (TemporaryDocument) {
      PreferenceProperties::DisplayJobName = QStringLiteral("Untitled Arabic Document*");
    } else {
      PreferenceProperties::DisplayJobName = QFileInfo(original).fileName();
      AddtoFiletoRecentList();
    }
    if (!original.isEmpty()) {
      // The user's file is replaced only by a complete copy; on failure it keeps what it held.
      FailureCause::Cause cause = FailureCause::Cause::None;
      if (!FileReplace::replaceWithCopy(DatabaseGlobal::ItemDatabaseFile, original, &cause)) {
        LastSaveFailure = SaveFailure::UsersFile;
        QString why = documentFolderFailure(cause, original);
        if (!why.endsWith(u'.')) why += u'.';
        reportNotSaved(why);
        return false;
      }
      if (DocumentView* window = view()) window->SetProxyFile(original);
    }
    JobNotSaved = false;
    return true;
  } catch (...) {
    Globals::ReportCaught("ArabicKalvo Save Engine-012");
    return false;
  }
}

bool SelectJobSaveLocation() {
  try {
    QString prefix = SettingConvert::toText(
        DictionaryModule::GetvaluefromPreferences(QStringLiteral("JobNumberField")));
    // A document's own settings must not steer the suggested name into another folder.
    prefix.remove(u'/').remove(QChar(0));
    if (!prefix.isEmpty()) prefix += u' ';

    const QString original = DatabaseGlobal::ItemDatabaseFileoriginal;
    const QString untitled = prefix + QStringLiteral("Untitled Job");
    QString name =
        TemporaryDocument || original.isEmpty() ? untitled : QFileInfo(original).fileName();
    if (!Globals::Isaarabickalvodocument(name)) name += GetFileExtension(documentExtension());

    QString title, folder;
    if (TemporaryDocument) {
      title = QStringLiteral("Save your Arabic Kalvo Document");
    } else {
      title = QStringLiteral("Save as your Arabic Kalvo Documen");
      if (!original.isEmpty()) folder = QFileInfo(original).absolutePath();
    }
    if (folder.isEmpty()) folder = DialogFolders::startFolder(DialogFolders::LastSaveFolder);
    // The dialog adds the extension itself, so that it asks before replacing the real file.
    QString chosen = Services::dialogs().saveFile(
        title, folder, name, FileTypes::arabickalvodocument().dialogFilter(), documentExtension());
    if (!chosen.isEmpty() && !Globals::isaarabickalvodocument(QFileInfo(chosen))) {
      // A dialog that left it off has asked about another name: ask about the real one here.
      chosen += GetFileExtension(documentExtension());
      if (QFileInfo::exists(chosen) &&
          !Services::messages().question(
              QStringLiteral("\"%1\" already exists. Do you want to replace it?")
                  .arg(QFileInfo(chosen).fileName()),
              QStringLiteral("A file with the same name already exists in that folder.")))
        chosen.clear();
    }
    if (!chosen.isEmpty()) DialogFolders::LastSaveFolder = DialogFolders::folderOf(chosen);
    // An existing file there is replaced only once the new one is complete (CopyJobtoNewLocation).
    JobDestinationFile = chosen;
    return !chosen.isEmpty();
  } catch (...) {
    Globals::ReportCaught("ArabicKalvo Engine-014");
    return false;
  }
}

bool CopyJobtoNewLocation() {
  try {
    if (!SelectJobSaveLocation()) return false;
    const QString working = DatabaseGlobal::ItemDatabaseFile;
    const QString source = isDamaged(working) ? freshDocumentFile() : working;
    FailureCause::Cause cause = FailureCause::Cause::Other;
    if (!FileReplace::replaceWithCopy(source, JobDestinationFile, &cause) ||
        !QFileInfo(JobDestinationFile).isFile()) {
      Globals::Messages(QStringLiteral("Error"), documentFolderFailure(cause, JobDestinationFile));
      return false;
    }
    DatabaseGlobal::ItemDatabaseFileoriginal = JobDestinationFile;
    TemporaryDocument = false;
    if (!DatabaseGlobal::TempFolder.isEmpty()) {
      const QString workingCopy =
          QDir(DatabaseGlobal::TempFolder).filePath(QFileInfo(JobDestinationFile).fileName());
      // Without a fresh copy the document goes on in its previous working copy, which holds the
      // same bytes.
      if (FileReplace::privateCopy(JobDestinationFile, workingCopy))
        DatabaseGlobal::SetItemDatabaseFile(workingCopy);
    }
    return true;
  } catch (...) {
    Globals::ReportCaught("ArabicKalvo Engine-003");
    return false;
  }
}

QString GetFileExtension(const QString& extension) { return QStringLiteral(".") + extension; }

bool SaveJobAs() {
  try {
    const QString workingCopy = DatabaseGlobal::ItemDatabaseFile;
    const QString original = DatabaseGlobal::ItemDatabaseFileoriginal;
    const bool wasTemporary = TemporaryDocument;
    if (CopyJobtoNewLocation()) {
      if (!SaveJob()) return false;
      SetMainWindowTitle();
      return true;
    }
    // Cancelled or not copied: the document goes on with the file it had.
    DatabaseGlobal::SetItemDatabaseFile(workingCopy);
    DatabaseGlobal::ItemDatabaseFileoriginal = original;
    TemporaryDocument = wasTemporary;
    return false;
  } catch (...) {
    Globals::ReportCaught("ArabicKalvo Engine-003");
    return false;
  }
}

bool SaveJobOfferingSaveAs() {
  if (SaveJob()) return true;
  if (LastSaveFailure != SaveFailure::ReadOnlyPlace) return false;  // SaveJob has said why
  const QString name = QFileInfo(DatabaseGlobal::ItemDatabaseFileoriginal).fileName();
  const int answer = Services::messages().choose(
      QStringLiteral("The document \"%1\" is read-only.").arg(name),
      QStringLiteral("It cannot be saved where it is, because the file or its folder cannot be "
                     "written. Do you want to save it under another name?"),
      {QStringLiteral("Save As..."), QStringLiteral("Cancel")}, 0, 1);
  return answer == 0 && SaveJobAs();
}

}  // namespace DocumentModule
