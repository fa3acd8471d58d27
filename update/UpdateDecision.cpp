#include "update/UpdateDecision.h"

#include <QDir>

#include "core/Globals.h"

namespace UpdateTexts {

QString offer(const QString& offeredVersion, const VersionNumber& running) {
  return QStringLiteral("Arabic Kalvo ") + offeredVersion +
         QStringLiteral(" is now available! (you have ") + running.text() + QStringLiteral(")") +
         QStringLiteral("\n") + QStringLiteral("Would you like to download it now ? ");
}

QString notRequired() {
  // The line break is Globals::Enter: labels break lines on a line feed.
  return QStringLiteral("You are already running most") + Globals::Enter +
         QStringLiteral("recent version of Arabic Kalvo.");
}

QString notAvailable() {
  return QStringLiteral("Software Update can't check for updates") + QStringLiteral("\n") +
         QStringLiteral("because of an unknown problem. Please try later.");
}

QString noRelease() {
  return QStringLiteral("There is no newer release of Arabic Kalvo") + QStringLiteral("\n") +
         QStringLiteral("for this system.");
}

QString networkProblem() {
  return QStringLiteral("Software Update can't check for updates") + QStringLiteral("\n") +
         QStringLiteral("because of a network problem. Please try later.");
}

QString downloadRunning() {
  return QStringLiteral(
      "Arabic Kalvo is downloading its update. Wait until the download ends, or stop it with "
      "Cancel in the download window.");
}

QString downloadCompleted(const QString& savedPath, bool opened) {
  QString text = DownloadCompleted + QStringLiteral("\n") + QStringLiteral("Saved as ") +
                 QDir::toNativeSeparators(savedPath);
  if (!opened)
    text += QStringLiteral("\n") +
            QStringLiteral("No program on this computer opened it: please open it from there.");
  return text;
}

}  // namespace UpdateTexts

namespace UpdateDecision {

Verdict decide(const VersionFile::Offer& offer, const VersionNumber& running,
               const QString& skipText, bool autoUpdate) {
  const VersionNumber offered = VersionNumber::fromText(offer.DownloadedVersion);
  if (autoUpdate && skipText.compare(offer.DownloadedVersion, Qt::CaseInsensitive) == 0) {
    return Verdict::CloseUnseen;
  }
  if (offered > running) {
    const VersionNumber skipped = VersionNumber::fromText(skipText);
    if (autoUpdate && !skipped.isZero() && skipped == offered) return Verdict::CloseUnseen;
    if (offer.DownloadedURL.trimmed().isEmpty()) {
      return autoUpdate ? Verdict::CloseUnseen : Verdict::NoRelease;
    }
    return Verdict::Offer;
  }
  if (autoUpdate) return Verdict::CloseUnseen;
  return offered.isZero() ? Verdict::NotAvailable : Verdict::NotRequired;
}

}  // namespace UpdateDecision
