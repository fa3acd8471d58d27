// New, open and forget: the document routines that lead to a document in the main window.
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

#include "storage/DatabaseGlobal.h"
#include "storage/DictionaryModule.h"
#include "storage/DocumentDatabase.h"
#include "storage/DocumentModule.h"
#include "storage/Errors.h"
#include "storage/FileReplace.h"
#include "storage/Globals.h"
#include "storage/JobGlobals.h"
#include "storage/RandomNames.h"
#include "storage/ShellService.h"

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
    JobNotSaved = false;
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

bool OpenJob(const QString& file) {
  try {
    if (file.isEmpty()) return false;
    TemporaryDocument = false;
    const QFileInfo chosen(file);
    if (chosen.exists() && !Globals::isaarabickalvodocument(chosen)) {
      SetDocumentDetailstoNil();
      return false;
    }
    if (DatabaseGlobal::TempFolder.isEmpty()) {
      SetDocumentDetailstoNil();
      return false;
    }
    const QString workingCopy = QDir(DatabaseGlobal::TempFolder).filePath(chosen.fileName());
    // A file picked inside the temporary folder may be the working copy itself: keep it.
    if (!FileReplace::sameFile(file, workingCopy)) {
      if (QFileInfo::exists(workingCopy)) QFile::remove(workingCopy);
      QFile::copy(file, workingCopy);  // a failed copy shows up as a failed read below
    }
    DatabaseGlobal::SetItemDatabaseFile(workingCopy);
    DatabaseGlobal::ItemDatabaseFileoriginal = file;
    const QString name = chosen.fileName();

    DatabaseGlobal::GetfromItemDatabase(QStringLiteral("DocumentSettings"));
    const RecordSetPtr rows = DatabaseGlobal::ItemRecordSet;
    if (!rows) {
      DatabaseGlobal::CloseAllDatabases();
      SetDocumentDetailstoNil();
      return false;
    }
    if (rows->rowCount() == 0) {
      DatabaseGlobal::CloseAllDatabases();
      Globals::Messages(QStringLiteral("There is no data in the database(Error Mn -00)"));
      SetDocumentDetailstoNil();
      return false;
    }
    const QString dicData = rows->field(QStringLiteral("DicData"));
    const QString docText = rows->field(QStringLiteral("DocText"));
    // Before anything of the document is taken over: a text the typing area cannot lay out.
    if (mainWindow().RefuseText(docText)) {
      DatabaseGlobal::CloseAllDatabases();
      SetDocumentDetailstoNil();
      return false;
    }

    if (SettingsDictPtr settings = JobGlobals::ConvertStringtoDictionery(dicData))
      JobGlobals::DocumentSettingsDictionary = settings;
    if (SettingsDictPtr settings = JobGlobals::ConvertStringtoDictionery(dicData))
      JobGlobals::Preferences = settings;
    DocumentView& window = mainWindow();
    window.SetWrapPosition(std::max<int32_t>(48, preferenceNumber("WrapPosition")));
    DatabaseGlobal::CloseAllDatabases();

    if (!DictionaryModule::LoadDictionaryFromItemDB(QStringLiteral("Preferences"))) {
      SetDocumentDetailstoNil();
      return false;
    }
    if (!TemporaryDocument) AddtoFiletoRecentList();
    // A document saved before its wrap was ever laid out holds no guide position; reading that
    // as 0 would pull the wrap to the ruler's edge and cut the exported lines elsewhere.
    if (JobGlobals::Preferences && JobGlobals::Preferences->hasKey(QStringLiteral("GuidePosition")))
      window.SetWrapPosition(preferenceNumber("GuidePosition"));
    // The stored text exactly, an empty one included: never the previous document's text.
    window.SetText(docText);
    window.UpdateDisplay(docText);
    PreferenceProperties::DisplayJobName = name;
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

}  // namespace DocumentModule

namespace Globals {
QString SetWindowProxyIcon() { return DatabaseGlobal::ItemDatabaseFileoriginal; }
}  // namespace Globals
