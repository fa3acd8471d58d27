/*
 * Keeps the run-wide state and routes errors and modal messages. A catch block calls ReportCaught
 * with a location code. ExceptionHandler joins that code, Enter and the text for the exception's
 * kind, keeps the result for LastExceptionReport and hands it to Dmessagebox, which always logs it
 * and shows it through Messages in debug-message builds. Messages and ShowMessages reach
 * Services::messages(), padding both texts outside Mac mode, and report their own failures through
 * ReportCaught. Enter and the version values stay empty or zero until InitialiseRunGlobals runs.
 */
#include "core/Globals.h"

#include <QtGlobal>

#include "BuildSettings.h"
#include "core/Errors.h"
#include "core/FileTypes.h"
#include "core/MessageService.h"
#include "core/RandomNames.h"

namespace Globals {

QString CurrentExceptonNo;
QString Enter;
QString Tab;
bool TargetMacOSMode = false;
bool TargetWin_32Mode = false;
bool TargetMacAppStoreMode = false;
bool ApplicationOpened = false;
bool QuitRequired = false;
bool DoNotSaveSettings = false;
int32_t ArabicKalvoAppVersion = 0;
int32_t ArabicKalvoAppFullVersion = 0;
QString ArabicKalvoAppFullVersionString;
SettingColour WindowsGroundColor;

namespace {
QString lastReport;
bool showingReport = false;  // keeps a failing alert from reporting itself without end
}  // namespace

void InitialiseRunGlobals() {
  TargetMacOSMode = true;
  TargetWin_32Mode = false;
  // Linux breaks lines in labels and message boxes on a line feed only.
  Enter = QStringLiteral("\n");
  Tab = QStringLiteral("\t");
  using namespace BuildSettings;
  // Example: version 3.2.1 gives 300 here, 321 as the full version and "3.2.1" as the string.
  ArabicKalvoAppVersion = VersionMajor * 100;
  ArabicKalvoAppFullVersion = VersionMajor * 100 + VersionMinor * 10 + VersionPatch;
  ArabicKalvoAppFullVersionString =
      QStringLiteral("%1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionPatch);
}

void ExceptionHandler(const std::exception_ptr& error) {
  lastReport = CurrentExceptonNo + Enter + Errors::reportText(Errors::kindOf(error));
  Dmessagebox(lastReport);
}

void ReportCaught(const char* locationCode) {
  CurrentExceptonNo = QString::fromLatin1(locationCode);
  ExceptionHandler(std::current_exception());
}

QString LastExceptionReport() { return lastReport; }

void Dmessagebox(const QString& text) {
  try {
    // Logged first, on one line: only the copy has its line feeds made spaces, so the text shown
    // in the box keeps its line breaks.
    qWarning("%s", qUtf8Printable(QString(text).replace(u'\n', u' ')));
    // Nothing is shown without debug messages, or while a report is already on screen.
    if (!BuildSettings::DebugMessages || showingReport) return;
    showingReport = true;
    Messages(text);
    showingReport = false;
  } catch (...) {
    showingReport = false;
    // A failure here must not come back through the handler that called it.
    CurrentExceptonNo = QStringLiteral("Global Engine-005");
  }
}

namespace {
void showAlert(const QString& message, const QString& explanation) {
  if (TargetMacOSMode) {
    Services::messages().alert(message, explanation, Services::AlertIcon::Caution);
  } else {
    // Outside Mac mode both texts are padded: "OK" becomes 61 characters, 2 plus 59 spaces.
    Services::messages().alert(PaddCharectors(message, 60), PaddCharectors(explanation, 60),
                               Services::AlertIcon::Caution);
  }
}
}  // namespace

void Messages(const QString& message) {
  try {
    showAlert(message, QString());
  } catch (...) {
    ReportCaught("Global Engine-010");
  }
}

void Messages(const QString& message, const QString& explanation) {
  try {
    showAlert(message, explanation);
  } catch (...) {
    ReportCaught("Global Engine-011");
  }
}

bool ShowMessages(const QString& message, const QString& explanation) {
  try {
    if (TargetMacOSMode) return Services::messages().question(message, explanation);
    return Services::messages().question(PaddCharectors(message, 60),
                                         PaddCharectors(explanation, 60));
  } catch (...) {
    ReportCaught("Global Engine-017");
    // A failed question reads as Cancel.
    return false;
  }
}

QString PaddCharectors(const QString& text, int width) {
  const qsizetype length = text.size();
  // Text as long as the width or longer comes back unchanged.
  if (length >= width) return text;
  // One space for each count from the length up to and including the width.
  return text + QString(width - length + 1, u' ');
}

QString GetRandomString(const QString& prefix, const QString& suffix) {
  try {
    // The bounds keep the number at seven digits: GetRandomString("tmp", ".txt") gives, say,
    // "tmp4821937.txt"; the result is empty text if drawing fails.
    return prefix + QString::number(RandomNames::number(1000000, 9999999)) + suffix;
  } catch (...) {
    ReportCaught("Global Engine-008");
    return {};
  }
}

bool Isaarabickalvodocument(const QString& name) {
  const QString& ext = FileTypes::arabickalvodocument().extensions.constFirst();
  // Compared against the first extension of the document file type; a name shorter than it cannot
  // match.
  if (name.size() < ext.size()) return false;
  return name.right(ext.size()).compare(ext, Qt::CaseInsensitive) == 0;
}

bool isaarabickalvodocument(const QFileInfo& file) {
  return Isaarabickalvodocument(file.fileName());
}

}  // namespace Globals
