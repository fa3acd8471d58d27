#pragma once
// What a version file may ask of the download: only http or https (https unless plain http is
// allowed), only on the update server's host, and a plain file name that cannot leave the
// download folder or replace a file already there.
#include <QString>
#include <QUrl>

namespace ReleaseAddress {

// The version file's address on the update server, or an invalid address when the server is
// unset or not one the check may use.
QUrl versionFileAddress(const QString& serverBase, bool allowHttp);
bool schemeAllowed(const QUrl& address, bool allowHttp);
bool allowed(const QUrl& release, const QUrl& server, bool allowHttp);

// The decoded last path segment; empty when it is empty, "." or "..", or holds a separator, a
// control character or NUL.
QString fileName(const QUrl& release);

// A path in folder for name that neither exists nor has a partial download beside it: the name
// itself, else "base 2.ext", "base 3.ext"... Empty when no free name turns up.
QString freeDownloadPath(const QString& folder, const QString& name);
QString partialPath(const QString& finalPath);  // finalPath + ".part"

}  // namespace ReleaseAddress
