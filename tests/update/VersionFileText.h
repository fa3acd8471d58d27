#pragma once
// The version file an update server on 127.0.0.1 serves, as the program's check reads it.
#include <QByteArray>
#include <QString>

inline const QByteArray kVersionPath = "/versioncheck/arabickalvoversioncheck.txt";

// Offers version; the Linux release is at linuxRelease (a whole address; empty leaves its record
// out), the other platforms' releases on the server at base.
inline QByteArray versionFileText(const QString& base, const QString& version,
                                  const QString& linuxRelease) {
  const QString linuxRecord =
      linuxRelease.isEmpty() ? QString() : "<urllinux><;>" + linuxRelease + "<;;>\r\n";
  const QString file = "<Name><;>Arabic Kalvo<;;>\r\n<Version><;>" + version +
                       "<;;>\r\n<UpdateType><;>u<;;>\r\n" + linuxRecord + "<urlmac><;>" + base +
                       "/downloads/rel.dmg<;;>\r\n<urlpc><;>" + base + "/downloads/rel.exe<;;>\r\n";
  return file.toUtf8();
}
