#include "keyboard/KeyboardNotices.h"

#include "core/Errors.h"
#include "core/Globals.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"

namespace KeyboardNotices {
namespace {

bool localSettingTrue(const QString& key) {
  return SettingConvert::toBool(DictionaryModule::GetvaluefromLocalSettings(key));
}

}  // namespace

bool InstallNoticeWanted() {
  return Globals::TargetWin_32Mode &&
         !localSettingTrue(QStringLiteral("KeyboardInstallforPCwindow"));
}

bool AssistantNoticeWanted() {
  return Globals::TargetWin_32Mode &&
         !localSettingTrue(QStringLiteral("WindowsKeyboardAssistantCheck"));
}

void SilenceInstallNotice() {
  Errors::requireObject(JobGlobals::LocalSettings, "LocalSettings")
      .set(QStringLiteral("KeyboardInstallforPCwindow"), SettingValue(true));
}

}  // namespace KeyboardNotices
