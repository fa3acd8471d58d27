#pragma once
// Builds the program's engine tables once for a test suite, as start-up does, without disturbing
// the live preferences the suite's own fixture sets up.
#include "engine/export/EngineSetup.h"
#include "engine/tables/KeyCodeSystemModule.h"
#include "engine/tables/ScrambleModule.h"
#include "storage/preferences/EnginePreferences.h"
#include "storage/settings/JobGlobals.h"

inline void setUpProgramEngineTables() {
  ScrambleModule::SetKeyPiecesFromBuild();
  const SettingsDictPtr kept = JobGlobals::Preferences;
  JobGlobals::Preferences = makeSettingsDict();
  KeyCodeSystemModule::SetupArabicCodeDicts(EnginePreferences::allLigatures());
  JobGlobals::Preferences = kept;
}
