// The desktop registration: the launcher entry and the MIME entry agree with the document type,
// and cmake --install puts them where the desktop looks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "storage/FileTypes.h"

namespace {

const QString kSource = QStringLiteral(AK_SOURCE_DIR "/resources/desktop/");

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMap<QString, QString> desktopEntry(const QString& path) {
  QMap<QString, QString> entry;
  for (const QByteArray& line : readAll(path).split('\n')) {
    const qsizetype equals = line.indexOf('=');
    if (equals > 0)
      entry[QString::fromUtf8(line.left(equals))] = QString::fromUtf8(line.mid(equals + 1));
  }
  return entry;
}

struct MimeEntry {
  QString type, comment, glob;
};

MimeEntry mimeEntry(const QString& path) {
  MimeEntry entry;
  QXmlStreamReader xml(readAll(path));
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"mime-type")
      entry.type = xml.attributes().value("type").toString();
    else if (xml.name() == u"comment")
      entry.comment = xml.readElementText();
    else if (xml.name() == u"glob")
      entry.glob = xml.attributes().value("pattern").toString();
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return entry;
}

TEST(DesktopFiles, LauncherAndMimeEntryDescribeTheDocumentType) {
  const auto desktop = desktopEntry(kSource + "arabic-kalvo.desktop");
  const MimeEntry mime = mimeEntry(kSource + "arabic-kalvo.xml");
  const FileTypes::FileType& document = FileTypes::arabickalvodocument();
  EXPECT_EQ(desktop["Type"], "Application");
  EXPECT_EQ(desktop["Name"], "Arabic Kalvo");
  EXPECT_EQ(desktop["Exec"], "arabic-kalvo %F");
  EXPECT_EQ(desktop["MimeType"], mime.type + ";");
  EXPECT_EQ(mime.comment, document.name);
  EXPECT_EQ(mime.glob, "*." + document.extensions.first());
}

TEST(DesktopFiles, InstallPutsThemWhereTheDesktopLooks) {
  QTemporaryDir prefix;
  QProcess install;
  install.start(QStringLiteral(AK_CMAKE), {"--install", QStringLiteral(AK_BINARY_DIR),
                                           "--component", "desktop", "--prefix", prefix.path()});
  ASSERT_TRUE(install.waitForFinished(60000));
  ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

  EXPECT_EQ(readAll(prefix.path() + "/share/applications/arabic-kalvo.desktop"),
            readAll(kSource + "arabic-kalvo.desktop"));
  EXPECT_EQ(readAll(prefix.path() + "/share/mime/packages/arabic-kalvo.xml"),
            readAll(kSource + "arabic-kalvo.xml"));
  if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
    EXPECT_TRUE(readAll(prefix.path() + "/share/mime/globs2")
                    .contains("application/x-arabic-kalvo-document:*.qvdf"));
  }
}

}  // namespace
