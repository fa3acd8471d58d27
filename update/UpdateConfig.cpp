#include "update/UpdateConfig.h"

#include "BuildSettings.h"

UpdateConfig UpdateConfig::fromBuildSettings() {
  UpdateConfig config;
  config.serverBase = QString::fromUtf8(BuildSettings::UpdateServer);
  config.publicKey = QString::fromLatin1(BuildSettings::UpdatePublicKey);
  config.allowHttp = BuildSettings::UpdateAllowHttp;
  config.running = VersionNumber(
      {BuildSettings::VersionMajor, BuildSettings::VersionMinor, BuildSettings::VersionPatch});
  return config;
}

UpdateConfig& updateConfig() {
  static UpdateConfig config = UpdateConfig::fromBuildSettings();
  return config;
}
