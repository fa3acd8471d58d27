#pragma once
// The program's scripts for other applications, run through the platform's scripting host: the
// running check of the drawing application, the stored enabling script, the pasteboard payload
// and the script that opens the input-source settings.
#include <QByteArray>
#include <QString>
#include <string_view>

#include "platform/ScriptHost.h"

namespace AppleScriptModule {

// Lines joined by CR, a CR after the last; the second and fourth lines start with one tab.
inline const QString RunningCheckScript = QStringLiteral(
    "if application \"Adobe Illustrator\" is running then\r"
    "\treturn 1\r"
    "else\r"
    "\treturn 0\r"
    "end if\r");

// Lines joined by CR, none after the last; every line starts with two blanks.
inline const QString InputSourceSettingsScript = QStringLiteral(
    "  tell application \"System Preferences\"\r"
    "  launch\r"
    "  set current pane to pane \"com.apple.Localization\"\r"
    "  tell current pane to reveal anchor \"InputMenu\"\r"
    "  activate\r"
    "  end tell");

// Compiles and runs the source in a fresh script; the outcome tells whether it ran.
Platform::ScriptResult RunAppleScript(const QString& source);

// The source of a stored script: base64 (line breaks skipped), gzip, Decrypt, base64 again.
// Empty when the text does not decode.
QString GetAppleScript(std::string_view stored);

// True exactly when the running check ran and its result is "1".
bool IsIllustratorRunning();

// The private pasteboard type: DecodeKeys, then base64, then hexadecimal.
QString PayloadTypeName(std::string_view stored);

// Unscrambles the stored payload and places it on the clipboard under the private type. When
// nothing could be placed (no payload, no type, the clipboard refused) it shows "Unknown Error
// occured" and returns false.
bool SetClipQV(const QByteArray& data);

// Opens the system's input-source settings; what happens there is not reported.
void ShowPrefScript();

}  // namespace AppleScriptModule
