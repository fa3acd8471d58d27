#pragma once
// The open dialog for documents, which starts where the user last opened one.
#include <QString>

namespace DialogModule {
// The fallback starting folder: the desktop at start-up, then the folder of each chosen file.
extern QString Previous_Initial_Directory;

// The chosen document file, or empty when the user cancelled. The title defaults to "Select an
// Arabic Kalvo Layout file"; the dialog starts in initialFolder, else in the folder remembered in
// the local settings under key, else in Previous_Initial_Directory.
QString Dialog_Open_ArabicKalvoFile(const QString& title, const QString& initialFolder,
                                    const QString& key);
}  // namespace DialogModule
