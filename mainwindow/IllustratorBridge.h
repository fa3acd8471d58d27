#pragma once
// The main window's command "Enable Arabic in Illustrator..": it checks that the drawing
// application is running, places the stored payload on the clipboard, runs the stored enabling
// script there and leaves a sample Arabic line on the clipboard for the user to paste.
#include <QString>
#include <functional>

namespace IllustratorBridge {

// "اطبع كلماتك العربية هنا", in logical order.
inline const QString SampleLine = QStringLiteral(
    u"\u0627\u0637\u0628\u0639 \u0643\u0644\u0645\u0627\u062A\u0643 "
    u"\u0627\u0644\u0639\u0631\u0628\u064A\u0629 \u0647\u0646\u0627");

inline const QString WaitText = QStringLiteral("Enabling Illustrator as Arabic...");

// What the command says on a system without a scripting host.
inline const QString NeedsMacOSX = QStringLiteral("Enabling Arabic in Illustrator needs Mac OS X");
inline const QString NeedsMacOSXExplanation = QStringLiteral(
    "Arabic is enabled in Adobe Illustrator through AppleScript, the scripting host of Mac OS X. "
    "This system has no AppleScript.");

// What the command asks of windows that stand above it. The program sets them at start-up.
struct Hooks {
  // Brings the program to the front. Unset: raises and activates its visible main windows.
  std::function<void()> bringProgramToFront;
  // Shows the "Export Done" notice of this command (ExportAIDoneWindowplain) without waiting.
  // Unset: nothing is shown.
  std::function<void()> showDoneNotice;
};
Hooks& hooks();

// The command itself. A failure ends it with a message, and then no notice follows.
void EnableIllustrator();

}  // namespace IllustratorBridge
