#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include "platform/LinuxScriptHost.h"

namespace {

using Platform::LinuxScriptHost;

const QString PrivateType = QStringLiteral("application/x-test-private-payload");

TEST(LinuxScriptHost, RunsNoScriptAndSaysWhy) {
  LinuxScriptHost host;
  const Platform::ScriptResult outcome = host.compileAndRun(QStringLiteral("return 1"));
  EXPECT_FALSE(outcome.ran);
  EXPECT_TRUE(outcome.result.isEmpty());
  EXPECT_FALSE(outcome.error.isEmpty());
}

TEST(LinuxScriptHost, PrivateDataReplacesTheClipboardUnderItsOwnType) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QStringLiteral("what the user copied"));
  const QByteArray bytes("\x00payload\xff\r\n", 11);

  LinuxScriptHost host;
  ASSERT_TRUE(host.placePrivateData(PrivateType, bytes));
  const QMimeData* held = clipboard->mimeData();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->formats(), QStringList{PrivateType});
  EXPECT_EQ(held->data(PrivateType), bytes);
  EXPECT_TRUE(clipboard->text().isEmpty());

  // Without a type nothing is placed and the clipboard is left as it was.
  EXPECT_FALSE(host.placePrivateData(QString(), bytes));
  EXPECT_EQ(clipboard->mimeData()->data(PrivateType), bytes);
}

// A folder of stand-in programs: each an executable file that does nothing.
class ProgramFolder {
 public:
  void add(const QString& name, bool executable = true) {
    QFile file(dir_.path() + u'/' + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) permissions |= QFile::ExeOwner;
    file.setPermissions(permissions);
  }
  QString path() const { return dir_.path(); }
  QString pathOf(const QString& name) const { return dir_.path() + u'/' + name; }

 private:
  QTemporaryDir dir_;
};

TEST(LinuxScriptHost, InputSourceSettingsComeFromTheCurrentDesktopFirst) {
  struct Case {
    QStringList installed;
    QString desktop;
    QString program;  // empty: none found
    QStringList arguments;
  };
  const QStringList gnomeAndXfce{"gnome-control-center", "xfce4-keyboard-settings"};
  const Case cases[] = {
      {gnomeAndXfce, "XFCE", "xfce4-keyboard-settings", {}},
      {gnomeAndXfce, "ubuntu:GNOME", "gnome-control-center", {"keyboard"}},
      {gnomeAndXfce, "", "gnome-control-center", {"keyboard"}},
      {gnomeAndXfce, "Sway", "gnome-control-center", {"keyboard"}},
      {{"systemsettings5"}, "KDE", "systemsettings5", {"kcm_keyboard"}},
      {{"systemsettings", "systemsettings5"}, "kde", "systemsettings", {"kcm_keyboard"}},
      {{"cinnamon-settings"}, "X-Cinnamon", "cinnamon-settings", {"keyboard"}},
      {{"gedit", "settings"}, "GNOME", "", {}},
      {{}, "GNOME", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.installed.join(u',') + u'/' + c.desktop).toStdString());
    ProgramFolder folder;
    for (const QString& name : c.installed) folder.add(name);
    const auto found = Platform::findInputSourceSettings({folder.path()}, c.desktop);
    if (c.program.isEmpty()) {
      EXPECT_FALSE(found.has_value());
      continue;
    }
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->program, folder.pathOf(c.program));
    EXPECT_EQ(found->arguments, c.arguments);
  }
}

TEST(LinuxScriptHost, AProgramThatCannotBeRunIsNotOffered) {
  ProgramFolder folder;
  folder.add(QStringLiteral("gnome-control-center"), false);
  EXPECT_FALSE(Platform::findInputSourceSettings({folder.path()}, QStringLiteral("GNOME")));
  EXPECT_FALSE(Platform::findInputSourceSettings({}, QStringLiteral("GNOME")));
}

// The settings program is started by its path with the fixed arguments: no shell reads them.
TEST(LinuxScriptHost, OpensTheSettingsProgramFoundOnPath) {
  ProgramFolder folder;
  folder.add(QStringLiteral("xfce4-keyboard-settings"));
  folder.add(QStringLiteral("gnome-control-center"));
  const QByteArray savedPath = qgetenv("PATH");
  const QByteArray savedDesktop = qgetenv("XDG_CURRENT_DESKTOP");
  qputenv("XDG_CURRENT_DESKTOP", "GNOME");

  QList<QPair<QString, QStringList>> launched;
  bool launchSucceeds = true;
  LinuxScriptHost host([&](const QString& program, const QStringList& arguments) {
    launched.append({program, arguments});
    return launchSucceeds;
  });

  qputenv("PATH", (QStringLiteral("/nonexistent:") + folder.path()).toLocal8Bit());
  EXPECT_TRUE(host.openInputSourceSettings(QStringLiteral("  tell application \"x\"")));
  EXPECT_TRUE(host.openInputSourceSettings(QString()));
  launchSucceeds = false;
  EXPECT_FALSE(host.openInputSourceSettings(QString()));
  ASSERT_EQ(launched.size(), 3);
  for (const auto& launch : launched) {
    EXPECT_EQ(launch.first, folder.pathOf(QStringLiteral("gnome-control-center")));
    EXPECT_EQ(launch.second, QStringList{QStringLiteral("keyboard")});
  }

  // Nothing installed: nothing is started.
  launched.clear();
  qputenv("PATH", "/nonexistent");
  EXPECT_FALSE(host.openInputSourceSettings(QString()));
  EXPECT_TRUE(launched.isEmpty());

  qputenv("PATH", savedPath);
  qputenv("XDG_CURRENT_DESKTOP", savedDesktop);
}

}  // namespace
