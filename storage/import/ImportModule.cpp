/*
 * Runs the import command. ImportText empties the target, asks for a file and remembers its
 * folder, then reads the file in one of two ways. In the macOS mode the platform reader takes
 * every file. Otherwise, word-processor files are refused because IsWordInstalled gives false, and
 * the rest are read here as UTF-8. Both ways end in deliver, which reports a read error through
 * reportUnreadable and sets the target only when the text is not empty.
 */
#include "storage/import/ImportModule.h"

#include <QFile>
#include <QFileInfo>

#include "core/FileTypes.h"
#include "core/Globals.h"
#include "platform/DocumentTextReader.h"
#include "platform/PlainTextDecoder.h"
#include "storage/desktop/DialogFolders.h"
#include "storage/desktop/DialogService.h"

namespace ImportModule {

namespace {

// Each read error gets its message; None shows nothing, and NotText and Damaged share one message.
void reportUnreadable(DocumentText::ReadError error) {
  using DocumentText::ReadError;
  switch (error) {
    case ReadError::None: return;
    case ReadError::CannotOpen: Globals::Messages(QStringLiteral("Error accessing file.")); return;
    case ReadError::TooLarge:
      Globals::Messages(QStringLiteral("The file is too large to import."),
                        QStringLiteral("Only files of up to 64 MB can be imported."));
      return;
    case ReadError::ToolMissing:
      Globals::Messages(QStringLiteral("Word 97-2003 documents cannot be read."),
                        QStringLiteral("Install the antiword package to import .doc files."));
      return;
    case ReadError::Unsupported:
      Globals::Messages(QStringLiteral("The file could not be imported."),
                        QStringLiteral("It is protected or saved in a form that cannot be read."));
      return;
    case ReadError::NotText:
    case ReadError::Damaged:
      Globals::Messages(QStringLiteral("The file could not be imported."),
                        QStringLiteral("It is damaged or is not a text document."));
      return;
  }
}

// A read text goes to the target; an unreadable file is said, an empty one changes nothing.
bool deliver(const DocumentText::ReadResult& result, TextTarget& target) {
  if (!result.ok()) {
    reportUnreadable(result.error);
    return false;
  }
  // A readable but empty file gives false with no message, so the target stays as ImportText
  // emptied it.
  if (result.text.isEmpty()) return false;
  target.setText(result.text);
  return true;
}

bool importWithReader(const QString& path, TextTarget& target) {
  return deliver(DocumentText::documentTextReader().read(path), target);
}

bool isWordProcessorFile(const QString& path) {
  // Matched by suffix, ignoring case, so "REPORT.DOCX" counts; the file's contents play no part.
  for (const char* suffix : {".docx", ".doc", ".rtf"}) {
    if (path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) return true;
  }
  return false;
}

// The Windows mode reads every other file as UTF-8; a file that is not UTF-8 text is refused
// rather than shown as replacement characters.
bool importAsUtf8(const QString& path, TextTarget& target) {
  QFile file(path);
  // A folder gets the same message as a file that cannot be opened.
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
    Globals::Messages(QStringLiteral("Error accessing file."));
    return false;
  }
  // The size is checked before readAll, so a file over the limit is never read into memory.
  if (file.size() > DocumentText::kMaxDocumentBytes) {
    reportUnreadable(DocumentText::ReadError::TooLarge);
    return false;
  }
  const QByteArray bytes = file.readAll();
  // readAll does not return a failure itself, so the device's error is checked after it.
  if (file.error() != QFileDevice::NoError) {
    Globals::Messages(QStringLiteral("Error accessing file."));
    return false;
  }
  return deliver(DocumentText::decodeUtf8Text(bytes), target);
}

}  // namespace

bool ImportText(TextTarget& target) {
  // Emptied first so that every false return below leaves the target empty.
  target.setText(QString());
  const QString path = Services::dialogs().openFile(
      QString(), DialogFolders::startFolder(DialogFolders::LastImportFolder),
      FileTypes::Text_Format_Documents().dialogFilter());
  if (path.isEmpty()) return false;
  // Remembered even when the import then fails, so the next dialog opens in the same folder.
  DialogFolders::LastImportFolder = DialogFolders::folderOf(path);
  if (Globals::TargetMacOSMode) return importWithReader(path, target);

  if (isWordProcessorFile(path) && !IsWordInstalled()) {
    Globals::Messages(
        QStringLiteral("Microsoft Word not Installed!"),
        QStringLiteral("Microsoft Word is required to open selected file types files"));
    return false;
  }
  return importAsUtf8(path, target);
}

bool IsWordInstalled() { return false; }

}  // namespace ImportModule
