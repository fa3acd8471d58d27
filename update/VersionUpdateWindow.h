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
  // True while the window refuses to close because its download is running; a quit must stop.
  static bool refusesToClose();

  // Starts a check; a check still waiting is abandoned and the wait starts afresh.
  void Checkforupdate();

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

  // What the user is told when a finished download is kept but not opened.
  static QString notOpenedText(ReleaseSignature::Verdict verdict, const QString& fileName);
  static QString refusedAddressText();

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
  void ParseUpdatetext();

  void fetchSignature();
  void finishDownload(const QByteArray& signature);
  void cancelDownload();
  void endDownload();
  void closeProgressWindow();
  QString tempFolder();
  void showAndRaise();

  Phase phase_ = Phase::Idle;
  bool watchdogReacted_ = false;  // the watchdog acts once per request
  QString finalPath_;
  QString partPath_;
  QString signaturePath_;
  std::unique_ptr<QTemporaryDir> ownTemp_;
};
