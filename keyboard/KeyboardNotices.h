#pragma once
// When the two Windows-mode keyboard notices are shown, and what their answers store. Both are
// shown in Windows mode only; each is silenced by its own local setting.
namespace KeyboardNotices {

// Windows mode and LocalSettings "KeyboardInstallforPCwindow" not true.
bool InstallNoticeWanted();
// Windows mode and LocalSettings "WindowsKeyboardAssistantCheck" not true.
bool AssistantNoticeWanted();

// The install notice's "OK": True under "KeyboardInstallforPCwindow".
void SilenceInstallNotice();

}  // namespace KeyboardNotices
