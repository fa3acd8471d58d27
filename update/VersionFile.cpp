#include "update/VersionFile.h"

#include <QStringList>

#include "core/Globals.h"

namespace VersionFile {

ReleaseTarget thisBuildsTarget() {
#ifdef Q_OS_LINUX
  return ReleaseTarget::Linux;
#else
  return ReleaseTarget::ByPlatformMode;
#endif
}

QString addressTag(ReleaseTarget target) {
  if (target == ReleaseTarget::Linux) return QStringLiteral("<urllinux>");
  return Globals::TargetMacOSMode ? QStringLiteral("<urlmac>") : QStringLiteral("<urlpc>");
}

void parse(const QString& text, const QString& addressTag, Offer& offer) {
  QString joined = text;
  joined.remove(u'\n').remove(u'\r');
  QStringList records = joined.split(QStringLiteral("<;;>"));
  records.removeLast();  // the text after the last end mark, or all of it when there is none
  for (const QString& record : records) {
    const QString value = record.section(QStringLiteral("<;>"), 1, 1);
    auto has = [&record](const QString& tag) { return record.contains(tag, Qt::CaseInsensitive); };
    if (has(QStringLiteral("<Name>"))) {
      offer.DownloadedName = value;
    } else if (has(QStringLiteral("<Version>"))) {
      offer.DownloadedVersion = value;
    } else if (has(QStringLiteral("<UpdateType>"))) {
      // read and dropped
    } else if (!addressTag.isEmpty() && has(addressTag)) {
      offer.DownloadedURL = value;
    }
  }
}

}  // namespace VersionFile
