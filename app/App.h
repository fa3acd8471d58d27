#pragma once
// The application object: the launch order, the single-instance guard, documents handed over by
// the desktop, the weekly update trigger, the way into the Preferences window and the quit. Its
// work outside the shell goes through ShellServices, so the order and the quit are testable.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/ShellServices.h"

class DocumentHandOver;
class HandOverQueue;
class InstanceGuard;

struct AppOptions {
  QString runtimeFolder;  // where the hand-over socket lives; empty = the user's runtime folder
  // Where the single-instance lock lives; empty = the support folder, beside the temporary folder
  // whose working copies it guards.
  QString lockFolder;
  std::function<double()> clock;  // date seconds; empty = the system clock
};

class ArabicKalvoApp : public QObject {
  Q_OBJECT
 public:
  static constexpr double kUpdateInterval = 604800;  // seconds: one week

  explicit ArabicKalvoApp(std::shared_ptr<ShellServices> services, AppOptions options = {});
  ~ArabicKalvoApp() override;

  // The documents named on the command line: opened once start-up has finished, or passed on to
  // the running instance when this one is the second.
  void setLaunchDocuments(const QStringList& paths) { launchDocuments_ = paths; }

  // Whether the path names an existing document of the program (what a hand-over opens).
  static bool isHandOverDocument(const QString& path);

  void Event_Open();
  bool CreateMutexInstance();
  void Event_OpenDocument(const QString& path);
  // The documents of one hand-over (a launch, the desktop's open event): they wait until no modal
  // window is open, then the first opens; one window holds one document, so the user is told
  // which others were not opened.
  void handOver(const QStringList& documents);
  void OpenFile(const QString& path);
  void Updatecheck();
  void OpenGlobalPreferences();

  // The one way to quit: asks the windows first (any may cancel), then does the quit work and
  // ends the event loop. False when the quit was cancelled.
  bool requestQuit();
  // Does the quit work if no quit has done it yet (the framework quitting by itself).
  void finishQuit();
  // The quit work; always false, so the application itself never refuses a quit.
  bool Event_CancelClose();
  void DeleteBadPreferences(const QString& name);
  bool Event_UnhandledException() { return false; }

  const QString& ItemFromFinder() const { return itemFromFinder_; }
  bool MutexQuit() const { return mutexQuit_; }
  QString lockName() const;
  QString runtimeFolder() const;
  QString lockFolder() const;
  // The process's exit code once the event loop has ended: 0, or 1 when the run could not start
  // for want of a folder it can write.
  int exitCode() const { return exitCode_; }

 signals:
  void startUpFinished();  // Event_Open has returned, whatever its outcome

 private:
  void runOpenSteps();
  void openHandedOver(const QStringList& documents);
  void deleteLocalDatabase(const QString& file);
  double now() const;

  std::shared_ptr<ShellServices> services_;
  AppOptions options_;
  std::unique_ptr<InstanceGuard> guard_;
  DocumentHandOver* handOver_ = nullptr;
  HandOverQueue* handOvers_ = nullptr;
  QStringList launchDocuments_;
  QString itemFromFinder_;
  bool startingUp_ = false;
  bool mutexQuit_ = false;
  bool localSettingsLoaded_ = false;
  bool quitWorkDone_ = false;
  int exitCode_ = 0;
};

// The application object of this run; throws the nil-object kind when none is registered.
ArabicKalvoApp& App();
ArabicKalvoApp* registeredApp();        // nullptr when none is registered
void registerApp(ArabicKalvoApp* app);  // nullptr unregisters
