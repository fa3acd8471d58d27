#pragma once
// A fresh application object over a recording double, with the run flags start-up reads put
// back to their program-start values and a lock folder of its own.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "app/App.h"
#include "core/Globals.h"
#include "storage/settings/JobGlobals.h"
#include "storage/settings/SettingsInMemory.h"
#include "tests/app/RecordingSteps.h"
#include "tests/support/RecordingMessageService.h"

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Globals::ApplicationOpened = false;
    Globals::QuitRequired = false;
    Globals::TargetMacAppStoreMode = false;
    JobGlobals::Preferences = nullptr;
    JobGlobals::LocalSettings = nullptr;
    // An earlier run on its defaults would decide whether the first-run question comes.
    SettingsInMemory::stop();
  }
  void TearDown() override {
    Globals::ApplicationOpened = false;
    Globals::QuitRequired = false;
    Globals::TargetMacAppStoreMode = false;
  }

  std::unique_ptr<ArabicKalvoApp> makeApp(double clockValue = 2.0e9) {
    AppOptions options;
    options.runtimeFolder = runtime.path();
    options.clock = [clockValue] { return clockValue; };
    return std::make_unique<ArabicKalvoApp>(shell, options);
  }

  QTemporaryDir runtime;
  std::shared_ptr<RecordingSteps> shell = std::make_shared<RecordingSteps>();
  ScopedRecordingMessages messages;
};
