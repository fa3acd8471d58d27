// The desktop registration: the launcher entry and the MIME entry agree with the document type and
// name the icons, and cmake --install puts them and the icons where the desktop looks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "app/ApplicationIcon.h"
#include "core/FileTypes.h"
#include "tools/artwork/ArtworkTable.h"

namespace {

// AK_SOURCE_DIR is a build-time string literal; the trailing slash lets file names be appended.
const QString kSource = QStringLiteral(AK_SOURCE_DIR "/resources/desktop/");

QByteArray readAll(const QString& path) {
  QFile file(path);
  // A missing file reads as empty bytes, so it fails as a mismatch rather than throwing.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMap<QString, QString> desktopEntry(const QString& path) {
  QMap<QString, QString> entry;
  for (const QByteArray& line : readAll(path).split('\n')) {
    const qsizetype equals = line.indexOf('=');
    // Only lines with an = after their first character count, so group headers are skipped.
    // "Exec=arabic-kalvo %F" maps Exec to "arabic-kalvo %F", and a repeated key keeps its last
    // value.
    if (equals > 0)
      entry[QString::fromUtf8(line.left(equals))] = QString::fromUtf8(line.mid(equals + 1));
  }
  return entry;
}

struct MimeEntry {
  QString type, comment, glob, icon;
};

MimeEntry mimeEntry(const QString& path) {
  MimeEntry entry;
  QXmlStreamReader xml(readAll(path));
  while (!xml.atEnd()) {
    // For each element kind, the last one read wins.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"mime-type")
      entry.type = xml.attributes().value("type").toString();
    else if (xml.name() == u"comment")
      entry.comment = xml.readElementText();
    else if (xml.name() == u"glob")
      entry.glob = xml.attributes().value("pattern").toString();
    else if (xml.name() == u"icon")
      entry.icon = xml.attributes().value("name").toString();
  }
  // An XML error fails the test, but the entry read so far is still returned.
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
  // The launcher lists MIME types separated and ended by semicolons.
  EXPECT_EQ(desktop["MimeType"], mime.type + ";");
  EXPECT_EQ(mime.comment, document.name);
  EXPECT_EQ(mime.glob, "*." + document.extensions.first());
  // The icons by the names the artwork generator draws them under.
  EXPECT_EQ(desktop["Icon"], QString::fromLatin1(kApplicationIconName));
  EXPECT_EQ(desktop["Icon"].toStdString(), Artwork::ApplicationIcon);
  EXPECT_EQ(mime.icon.toStdString(), Artwork::DocumentIcon);
  // The document icon is named after the MIME type with its slash turned into a dash.
  EXPECT_EQ(QString(mime.type).replace(u'/', u'-'), mime.icon);
}

TEST(DesktopFiles, InstallPutsThemWhereTheDesktopLooks) {
  QTemporaryDir prefix;
  QProcess install;
  install.start(QStringLiteral(AK_CMAKE), {"--install", QStringLiteral(AK_BINARY_DIR),
                                           "--component", "desktop", "--prefix", prefix.path()});
  // Gives the install up to 60 seconds; a non-zero exit shows its error output.
  ASSERT_TRUE(install.waitForFinished(60000));
  ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

  // Installed files must match the sources byte for byte.
  EXPECT_EQ(readAll(prefix.path() + "/share/applications/arabic-kalvo.desktop"),
            readAll(kSource + "arabic-kalvo.desktop"));
  EXPECT_EQ(readAll(prefix.path() + "/share/mime/packages/arabic-kalvo.xml"),
            readAll(kSource + "arabic-kalvo.xml"));
  // Every size of the desktop's icon theme, for the program and for its documents.
  for (int size : Artwork::IconSizes) {
    SCOPED_TRACE(size);
    // hicolor folders are named by size, e.g. 48 gives hicolor/48x48/.
    const QString theme = prefix.path() + QStringLiteral("/share/icons/hicolor/%1x%1/").arg(size);
    for (const QString& icon :
         {theme + "apps/" + QString::fromStdString(std::string(Artwork::ApplicationIcon)),
          theme + "mimetypes/" + QString::fromStdString(std::string(Artwork::DocumentIcon))}) {
      const QImage picture(icon + ".png");
      // Each picture must be square at the folder's size and carry alpha.
      EXPECT_EQ(picture.size(), QSize(size, size)) << qPrintable(icon);
      EXPECT_TRUE(picture.hasAlphaChannel());
    }
  }
  // globs2 is checked only where update-mime-database can be found, and it must list the type with
  // its pattern.
  if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
    EXPECT_TRUE(readAll(prefix.path() + "/share/mime/globs2")
                    .contains("application/x-arabic-kalvo-document:*.qvdf"));
  }
}

}  // namespace
