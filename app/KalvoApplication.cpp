#include "app/KalvoApplication.h"

#include <QFileOpenEvent>

#include "BuildSettings.h"
#include "app/App.h"
#include "core/Globals.h"

KalvoApplication::KalvoApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Arabic Kalvo"));
  setApplicationDisplayName(QStringLiteral("Arabic Kalvo"));
  // Ties the windows to the launcher entry, whose icon the desktop then shows for them.
  setDesktopFileName(QStringLiteral("arabic-kalvo"));
  setOrganizationName(QStringLiteral("Morvanti"));
  setApplicationVersion(QStringLiteral("%1.%2.%3")
                            .arg(BuildSettings::VersionMajor)
                            .arg(BuildSettings::VersionMinor)
                            .arg(BuildSettings::VersionPatch));
}

bool KalvoApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    Globals::ReportCaught("Critical Error");
    return false;
  }
}

bool KalvoApplication::event(QEvent* event) {
  if (event->type() == QEvent::FileOpen) {
    if (ArabicKalvoApp* app = registeredApp())
      app->Event_OpenDocument(static_cast<QFileOpenEvent*>(event)->file());
    return true;
  }
  return QApplication::event(event);
}
