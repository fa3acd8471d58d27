#include "platform/LinuxSettingsOpener.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace Platform {

const std::vector<KeyboardSettingsProgram>& keyboardSettingsPrograms() {
  static const std::vector<KeyboardSettingsProgram> table = {
      {{"GNOME", "Unity", "ubuntu"}, "gnome-control-center", {"keyboard"}},
      {{"KDE"}, "systemsettings", {"kcm_keyboard"}},
      {{"KDE"}, "systemsettings5", {"kcm_keyboard"}},
      {{"XFCE"}, "xfce4-keyboard-settings", {}},
      {{"X-Cinnamon", "Cinnamon"}, "cinnamon-settings", {"keyboard"}},
      {{"MATE"}, "mate-keyboard-properties", {}},
      {{"Budgie"}, "budgie-control-center", {"keyboard"}},
      {{"LXQt"}, "lxqt-config-input", {}},
  };
  return table;
}

std::optional<SettingsCommand> chooseKeyboardSettingsCommand(const QStringList& desktops,
                                                             const ProgramFinder& find) {
  auto tryRow = [&](const KeyboardSettingsProgram& row) -> std::optional<SettingsCommand> {
    const QString found = find(row.program);
    // Only an absolute path is run, so the current folder never supplies the program.
    if (found.isEmpty() || !QFileInfo(found).isAbsolute()) return std::nullopt;
    return SettingsCommand{found, row.arguments};
  };
  for (const QString& desktop : desktops) {
    for (const KeyboardSettingsProgram& row : keyboardSettingsPrograms()) {
      if (!row.desktops.contains(desktop.trimmed(), Qt::CaseInsensitive)) continue;
      if (auto command = tryRow(row)) return command;
    }
  }
  for (const KeyboardSettingsProgram& row : keyboardSettingsPrograms()) {
    if (auto command = tryRow(row)) return command;
  }
  return std::nullopt;
}

LinuxSettingsOpener::LinuxSettingsOpener()
    : LinuxSettingsOpener(
          qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts),
          [](const QString& name) { return QStandardPaths::findExecutable(name); },
          [](const QString& program, const QStringList& arguments) {
            return QProcess::startDetached(program, arguments);
          }) {}

LinuxSettingsOpener::LinuxSettingsOpener(QStringList desktops, ProgramFinder find, Starter start)
    : desktops_(std::move(desktops)), find_(std::move(find)), start_(std::move(start)) {}

bool LinuxSettingsOpener::openKeyboardSettings() {
  const std::optional<SettingsCommand> command = chooseKeyboardSettingsCommand(desktops_, find_);
  return command && start_(command->program, command->arguments);
}

}  // namespace Platform
