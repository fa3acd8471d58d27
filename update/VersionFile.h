#pragma once
// The version file on the update server: records ended by "<;;>", each a tag, "<;>" and a value.
// Line ends carry no meaning, tags are found anywhere in a record in any letter case, and the
// text after the last "<;;>" is ignored.
#include <QString>

namespace VersionFile {

struct Offer {
  QString DownloadedName;
  QString DownloadedVersion;
  QString DownloadedURL;
};

// Which release address a build reads. A Linux build reads "<urllinux>"; a build for the other
// desktops reads "<urlmac>" in Mac mode and "<urlpc>" in Windows mode.
enum class ReleaseTarget { Linux, ByPlatformMode };
ReleaseTarget thisBuildsTarget();
QString addressTag(ReleaseTarget target);

// Reads the records of text into offer, in order; a later record of a kind replaces an earlier
// one, and a kind without a record keeps the value offer had.
void parse(const QString& text, const QString& addressTag, Offer& offer);

}  // namespace VersionFile
