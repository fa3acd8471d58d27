#include "update/UpdateConfig.h"

#include <QStorageInfo>

#include "BuildSettings.h"

UpdateConfig UpdateConfig::fromBuildSettings() {
  UpdateConfig config;
  config.serverBase = QString::fromUtf8(BuildSettings::UpdateServer);
  config.publicKey = QString::fromLatin1(BuildSettings::UpdatePublicKey);
  config.allowHttp = BuildSettings::UpdateAllowHttp;
  config.running = VersionNumber(
      {BuildSettings::VersionMajor, BuildSettings::VersionMinor, BuildSettings::VersionPatch});
  config.downloadLimit = BuildSettings::UpdateDownloadLimitMiB * 1048576;
  config.freeSpace = [](const QString& folder) -> qint64 {
    const QStorageInfo storage(folder);
    return storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
  };
  return config;
}

UpdateConfig& updateConfig() {
  static UpdateConfig config = UpdateConfig::fromBuildSettings();
  return config;
}
