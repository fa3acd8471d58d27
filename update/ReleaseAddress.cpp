#include "update/ReleaseAddress.h"

#include <QDir>
#include <QFileInfo>

#include "core/Globals.h"

namespace ReleaseAddress {

namespace {
constexpr int kNameAttempts = 1000;
const QString kVersionFilePath = QStringLiteral("/versioncheck/arabickalvoversioncheck.txt");

const QStringList kLinuxExtensions = {".tar.gz", ".tar.xz", ".tgz", ".deb", ".rpm", ".AppImage"};
const QStringList kMacExtensions = {".dmg", ".pkg", ".zip"};
const QStringList kWindowsExtensions = {".exe", ".msi", ".zip"};

int defaultPort(const QUrl& address) {
  return address.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80;
}

bool plainCharacter(QChar c) {
  if (c == u'/' || c == u'\\') return false;
  switch (c.category()) {
    case QChar::Other_Control:  // NUL, line ends, C1 controls
    case QChar::Other_Format:   // direction overrides that disguise the ending
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return false;
    default: return true;
  }
}

// The release extension name ends in, longest first ("rel.tar.gz": ".tar.gz", not ".gz").
QString matchingExtension(const QString& name, const QStringList& extensions) {
  QString best;
  for (const QString& extension : extensions) {
    if (extension.size() > best.size() && name.size() > extension.size() &&
        name.endsWith(extension, Qt::CaseInsensitive)) {
      best = name.right(extension.size());
    }
  }
  return best;
}
}  // namespace

bool schemeAllowed(const QUrl& address, bool allowHttp) {
  const QString scheme = address.scheme().toLower();
  return scheme == u"https" || (allowHttp && scheme == u"http");
}

QUrl versionFileAddress(const QString& serverBase, bool allowHttp) {
  QString base = serverBase.trimmed();
  while (base.endsWith(u'/')) base.chop(1);
  const QUrl url(base + kVersionFilePath, QUrl::StrictMode);
  if (base.isEmpty() || !url.isValid() || url.host().isEmpty() || !schemeAllowed(url, allowHttp)) {
    return {};
  }
  return url;
}

bool allowed(const QUrl& release, const QUrl& server, bool allowHttp) {
  return release.isValid() && !release.host().isEmpty() && schemeAllowed(release, allowHttp) &&
         release.scheme().compare(server.scheme(), Qt::CaseInsensitive) == 0 &&
         release.host().compare(server.host(), Qt::CaseInsensitive) == 0 &&
         release.port(defaultPort(release)) == server.port(defaultPort(server));
}

QStringList releaseExtensions(VersionFile::ReleaseTarget target) {
  if (target == VersionFile::ReleaseTarget::Linux) return kLinuxExtensions;
  return Globals::TargetMacOSMode ? kMacExtensions : kWindowsExtensions;
}

QString fileName(const QUrl& release, VersionFile::ReleaseTarget target) {
  // The segment is cut from the encoded path first, so "a%2Fb" is one segment holding a "/".
  const QString path = release.path(QUrl::FullyEncoded);
  const QString name = QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(u'/') + 1).toLatin1());
  if (name.isEmpty() || name.startsWith(u'.') || name.toUtf8().size() > MaxNameBytes) return {};
  for (const QChar c : name) {
    if (!plainCharacter(c)) return {};
  }
  if (matchingExtension(name, releaseExtensions(target)).isEmpty()) return {};
  return name;
}

QString partialPath(const QString& finalPath) { return finalPath + QStringLiteral(".part"); }

QString freeDownloadPath(const QString& folder, const QString& name) {
  const QDir dir(folder);
  QString suffix = matchingExtension(name, kLinuxExtensions + kMacExtensions + kWindowsExtensions);
  if (suffix.isEmpty()) {
    const QFileInfo info(name);
    if (!info.completeBaseName().isEmpty() && !info.suffix().isEmpty())
      suffix = u'.' + info.suffix();
  }
  const QString base = name.left(name.size() - suffix.size());
  auto taken = [](const QString& path) {
    const QFileInfo file(path);
    return file.exists() || file.isSymLink();  // a dangling link counts as taken
  };
  for (int n = 1; n <= kNameAttempts; ++n) {
    const QString candidate = n == 1 ? name : base + u' ' + QString::number(n) + suffix;
    const QString path = dir.filePath(candidate);
    if (!taken(path) && !taken(partialPath(path))) return path;
  }
  return {};
}

}  // namespace ReleaseAddress
