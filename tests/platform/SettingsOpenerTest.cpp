// The desktop keyboard settings: which program the session gets, with which fixed arguments, and
// that only a program found on the path is started, directly.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/LinuxSettingsOpener.h"
#include "platform/SettingsOpener.h"

namespace {

using Platform::chooseKeyboardSettingsCommand;
using Platform::SettingsCommand;

// A finder that knows the given programs under /usr/bin.
Platform::ProgramFinder installed(QStringList programs) {
  return [programs](const QString& name) {
    return programs.contains(name) ? "/usr/bin/" + name : QString();
  };
}

TEST(SettingsOpenerTest, TheSessionsDesktopComesFirstThenTheTableOrder) {
  struct Case {
    const char* name;
    QStringList desktops;
    QStringList programs;
    std::optional<SettingsCommand> command;
  } cases[] = {
      {"GNOME",
       {"GNOME"},
       {"gnome-control-center", "xfce4-keyboard-settings"},
       SettingsCommand{"/usr/bin/gnome-control-center", {"keyboard"}}},
      {"Xfce over an installed GNOME",
       {"XFCE"},
       {"gnome-control-center", "xfce4-keyboard-settings"},
       SettingsCommand{"/usr/bin/xfce4-keyboard-settings", {}}},
      {"Ubuntu's list, names in any case",
       {"ubuntu", "gnome"},
       {"gnome-control-center"},
       SettingsCommand{"/usr/bin/gnome-control-center", {"keyboard"}}},
      {"Plasma 5 only",
       {"KDE"},
       {"systemsettings5"},
       SettingsCommand{"/usr/bin/systemsettings5", {"kcm_keyboard"}}},
      {"Cinnamon",
       {"X-Cinnamon"},
       {"cinnamon-settings", "gnome-control-center"},
       SettingsCommand{"/usr/bin/cinnamon-settings", {"keyboard"}}},
      {"desktop's own program missing",
       {"MATE"},
       {"lxqt-config-input"},
       SettingsCommand{"/usr/bin/lxqt-config-input", {}}},
      {"no desktop named",
       {},
       {"mate-keyboard-properties", "systemsettings"},
       SettingsCommand{"/usr/bin/systemsettings", {"kcm_keyboard"}}},
      {"nothing installed", {"GNOME"}, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseKeyboardSettingsCommand(c.desktops, installed(c.programs)), c.command)
        << c.name;
  }
}

TEST(SettingsOpenerTest, OnlyAProgramFoundOnThePathIsStartedWithItsFixedArguments) {
  QTemporaryDir bin;
  ASSERT_TRUE(bin.isValid());
  auto onPath = [&](const QString& name) {
    return QStandardPaths::findExecutable(name, {bin.path()});
  };
  QStringList started;
  auto start = [&](const QString& program, const QStringList& arguments) {
    started << program << arguments;
    return true;
  };
  Platform::LinuxSettingsOpener opener({"GNOME"}, onPath, start);

  EXPECT_FALSE(opener.openKeyboardSettings());
  EXPECT_TRUE(started.isEmpty());

  // A file that is there but not executable is no program.
  const QString program = bin.filePath("gnome-control-center");
  QFile file(program);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\nexit 0\n");
  file.close();
  EXPECT_FALSE(opener.openKeyboardSettings());

  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_TRUE(opener.openKeyboardSettings());
  EXPECT_EQ(started, QStringList({program, "keyboard"}));

  // A finder that answers with a relative path never has it run.
  started.clear();
  Platform::LinuxSettingsOpener relative(
      {"GNOME"}, [](const QString& name) { return name; }, start);
  EXPECT_FALSE(relative.openKeyboardSettings());
  EXPECT_TRUE(started.isEmpty());
}

TEST(SettingsOpenerTest, UntilAnOpenerIsInstalledNothingIsOpened) {
  EXPECT_FALSE(Platform::settingsOpener().openKeyboardSettings());
}

}  // namespace
