#pragma once
// The keyboard settings of the Linux desktops: a fixed table of each desktop's keyboard-settings
// program and its fixed arguments. The program is looked up on the PATH and started detached,
// directly (no shell); the desktop the session names (XDG_CURRENT_DESKTOP) is tried first, then
// every other row in table order. Nothing found means nothing is opened.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/SettingsOpener.h"

namespace Platform {

struct SettingsCommand {
  QString program;  // the absolute path of the program found
  QStringList arguments;
  bool operator==(const SettingsCommand&) const = default;
};

struct KeyboardSettingsProgram {
  QStringList desktops;  // XDG_CURRENT_DESKTOP names this row serves, compared ignoring case
  QString program;       // a bare program name, looked up on the PATH
  QStringList arguments;
};

// The table, in the order rows are tried when the session's desktop has none of its own.
const std::vector<KeyboardSettingsProgram>& keyboardSettingsPrograms();

// Finds a bare program name; the empty text when it is not there.
using ProgramFinder = std::function<QString(const QString& name)>;

// The command to run for a session whose desktop list is `desktops` (XDG_CURRENT_DESKTOP split
// at ":"): the first row of the session's own desktops whose program is found, else the first
// row of the whole table whose program is found. None when no program is found.
std::optional<SettingsCommand> chooseKeyboardSettingsCommand(const QStringList& desktops,
                                                             const ProgramFinder& find);

class LinuxSettingsOpener final : public SettingsOpener {
 public:
  // Starts a program detached; true when it started.
  using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;

  // The session's desktops, the PATH lookup and QProcess::startDetached.
  LinuxSettingsOpener();
  LinuxSettingsOpener(QStringList desktops, ProgramFinder find, Starter start);

  bool openKeyboardSettings() override;

 private:
  QStringList desktops_;
  ProgramFinder find_;
  Starter start_;
};

}  // namespace Platform
