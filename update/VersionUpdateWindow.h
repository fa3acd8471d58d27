#pragma once
// The update window: fetches the version file, offers a newer release or reports the outcome,
// and downloads an accepted release with its signature, opening it only once it verifies.
// The waits are states that the client's completion and error events end; nothing runs on
// another thread.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "update/ReleaseSignature.h"
#include "update/VersionCheckClass.h"

class VersionUpdateWindow : public QWidget {
  Q_OBJECT

 public:
  // The one update window, created hidden when none exists.
  static VersionUpdateWindow* instance();
  static VersionUpdateWindow* existing();  // null when none exists

  // Starts a check; a check still waiting is abandoned and the wait starts afresh. While the
  // release downloads, says so instead.
  void Checkforupdate();
  // While the release downloads: brings its window to the front, says that a download is
  // running (its Cancel stops it) and returns true. Otherwise false.
  bool holdForDownload();

  bool AutoUpdate = false;
  bool DownloadAborted = false;
  QString DownloadedName;
  QString DownloadedURL;
  QString DownloadedVersion;
  QString DownloadingfileName;
  QString Originallabeltext;
  bool UpdateDownloading = false;
  qint32 UpdateVersion = 0;
  bool DownloadErrorFound = false;

  VersionCheckClass* MyVersionCheck = nullptr;
  QPushButton* DownloadButton = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* MainLabel = nullptr;
  QLabel* Canvas1 = nullptr;
  QPushButton* SkipPushButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QCheckBox* CheckUpdateweeklyCheck = nullptr;
  QTimer* Timer1 = nullptr;

  bool isChecking() const { return phase_ == Phase::Checking; }
  bool isDownloading() const { return phase_ == Phase::Release || phase_ == Phase::Signature; }

  // What the user is told when a finished download does not verify and is deleted.
  static QString notVerifiedText(ReleaseSignature::Verdict verdict);
  static QString refusedAddressText();

  // Shows the window in front of the main window (UpdateConfig::ownerWindow) and activates it.
  void showAndRaise();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Phase { Idle, Checking, Release, Signature };

  VersionUpdateWindow();
  void buildControls();

  void DownloadButton_Action();
  void SkipPushButton_Action();
  void CancelButton_Action();
  void Timer1_Action();
  void MyVersionCheck_Error(const QString& message);
  void MyVersionCheck_ReceiveProgress(qint64 received, qint64 total);
  void onTransferCompleted();
  void reportEmptyVersionFile();
  void ParseUpdatetext();

  void fetchSignature();
  void finishDownload(const QByteArray& signature);
  void cancelDownload();
  void endDownload();
  void closeProgressWindow();
  void fitExplanation();
  QString tempFolder();

  Phase phase_ = Phase::Idle;
  bool watchdogReacted_ = false;  // the watchdog acts once per request
  // An offer is on show: a cancelled or failed download returns to it, whatever the mode.
  bool offerShown_ = false;
  QString finalPath_;
  QString partPath_;
  QString signaturePath_;
  std::unique_ptr<QTemporaryDir> ownTemp_;
};
