#include "platform/LinuxScriptHost.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>

namespace Platform {

namespace {

struct KnownSettings {
  const char* desktop;  // as XDG_CURRENT_DESKTOP names it
  const char* program;
  QStringList arguments;
};

// Each opens the page on which keyboard layouts (input sources) are added and chosen.
const QList<KnownSettings>& knownSettings() {
  static const QList<KnownSettings> list{
      {"GNOME", "gnome-control-center", {QStringLiteral("keyboard")}},
      {"KDE", "systemsettings", {QStringLiteral("kcm_keyboard")}},
      {"KDE", "systemsettings5", {QStringLiteral("kcm_keyboard")}},
      {"XFCE", "xfce4-keyboard-settings", {}},
      {"X-Cinnamon", "cinnamon-settings", {QStringLiteral("keyboard")}},
      {"MATE", "mate-keyboard-properties", {}},
      {"LXQt", "lxqt-config-input", {}},
  };
  return list;
}

}  // namespace

bool placeOnSystemClipboard(const QString& type, const QByteArray& bytes) {
  if (type.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  auto* data = new QMimeData;
  data->setData(type, bytes);
  clipboard->setMimeData(data);  // the clipboard owns it now
  const QMimeData* held = clipboard->mimeData();
  return held && held->hasFormat(type) && held->data(type) == bytes;
}

std::optional<SettingsProgram> findInputSourceSettings(const QStringList& searchFolders,
                                                       const QString& currentDesktop) {
  if (searchFolders.isEmpty()) return std::nullopt;
  const QStringList desktops = currentDesktop.split(u':', Qt::SkipEmptyParts);
  auto find = [&](bool ofCurrentDesktop) -> std::optional<SettingsProgram> {
    for (const KnownSettings& known : knownSettings()) {
      const bool current =
          desktops.contains(QString::fromLatin1(known.desktop), Qt::CaseInsensitive);
      if (current != ofCurrentDesktop) continue;
      const QString path =
          QStandardPaths::findExecutable(QString::fromLatin1(known.program), searchFolders);
      if (!path.isEmpty()) return SettingsProgram{path, known.arguments};
    }
    return std::nullopt;
  };
  if (auto program = find(true)) return program;
  return find(false);
}

LinuxScriptHost::LinuxScriptHost(Launcher launcher) : launcher_(std::move(launcher)) {
  if (!launcher_) {
    launcher_ = [](const QString& program, const QStringList& arguments) {
      return QProcess::startDetached(program, arguments);
    };
  }
}

ScriptResult LinuxScriptHost::compileAndRun(const QString&) {
  return {false, QString(), QStringLiteral("This system has no AppleScript host.")};
}

bool LinuxScriptHost::placePrivateData(const QString& type, const QByteArray& bytes) {
  return placeOnSystemClipboard(type, bytes);
}

bool LinuxScriptHost::openInputSourceSettings(const QString&) {
  const QStringList folders =
      qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
  const auto settings =
      findInputSourceSettings(folders, qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
  return settings && launcher_(settings->program, settings->arguments);
}

}  // namespace Platform
