#pragma once
// The program's key tables for a chosen input method, set up once per test program.
#include <gtest/gtest.h>

#include <QString>

#include "core/SettingValue.h"
#include "engine/export/EngineSetup.h"
#include "engine/tables/KeyCodeSystemModule.h"
#include "engine/tables/ScrambleModule.h"
#include "engine/typing/KeyboardMapping.h"
#include "storage/preferences/EnginePreferences.h"
#include "storage/settings/JobGlobals.h"

inline QString cp(char32_t c) { return QString::fromUcs4(&c, 1); }

class KeyTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ScrambleModule::SetKeyPiecesFromBuild();
    JobGlobals::Preferences = makeSettingsDict();
    KeyCodeSystemModule::SetupArabicCodeDicts(EnginePreferences::allLigatures());
  }

  static void useMethod(int32_t method) {
    JobGlobals::Preferences->set("InputMethodPopupMenu", SettingValue(method));
    KeyCodeSystemModule::SetKeyboardPreferences(EnginePreferences::inputMethod());
  }
};
