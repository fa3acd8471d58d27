#pragma once
// What a version file may ask of the download: only http or https (https unless plain http is
// allowed), only on the update server itself (scheme, host and port), and a plain release name
// that cannot leave the download folder, hide itself or replace a file already there.
#include <QString>
#include <QStringList>
#include <QUrl>

#include "update/VersionFile.h"

namespace ReleaseAddress {

// The version file's address on the update server, or an invalid address when the server is
// unset or not one the check may use.
QUrl versionFileAddress(const QString& serverBase, bool allowHttp);
bool schemeAllowed(const QUrl& address, bool allowHttp);
// The release is on the server: the same scheme, host and port.
bool allowed(const QUrl& release, const QUrl& server, bool allowHttp);

// The endings a release of the target comes in (".tar.gz", ".deb"...).
QStringList releaseExtensions(VersionFile::ReleaseTarget target);

// The decoded last path segment when it is a plain release name: no leading dot, no separator,
// no control or format character, at most MaxNameBytes in UTF-8, and ending in one of the
// target's release extensions. Empty otherwise.
inline constexpr int MaxNameBytes = 200;
QString fileName(const QUrl& release, VersionFile::ReleaseTarget target);

// A path in folder for name that neither exists nor has a partial download beside it: the name
// itself, else "base 2.ext", "base 3.ext"... (a release extension stays whole: "rel 2.tar.gz").
// Empty when no free name turns up.
QString freeDownloadPath(const QString& folder, const QString& name);
QString partialPath(const QString& finalPath);  // finalPath + ".part"

}  // namespace ReleaseAddress
