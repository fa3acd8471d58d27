#pragma once
// Run-wide state and the helpers every part of the program leans on: the platform mode, line end
// and version values, the start-up and quit flags, the central exception handler, the modal
// alerts, random names and the document-name test.
#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <exception>

#include "core/SettingValue.h"

namespace Globals {

extern QString CurrentExceptonNo;
extern QString Enter;
extern QString Tab;
extern bool TargetMacOSMode;
extern bool TargetWin_32Mode;
extern bool TargetMacAppStoreMode;
extern bool ApplicationOpened;
extern bool QuitRequired;
// The preferences file is not written in this run (start-up found it unusable and said so); the
// saves of the defaults and the local settings then report failure. Documents are not concerned.
extern bool DoNotSaveSettings;
extern int32_t ArabicKalvoAppVersion;
extern int32_t ArabicKalvoAppFullVersion;
extern QString ArabicKalvoAppFullVersionString;
extern SettingColour WindowsGroundColor;

// The start of the application's Open event: platform mode (this build runs in Mac mode), line
// end, tab and the version values from the build.
void InitialiseRunGlobals();

// Composes the report for the caught exception (location code from CurrentExceptonNo, Enter, the
// numbered text of its kind) and passes it to Dmessagebox.
void ExceptionHandler(const std::exception_ptr& error = std::current_exception());
// Records a location code and reports the exception being handled. Call it inside a catch block.
void ReportCaught(const char* locationCode);
// The exception report of the last call of ExceptionHandler (kept for tests and diagnostics).
QString LastExceptionReport();

// Debug message box: shown only in builds made with debug messages; always written to the log.
void Dmessagebox(const QString& text);

void Messages(const QString& message);
void Messages(const QString& message, const QString& explanation);
bool ShowMessages(const QString& message, const QString& explanation);
QString PaddCharectors(const QString& text, int width);

// prefix + seven random digits (1000000 to 9999999) + suffix.
QString GetRandomString(const QString& prefix, const QString& suffix);

// Whether a file, or a bare file name, ends with the document extension (any letter case).
bool isaarabickalvodocument(const QFileInfo& file);
bool Isaarabickalvodocument(const QString& name);

}  // namespace Globals
