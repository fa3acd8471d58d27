/*
 * Checks how settings are read from the global dictionaries. It covers the accessors before the
 * dictionaries exist and for missing keys, the two keys read by EnginePreferences, and the
 * ordering, replacement and bounds of SettingsDict. The Accessors fixture resets both global
 * pointers after each test, so no dictionary outlives its test.
 */
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/Globals.h"
#include "storage/preferences/EnginePreferences.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"

namespace {

class Accessors : public ::testing::Test {
 protected:
  void TearDown() override {
    JobGlobals::Preferences.reset();
    JobGlobals::LocalSettings.reset();
  }
};

TEST_F(Accessors, BeforeTheDictionariesExistGiveNoValueAndReport) {
  JobGlobals::Preferences.reset();
  JobGlobals::LocalSettings.reset();
  // With no dictionary, the accessor returns monostate and records the exception number and report
  // instead of throwing.
  const SettingValue p = DictionaryModule::GetvaluefromPreferences("WrapCheckBox");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(p));
  EXPECT_EQ(Globals::CurrentExceptonNo, "Dict Engine-005");
  EXPECT_EQ(Globals::LastExceptionReport(), "Dict Engine-005\nE-002 Error (Nil Object)");

  const SettingValue l = DictionaryModule::GetvaluefromLocalSettings("SkipThisVersion");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(l));
  EXPECT_EQ(Globals::CurrentExceptonNo, "Dict Engine-003");
}

TEST_F(Accessors, MissingKeyReadsAsEmptyTextAndIsNotAdded) {
  JobGlobals::Preferences = makeSettingsDict();
  JobGlobals::Preferences->set("DisplayFontSizeField", int32_t{32});
  // A missing key reads as an empty QString, and the read does not insert it, since count stays at
  // 1.
  const SettingValue v = DictionaryModule::GetvaluefromPreferences("NoSuchKey");
  ASSERT_TRUE(std::holds_alternative<QString>(v));
  EXPECT_TRUE(std::get<QString>(v).isEmpty());
  EXPECT_EQ(JobGlobals::Preferences->count(), 1);
  EXPECT_EQ(
      SettingConvert::toInt32(DictionaryModule::GetvaluefromPreferences("DisplayFontSizeField")),
      32);
}

// The two settings the engine's callers pass it: a wrong key would leave the engine at its
// defaults whatever the user chose.
TEST_F(Accessors, TheEnginePreferencesReadTheirOwnKeys) {
  JobGlobals::Preferences = makeSettingsDict();
  // An absent key gives false and 0.
  EXPECT_FALSE(EnginePreferences::allLigatures());  // absent
  EXPECT_EQ(EnginePreferences::inputMethod(), 0);
  JobGlobals::Preferences->set(QStringLiteral("LigatureCheckBox"), SettingValue(true));
  JobGlobals::Preferences->set(QStringLiteral("InputMethodPopupMenu"), SettingValue(int32_t{2}));
  EXPECT_TRUE(EnginePreferences::allLigatures());
  EXPECT_EQ(EnginePreferences::inputMethod(), 2);
  // Setting false and 1 afterwards shows that the values are read on each call.
  JobGlobals::Preferences->set(QStringLiteral("LigatureCheckBox"), SettingValue(false));
  JobGlobals::Preferences->set(QStringLiteral("InputMethodPopupMenu"), SettingValue(int32_t{1}));
  EXPECT_FALSE(EnginePreferences::allLigatures());
  EXPECT_EQ(EnginePreferences::inputMethod(), 1);
}

TEST(SettingsDict, KeysEnumerateAndReplace) {
  SettingsDict d;
  d.set("a", int32_t{1});
  d.set("b", "text");
  // Setting an existing key replaces its value in place and keeps its first position, so keyAt
  // still lists a, then b.
  d.set("a", 2.5);
  ASSERT_EQ(d.count(), 2);
  EXPECT_EQ(d.keyAt(0), "a");
  EXPECT_EQ(d.keyAt(1), "b");
  EXPECT_EQ(d.value("a"), SettingValue{2.5});
  EXPECT_EQ(d.value("b"), SettingValue{QString("text")});
  // An index equal to count throws OutOfBoundsError.
  EXPECT_THROW(d.keyAt(2), OutOfBoundsError);
  // remove returns true for a present key, and the later keys shift down: b moves to index 0.
  EXPECT_TRUE(d.remove("a"));
  EXPECT_EQ(d.count(), 1);
  EXPECT_EQ(d.keyAt(0), "b");
}

}  // namespace
