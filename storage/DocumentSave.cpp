// Save and Save As: the working copy is written, then copied as a whole over the user's file.
#include <QDir>
#include <QFileInfo>
#include <optional>

#include "core/Errors.h"
#include "core/FileTypes.h"
#include "core/Globals.h"
#include "core/MessageService.h"
#include "storage/DatabaseGlobal.h"
#include "storage/DialogFolders.h"
#include "storage/DialogService.h"
#include "storage/DictionaryModule.h"
#include "storage/DocumentDatabase.h"
#include "storage/DocumentModule.h"
#include "storage/DocumentReadBack.h"
#include "storage/FileReplace.h"
#include "storage/JobGlobals.h"
#include "storage/QuotedPath.h"

namespace DocumentModule {

namespace {

const QString& documentExtension() {
  return FileTypes::arabickalvodocument().extensions.constFirst();
}

void reportInaccessibleFolder() {
  Globals::Messages(QStringLiteral("Error"),
                    QStringLiteral("Your Arabic Kalvo Document folder is not Accessible"));
}

void reportNotSaved(const QString& why) {
  Globals::Messages(QStringLiteral("The document could not be saved"),
                    why + QStringLiteral(" Your changes are still in the window."));
}

// The DocumentSettings row of the working copy: name, text and the live settings. What it wrote,
// or none when it failed.
std::optional<DocumentReadBack::Written> writeDocumentRow() {
  DocumentReadBack::Written written;
  written.settings = JobGlobals::ConvertDicttoStringDict(JobGlobals::Preferences);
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
  DatabaseGlobal::CloseAllDatabases();
  if (!stored) return std::nullopt;
  return written;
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
    std::optional<DocumentReadBack::Written> written = writeDocumentRow();
    if (written)
      written->preferences = JobGlobals::ConvertDicttoString(QStringLiteral("Preferences"));
    // The copy that replaces the user's file holds no free pages and reads back as written.
    if (!written || !PreferenceModule::SaveItemPreferences() ||
        !DocumentReadBack::compact(working) || !DocumentReadBack::readsBack(working, *written)) {
      LastSaveFailure = SaveFailure::WorkingCopy;
      reportNotSaved(
          QStringLiteral("Its working copy %1 cannot be written.").arg(quotedPath(working)));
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
      if (!FileReplace::replaceWithCopy(DatabaseGlobal::ItemDatabaseFile, original)) {
        LastSaveFailure = SaveFailure::UsersFile;
        reportNotSaved(QStringLiteral("Your Arabic Kalvo Document folder is not Accessible."));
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
    if (!FileReplace::replaceWithCopy(DatabaseGlobal::ItemDatabaseFile, JobDestinationFile) ||
        !QFileInfo(JobDestinationFile).isFile()) {
      reportInaccessibleFolder();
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
