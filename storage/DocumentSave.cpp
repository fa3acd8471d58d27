// Save and Save As: the working copy is written, then copied as a whole over the user's file.
#include <QDir>
#include <QFileInfo>

#include "storage/DatabaseGlobal.h"
#include "storage/DialogService.h"
#include "storage/DictionaryModule.h"
#include "storage/DocumentDatabase.h"
#include "storage/DocumentModule.h"
#include "storage/Errors.h"
#include "storage/FileReplace.h"
#include "storage/FileTypes.h"
#include "storage/Globals.h"
#include "storage/JobGlobals.h"

namespace DocumentModule {

namespace {

const QString& documentExtension() {
  return FileTypes::arabickalvodocument().extensions.constFirst();
}

void reportInaccessibleFolder() {
  Globals::Messages(QStringLiteral("Error"),
                    QStringLiteral("Your Arabic Kalvo Document folder is not Accessible"));
}

// The DocumentSettings row of the working copy: name, text and the live settings.
bool writeDocumentRow() {
  const QString settings = JobGlobals::ConvertDicttoStringDict(JobGlobals::Preferences);
  if (settings.isEmpty()) return false;  // a failed conversion must not replace stored settings
  DatabaseGlobal::GetfromItemDatabase(QStringLiteral("DocumentSettings"));
  const RecordSetPtr rows = DatabaseGlobal::ItemRecordSet;
  bool written = false;
  if (rows && rows->rowCount() > 0) {
    rows->setField(QStringLiteral("JobName"), PreferenceProperties::DisplayJobName);
    rows->setField(QStringLiteral("DocText"), Errors::requireObject(view(), "main window").Text());
    rows->setField(QStringLiteral("DicData"), settings);
    written =
        rows->update() && DatabaseGlobal::ItemDatabase && DatabaseGlobal::ItemDatabase->commit();
  }
  DatabaseGlobal::CloseAllDatabases();
  return written;
}

}  // namespace

bool SaveJob() {
  try {
    if (DatabaseGlobal::ItemDatabaseFile.isEmpty()) return false;
    if (!writeDocumentRow()) return false;
    if (!PreferenceModule::SaveItemPreferences()) return false;

    const QString original = DatabaseGlobal::ItemDatabaseFileoriginal;
    if (TemporaryDocument) {
      PreferenceProperties::DisplayJobName = QStringLiteral("Untitled Arabic Document*");
    } else {
      PreferenceProperties::DisplayJobName = QFileInfo(original).fileName();
      AddtoFiletoRecentList();
    }
    if (!original.isEmpty()) {
      // The user's file is replaced only by a complete copy; on failure it keeps what it held.
      if (!FileReplace::replaceWithCopy(DatabaseGlobal::ItemDatabaseFile, original)) {
        reportInaccessibleFolder();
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
    QString chosen = Services::dialogs().saveFile(title, folder, name,
                                                  FileTypes::arabickalvodocument().dialogFilter());
    // An existing file there is replaced only once the new one is complete (CopyJobtoNewLocation).
    if (!chosen.isEmpty() && !Globals::isaarabickalvodocument(QFileInfo(chosen)))
      chosen += GetFileExtension(documentExtension());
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
      if (FileReplace::replaceWithCopy(JobDestinationFile, workingCopy))
        DatabaseGlobal::SetItemDatabaseFile(workingCopy);
    }
    return true;
  } catch (...) {
    Globals::ReportCaught("ArabicKalvo Engine-003");
    return false;
  }
}

QString GetFileExtension(const QString& extension) { return QStringLiteral(".") + extension; }

}  // namespace DocumentModule
