// Writes a few documents, saved the way the program saves them, into the folder named on the
// command line: the seeds of the document-file target.
#include <QDir>
#include <QFile>
#include <cstdio>

#include "fuzz/FuzzHome.h"
#include "storage/DocumentModule.h"
#include "storage/DocumentState.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s folder\n", argv[0]);
    return 2;
  }
  if (!FuzzHome::openPreferences()) return 1;
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const struct {
    const char* name;
    QString text;
  } seeds[] = {
      {"empty.qvdf", QString()},
      {"arabic.qvdf",
       QString::fromUtf8("\u0645\u0631\u062d\u0628\u0627 123\n\u0633\u0644\u0627\u0645")},
      {"latin.qvdf", QStringLiteral("Hello\nworld")},
  };
  for (const auto& seed : seeds) {
    const QString target = out.filePath(QString::fromLatin1(seed.name));
    QFile::remove(target);
    DocumentModule::CreateEmptyDocument();
    FuzzHome::setViewText(seed.text);
    DocumentModule::JobNotSaved = true;
    FuzzHome::answerSaveWith(target);
    if (!DocumentModule::CopyJobtoNewLocation() || !DocumentModule::SaveJob()) {
      std::fprintf(stderr, "could not save %s\n", seed.name);
      return 1;
    }
    DocumentModule::SetDocumentDetailstoNil();
  }
  return 0;
}
