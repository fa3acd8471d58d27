#include <optional>

#include "core/SettingValue.h"
#include "tests/app/ShellFixture.h"

namespace {

constexpr double kNow = 2.0e9;

class UpdateTrigger : public ShellFixture {};

TEST_F(UpdateTrigger, RunsWeeklyWhenWanted) {
  struct Case {
    const char* name;
    std::optional<bool> wanted;  // the "CheckUpdateweeklyCheck" entry; none = missing
    std::optional<double> stored;
    bool storeEdition;
    bool checks;
    std::optional<double> storedAfter;
  };
  const Case cases[] = {
      {"first start: only the date is stored", std::nullopt, std::nullopt, false, false, kNow},
      {"stored date of 0", true, 0.0, false, false, kNow},
      {"exactly a week ago", std::nullopt, kNow - 604800, false, false, kNow - 604800},
      // The check itself renews the date once it has its answer; starting it renews nothing.
      {"one second more than a week", std::nullopt, kNow - 604801, false, true, kNow - 604801},
      {"wanted explicitly", true, kNow - 604801, false, true, kNow - 604801},
      {"not wanted", false, kNow - 604801, false, false, kNow - 604801},
      {"not wanted on a first start", false, std::nullopt, false, false, std::nullopt},
      {"store edition", std::nullopt, kNow - 604801, true, false, kNow - 604801},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell->calls.clear();
    JobGlobals::LocalSettings = makeSettingsDict();
    if (c.wanted) JobGlobals::LocalSettings->set("CheckUpdateweeklyCheck", *c.wanted);
    if (c.stored) JobGlobals::LocalSettings->set("UpdatecheckedDate", *c.stored);
    Globals::TargetMacAppStoreMode = c.storeEdition;
    auto app = makeApp(kNow);
    app->Updatecheck();
    EXPECT_EQ(shell->calls.contains("startAutomaticUpdateCheck"), c.checks);
    const SettingValue after = JobGlobals::LocalSettings->value("UpdatecheckedDate");
    if (c.storedAfter) {
      EXPECT_EQ(SettingConvert::toDouble(after), *c.storedAfter);
    } else {
      EXPECT_EQ(kindOf(after), SettingKind::None);
    }
  }
}

TEST_F(UpdateTrigger, MissingLocalSettingsAreReportedNotFatal) {
  auto app = makeApp(kNow);
  app->Updatecheck();
  EXPECT_TRUE(shell->calls.isEmpty());
  EXPECT_TRUE(Globals::LastExceptionReport().startsWith("PrefApp Engine-008"));
}

}  // namespace
