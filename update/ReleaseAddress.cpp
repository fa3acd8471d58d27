#include "update/ReleaseAddress.h"

#include <QDir>
#include <QFileInfo>

namespace ReleaseAddress {

namespace {
constexpr int kMaxNameLength = 255;
constexpr int kNameAttempts = 1000;
const QString kVersionFilePath = QStringLiteral("/versioncheck/arabickalvoversioncheck.txt");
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
         release.host().compare(server.host(), Qt::CaseInsensitive) == 0;
}

QString fileName(const QUrl& release) {
  // The segment is cut from the encoded path first, so "a%2Fb" is one segment holding a "/".
  const QString path = release.path(QUrl::FullyEncoded);
  const QString name = QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(u'/') + 1).toLatin1());
  if (name.isEmpty() || name == u"." || name == u".." || name.size() > kMaxNameLength) return {};
  for (const QChar c : name) {
    if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F) return {};
  }
  return name;
}

QString partialPath(const QString& finalPath) { return finalPath + QStringLiteral(".part"); }

QString freeDownloadPath(const QString& folder, const QString& name) {
  const QDir dir(folder);
  const QFileInfo info(name);
  // "rel.bin" becomes "rel 2.bin"; a name without a base (".config") becomes ".config 2".
  const QString base = info.completeBaseName().isEmpty() ? name : info.completeBaseName();
  const QString suffix = info.completeBaseName().isEmpty() || info.suffix().isEmpty()
                             ? QString()
                             : u'.' + info.suffix();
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
