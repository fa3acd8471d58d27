#pragma once
// The user guide shipped among the program's own resources, and its copy in the help folder.
#include <QByteArray>
#include <QString>

// The whole content of "Arabic Kalvo User Guide.pdf" in the Resources folder, read raw on the
// first call and kept for the run; empty when the folder or file is missing. A file that is there
// but cannot be read throws the IO kind.
QByteArray ArabicKalvoUserGuide();

namespace UserGuide {
extern const QString FileName;  // "Arabic Kalvo User Guide.pdf"
// Drops the kept bytes, so the next ArabicKalvoUserGuide() reads again (tests move the folder).
void forgetKeptBytes();
}  // namespace UserGuide

namespace ResourcesModule {
// Writes every missing resource into the help folder; false when one could not be written.
bool CheckResources();
// Writes one resource into the given file; false when it has no stored bytes or cannot be written.
bool CreateResourceFile(const QString& file, const QString& name);
}  // namespace ResourcesModule

namespace Globals {
// Opens the installed user guide with the desktop's viewer for the topic "UserGuide"; without a
// viewer it says so and where the guide is.
void ShowHelp(const QString& topic);
}  // namespace Globals
