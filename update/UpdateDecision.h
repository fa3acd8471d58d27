#pragma once
// What a fetched version file means for the user, and the texts the update window shows for it.
// Kept apart from the window so the whole table of outcomes runs without widgets.
#include <QString>

#include "update/VersionFile.h"
#include "update/VersionNumber.h"

namespace UpdateTexts {
inline const QString OfferHeadline = QStringLiteral("A new version of Arabic Kalvo is available!");
inline const QString NotRequiredHeadline = QStringLiteral("Update not Required");
inline const QString NotAvailableHeadline = QStringLiteral("Update not Available");
inline const QString CommunicationError = QStringLiteral("Communication Error!");
inline const QString SaveError = QStringLiteral("Download not Saved");
inline const QString Downloading = QStringLiteral("Downloading Upadate...");
inline const QString DownloadCompleted = QStringLiteral("Download Completed...");
inline const QString ProgressStart = QStringLiteral("Initializing...");
// "Download Completed..." and where the file was saved; when no program opened it, that too, so
// the user knows where to find it.
QString downloadCompleted(const QString& savedPath, bool opened);

// "Arabic Kalvo 5.2.1 is now available! (you have 5.2.0)", a line end, and the question.
QString offer(const QString& offeredVersion, const VersionNumber& running);
QString notRequired();
QString notAvailable();
// A newer version whose file names no release for this system.
QString noRelease();
// A version file that came back empty.
QString networkProblem();
// Quit, closing or a new check while the release downloads.
inline const QString DownloadRunning = QStringLiteral("A download is running");
QString downloadRunning();
}  // namespace UpdateTexts

namespace UpdateDecision {

enum class Verdict {
  CloseUnseen,   // automatic check: skipped, not newer or no version
  Offer,         // a newer release: Download and Skip enabled
  NotRequired,   // manual check: the running version is the newest
  NotAvailable,  // manual check: the file names no version
  NoRelease,     // manual check: a newer version, but no release address for this system
};

// skipText is the local setting "SkipThisVersion"; a manual check ignores it. An automatic check
// passes over a release whose text matches it in any letter case or whose number equals it, and
// over a newer version that has no release address for this system.
Verdict decide(const VersionFile::Offer& offer, const VersionNumber& running,
               const QString& skipText, bool autoUpdate);

}  // namespace UpdateDecision
