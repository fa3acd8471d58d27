/*
 * Shows the document open dialog through the installed dialog service, with the start folder taken
 * from a chain of fallbacks. It remembers the chosen file's folder in the local settings and in
 * Previous_Initial_Directory for later calls.
 */
#include "storage/documents/DialogModule.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "core/Errors.h"
#include "core/FileTypes.h"
#include "core/Globals.h"
#include "storage/desktop/DialogService.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"

namespace DialogModule {

QString Previous_Initial_Directory;

QString Dialog_Open_ArabicKalvoFile(const QString& title, const QString& initialFolder,
                                    const QString& key) {
  try {
    const QString caption =
        title.isEmpty() ? QStringLiteral("Select an Arabic Kalvo Layout file") : title;
    QString start = initialFolder;
    // The local settings are consulted only when there is a key and no explicit initialFolder.
    if (start.isEmpty() && !key.isEmpty())
      start = SettingConvert::toText(DictionaryModule::GetvaluefromLocalSettings(key));
    if (start.isEmpty()) start = Previous_Initial_Directory;
    // The desktop is the last fallback, used while nothing has been remembered yet.
    if (start.isEmpty()) start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);

    const QString chosen = Services::dialogs().openFile(
        caption, start, FileTypes::arabickalvodocument().dialogFilter());
    if (chosen.isEmpty()) return {};

    const QString folder = QFileInfo(chosen).absolutePath();
    if (!folder.isEmpty()) {
      // A missing LocalSettings throws here; the catch then reports it and the call returns empty,
      // as for a cancel.
      Errors::requireObject(JobGlobals::LocalSettings, "local settings").set(key, folder);
      Previous_Initial_Directory = folder;
    }
    return chosen;
  } catch (...) {
    Globals::ReportCaught("dialog W Engine-003");
    return {};
  }
}

}  // namespace DialogModule
