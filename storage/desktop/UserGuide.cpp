/*
 * Reads the user guide PDF from the Resources folder once per run and copies it into the help
 * folder where that copy is missing or empty. CheckResources builds a name list from
 * UserGuide::FileName and calls CreateResourceFile for each name not yet installed.
 * CreateResourceFile writes the bytes from ArabicKalvoUserGuide through QSaveFile. ShowHelp opens
 * the installed copy with the shell service's desktop opener.
 */
#include "storage/desktop/UserGuide.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

#include "core/Errors.h"
#include "core/Globals.h"
#include "storage/desktop/ResourceLocator.h"
#include "storage/desktop/ShellService.h"
#include "storage/settings/DatabaseGlobal.h"

namespace UserGuide {
const QString FileName = QStringLiteral("Arabic Kalvo User Guide.pdf");

namespace {
std::optional<QByteArray>& kept() {
  static std::optional<QByteArray> bytes;
  return bytes;
}
}  // namespace

void forgetKeptBytes() { kept().reset(); }
}  // namespace UserGuide

QByteArray ArabicKalvoUserGuide() {
  std::optional<QByteArray>& kept = UserGuide::kept();
  // An empty kept array still counts as read, so a missing guide is not looked for again until
  // forgetKeptBytes.
  if (kept) return *kept;
  const QString path = ResourceLocator::resourcePath(UserGuide::FileName);
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    kept = QByteArray();
    return *kept;
  }
  QFile file(path);
  // A file that exists but cannot be opened throws before kept is set, so a later call tries the
  // read again.
  if (!file.open(QIODevice::ReadOnly)) throw IOError("cannot read the user guide");
  kept = file.readAll();
  return *kept;
}

namespace {
// A copy of no bytes is as good as none: it is written again.
bool installed(const QString& file) {
  const QFileInfo info(file);
  return info.isFile() && info.size() > 0;
}
}  // namespace

namespace ResourcesModule {

bool CheckResources() {
  try {
    QString list = UserGuide::FileName + Globals::Enter;
    list.replace(QChar(10), Globals::Enter);
    list.replace(QChar(13), Globals::Enter);
    // The list holds one name ended by Globals::Enter; SkipEmptyParts drops the empty piece after
    // it.
    const QStringList names = list.split(Globals::Enter, Qt::SkipEmptyParts);
    for (const QString& name : names) {
      if (DatabaseGlobal::HelpFolder.isEmpty()) throw NilObjectError("help folder");
      const QString file = QDir(DatabaseGlobal::HelpFolder).filePath(name);
      if (installed(file)) continue;
      // Stops at the first resource that cannot be written; names after it are not tried.
      if (!CreateResourceFile(file, name)) return false;
    }
    return true;
  } catch (...) {
    Globals::ReportCaught("Resources Engine-002");
    return false;
  }
}

bool CreateResourceFile(const QString& file, const QString& name) {
  try {
    // Names ending in .jpg, in any letter case, count as written without anything being written.
    if (name.right(4).compare(QLatin1String(".jpg"), Qt::CaseInsensitive) == 0) return true;
    if (name == UserGuide::FileName) {
      const QByteArray bytes = ArabicKalvoUserGuide();
      // No stored guide: leave no empty copy behind that would pass for an installed one.
      if (bytes.isEmpty()) return false;
      // Written beside the target and renamed over it: a cut-short write leaves no half guide.
      QSaveFile out(file);
      if (!out.open(QIODevice::WriteOnly)) return false;
      // Returning before commit leaves the target untouched, because QSaveFile discards an
      // uncommitted write.
      if (out.write(bytes) != bytes.size()) return false;
      return out.commit();
    }
    // Only the guide has stored bytes: any other resource stays an empty file.
    QFile out(file);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.close();
    return false;
  } catch (...) {
    Globals::ReportCaught("Resources Engine-004");
    return false;
  }
}

}  // namespace ResourcesModule

namespace Globals {

void ShowHelp(const QString& topic) {
  // Topics other than UserGuide, compared without regard to case, are ignored.
  if (topic.compare(QLatin1String("UserGuide"), Qt::CaseInsensitive) != 0) return;
  const QString file = DatabaseGlobal::HelpFolder.isEmpty()
                           ? QString()
                           : QDir(DatabaseGlobal::HelpFolder).filePath(UserGuide::FileName);
  if (file.isEmpty() || !installed(file)) {
    Messages(QStringLiteral("Arabic Kalvo help not found"),
             QStringLiteral("Please reinstall application"));
    return;
  }
  if (!Services::shell().openWithDesktop(file)) {
    Messages(QStringLiteral("No program to open PDF files was found"),
             QStringLiteral("Install a PDF viewer to read the user guide. The guide is the file") +
                 Enter + QDir::toNativeSeparators(file));
  }
}

}  // namespace Globals
