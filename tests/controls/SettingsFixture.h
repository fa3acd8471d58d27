#pragma once
// Fresh live settings dictionaries for one test; the previous ones come back afterwards.
#include "storage/settings/JobGlobals.h"

class ScopedSettings {
 public:
  ScopedSettings()
      : preferences_(JobGlobals::Preferences), localSettings_(JobGlobals::LocalSettings) {
    JobGlobals::Preferences = makeSettingsDict();
    JobGlobals::LocalSettings = makeSettingsDict();
  }
  ~ScopedSettings() {
    JobGlobals::Preferences = preferences_;
    JobGlobals::LocalSettings = localSettings_;
  }
  SettingsDict& prefs() const { return *JobGlobals::Preferences; }
  SettingsDict& local() const { return *JobGlobals::LocalSettings; }

 private:
  SettingsDictPtr preferences_, localSettings_;
};
