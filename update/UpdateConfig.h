#pragma once
// Where the version check and the download go and how long they wait. The program takes the
// build settings; tests point the check at their own server, folders and delays.
#include <QString>
#include <functional>

#include "update/VersionFile.h"
#include "update/VersionNumber.h"

class QWidget;

struct UpdateConfig {
  QString serverBase;      // update server's base address; empty: no update checks
  QString publicKey;       // base64 Ed25519 key that signs the releases
  bool allowHttp = false;  // plain http for the check and the download
  VersionNumber running;   // the running program's version
  VersionFile::ReleaseTarget releaseTarget = VersionFile::thisBuildsTarget();
  QString downloadFolder;         // empty: the user's desktop
  QString homeFolder;             // empty: the user's home
  int transferTimeoutMs = 30000;  // a silent server fails after this long without data
  int watchdogPeriodMs = 500;     // the update window's watchdog timer
  qint64 versionFileLimit = 64 * 1024;
  qint64 signatureLimit = 4 * 1024;
  qint64 downloadLimit = 0;             // the largest release; set from the build settings
  qint64 keepFreeBytes = 16 * 1048576;  // a download leaves this much free on its disk
  // Free bytes on the disk holding folder, -1 when not known.
  std::function<qint64(const QString& folder)> freeSpace;
  // Writes the local settings to the preferences database when the update window closes; the
  // shell installs the preferences module's saver. Unset: nothing is written.
  std::function<bool()> saveLocalSettings;
  // The window the update window stands in front of (the main window); the shell installs it.
  // Unset or null: the update window stands alone.
  std::function<QWidget*()> ownerWindow;

  static UpdateConfig fromBuildSettings();
};

// The configuration in force; starts as UpdateConfig::fromBuildSettings().
UpdateConfig& updateConfig();

// Replaces the configuration for the lifetime of the object (tests).
class ScopedUpdateConfig {
 public:
  explicit ScopedUpdateConfig(const UpdateConfig& config) : saved_(updateConfig()) {
    updateConfig() = config;
  }
  ~ScopedUpdateConfig() { updateConfig() = saved_; }
  ScopedUpdateConfig(const ScopedUpdateConfig&) = delete;
  ScopedUpdateConfig& operator=(const ScopedUpdateConfig&) = delete;

 private:
  UpdateConfig saved_;
};
