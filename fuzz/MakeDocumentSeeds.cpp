// Writes a few documents, saved the way the program saves them, into the folder named on the
// command line: the seeds of the document-file target. A second folder, when named, receives their
// plain images (the seeds of the document-image target), and more: a document with a view, and
// images whose headers claim other pages (in both folders).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <string>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "BuildSettings.h"
#include "core/DocumentState.h"
#include "fuzz/FuzzHome.h"
#include "fuzz/PlainImage.h"
#include "storage/database/EncryptedDatabase.h"
#include "storage/documents/DocumentModule.h"

namespace {

bool writeImage(const QString& document, const QString& target) {
  const QByteArray image = PlainImage::decrypt(document);
  QFile f(target);
  return !image.isEmpty() && f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         f.write(image) == image.size();
}

// A copy of the document with a view beside its tables, written with the program's key.
bool addView(const QString& document, const QString& target) {
  QFile::remove(target);
  if (!QFile::copy(document, target)) return false;
  const QByteArray key = QByteArray(BuildSettings::DatabaseKeyPrefix) +
                         BuildSettings::DatabasePassword + BuildSettings::DatabaseKeySuffix;
  sqlite3* db = nullptr;
  const bool made =
      sqlite3_open_v2(QFile::encodeName(target).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
          SQLITE_OK &&
      sqlite3_key(db, key.constData(), int(key.size())) == SQLITE_OK &&
      sqlite3_exec(
          db,
          ("PRAGMA kdf_iter = " + std::to_string(EncryptedDatabase::KeyDerivationRounds)).c_str(),
          nullptr, nullptr, nullptr) == SQLITE_OK &&
      sqlite3_exec(db, "CREATE VIEW Texts AS SELECT DocText FROM DocumentSettings", nullptr,
                   nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return made;
}

bool writeFile(const QString& target, const QByteArray& bytes) {
  QFile f(target);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The image of a document with header bytes changed, as a plain image and encrypted.
bool writeHeaderVariants(const QString& document, const QDir& documents, const QDir& images) {
  const QByteArray image = PlainImage::decrypt(document);
  if (image.isEmpty()) return false;
  const struct {
    const char* name;
    int offset;
    QByteArray bytes;
  } variants[] = {
      {"page-size-512", 16, QByteArray("\x02\x00", 2)},
      {"page-size-65536", 16, QByteArray("\x00\x01", 2)},
      {"page-size-4096", 16, QByteArray("\x10\x00", 2)},
      {"reserved-0", 20, QByteArray("\x00", 1)},
  };
  for (const auto& v : variants) {
    QByteArray changed = image;
    changed.replace(v.offset, v.bytes.size(), v.bytes);
    const QString name = QString::fromLatin1(v.name);
    if (!writeFile(images.filePath(name + ".db"), changed) ||
        !PlainImage::encryptTo(changed, documents.filePath(name + ".qvdf")))
      return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s folder [image-folder]\n", argv[0]);
    return 2;
  }
  if (!FuzzHome::openPreferences()) return 1;
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const QString images = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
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
    const QString image =
        QDir(images).filePath(QFileInfo(target).completeBaseName() + QStringLiteral(".db"));
    if (!images.isEmpty() && !writeImage(target, image)) {
      std::fprintf(stderr, "could not write the image of %s\n", seed.name);
      return 1;
    }
  }
  if (!images.isEmpty()) {
    const QString withView = QDir(images).filePath(QStringLiteral("view.qvdf"));
    const bool written = addView(out.filePath(QStringLiteral("latin.qvdf")), withView) &&
                         writeImage(withView, QDir(images).filePath(QStringLiteral("view.db")));
    QFile::remove(withView);
    if (!written) {
      std::fprintf(stderr, "could not write the image with a view\n");
      return 1;
    }
    if (!writeHeaderVariants(out.filePath(QStringLiteral("latin.qvdf")), out, QDir(images))) {
      std::fprintf(stderr, "could not write the images with other headers\n");
      return 1;
    }
  }
  return 0;
}
