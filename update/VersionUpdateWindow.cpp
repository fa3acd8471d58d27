#include "update/VersionUpdateWindow.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>
#include <algorithm>

#include "core/ButtonKeys.h"
#include "core/FrontWindow.h"
#include "core/Globals.h"
#include "core/SingleWindow.h"
#include "storage/desktop/ResourceLocator.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"
#include "update/BreakAnywhereLabel.h"
#include "update/DesktopOpener.h"
#include "update/DownloadFolder.h"
#include "update/DownprogWindow.h"
#include "update/ReleaseAddress.h"
#include "update/UpdateConfig.h"
#include "update/UpdateDecision.h"
#include "update/WeeklyCheck.h"

namespace {

using OneWindow = SingleWindow<VersionUpdateWindow>;

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, int size, bool bold) {
  QLabel* label = new BreakAnywhereLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  label->setTextFormat(Qt::PlainText);  // server text is never read as markup
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont font = label->font();
  font.setPointSize(size);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

VersionUpdateWindow* VersionUpdateWindow::instance() {
  return OneWindow::instance([] { return new VersionUpdateWindow(); });
}

VersionUpdateWindow* VersionUpdateWindow::existing() { return OneWindow::existing(); }

// A dialog-like window: the window manager learns from it that the window belongs to the main
// window (its transient parent) and keeps it in front of it. It stays modeless.
VersionUpdateWindow::VersionUpdateWindow()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("VersionUpdateWindow"));
  setWindowTitle(QStringLiteral("Arabic Kalvo Update Check"));
  setFixedSize(574, 167);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  buildControls();

  const UpdateConfig& config = updateConfig();
  MyVersionCheck = new VersionCheckClass(this);
  MyVersionCheck->setObjectName(QStringLiteral("MyVersionCheck"));
  MyVersionCheck->setTransferTimeout(config.transferTimeoutMs);
  connect(MyVersionCheck, &VersionCheckClass::Error, this,
          &VersionUpdateWindow::MyVersionCheck_Error);
  connect(MyVersionCheck, &VersionCheckClass::Completed, this,
          &VersionUpdateWindow::onTransferCompleted);
  connect(MyVersionCheck, &VersionCheckClass::ReceiveProgress, this,
          &VersionUpdateWindow::MyVersionCheck_ReceiveProgress);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(config.watchdogPeriodMs);
  connect(Timer1, &QTimer::timeout, this, &VersionUpdateWindow::Timer1_Action);
  Timer1->start();
}

void VersionUpdateWindow::buildControls() {
  DownloadButton = makeButton(this, "DownloadButton", QStringLiteral("Download Update"),
                              QRect(404, 127, 150, 20));
  DownloadButton->setDefault(true);
  DownloadButton->setEnabled(false);
  connect(DownloadButton, &QPushButton::clicked, this, &VersionUpdateWindow::DownloadButton_Action);

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(107, 13, 447, 95);
  // The two labels sit inside the box; their places are given in the window's coordinates.
  Label1 = makeLabel(GroupBox1, "Label1", QRect(116 - 107, 55 - 13, 428, 42), 11, false);
  MainLabel = makeLabel(GroupBox1, "MainLabel", QRect(116 - 107, 29 - 13, 428, 23), 13, true);

  Canvas1 = new QLabel(this);
  Canvas1->setObjectName(QStringLiteral("Canvas1"));
  Canvas1->setGeometry(15, 18, 84, 112);
  Canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const QString icon = ResourceLocator::resourcePath(QStringLiteral("arabicKalvoicon80.png"));
  if (!icon.isEmpty()) Canvas1->setPixmap(QPixmap(icon));

  SkipPushButton = makeButton(this, "SkipPushButton", QStringLiteral("Skip this Version"),
                              QRect(107, 127, 138, 20));
  SkipPushButton->setEnabled(false);
  connect(SkipPushButton, &QPushButton::clicked, this, &VersionUpdateWindow::SkipPushButton_Action);

  CancelButton =
      makeButton(this, "CancelButton", QStringLiteral("Remind me Later"), QRect(257, 127, 137, 20));
  connect(CancelButton, &QPushButton::clicked, this, &VersionUpdateWindow::CancelButton_Action);

  // Bound to the local setting of its name and never shown. It shows the user's choice and
  // writes only what changes it; opening the window does not turn the weekly check back on.
  CheckUpdateweeklyCheck = new QCheckBox(QStringLiteral("Auto Version Check"), this);
  CheckUpdateweeklyCheck->setObjectName(WeeklyCheck::WantedKey);
  CheckUpdateweeklyCheck->setGeometry(600, 200, 150, 20);
  CheckUpdateweeklyCheck->setChecked(WeeklyCheck::wanted());
  CheckUpdateweeklyCheck->hide();
  connect(CheckUpdateweeklyCheck, &QCheckBox::toggled, this, [](bool checked) {
    if (JobGlobals::LocalSettings) JobGlobals::LocalSettings->set(WeeklyCheck::WantedKey, checked);
  });
}

void VersionUpdateWindow::Checkforupdate() {
  if (holdForDownload()) return;  // the one client is busy with the release
  DownloadAborted = false;
  DownloadErrorFound = false;
  watchdogReacted_ = false;
  offerShown_ = false;
  const UpdateConfig& config = updateConfig();
  VersionCheckClass::Request request;
  request.maxBytes = config.versionFileLimit;
  phase_ = Phase::Checking;
  MyVersionCheck->GetVersionfile(
      ReleaseAddress::versionFileAddress(config.serverBase, config.allowHttp),
      QDir(tempFolder()).filePath(QStringLiteral("softwareupdate.txt")), request);
}

void VersionUpdateWindow::onTransferCompleted() {
  switch (phase_) {
    case Phase::Checking:
      phase_ = Phase::Idle;
      if (DownloadErrorFound || DownloadAborted) break;
      if (MyVersionCheck->UpdatedText.isEmpty()) {
        reportEmptyVersionFile();
        break;
      }
      // Only a check that got its answer waits a week for the next.
      WeeklyCheck::storeCheckedTime(QDateTime::currentSecsSinceEpoch());
      ParseUpdatetext();
      break;
    case Phase::Release: fetchSignature(); break;
    case Phase::Signature: {
      QFile file(signaturePath_);
      finishDownload(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
      break;
    }
    case Phase::Idle: break;
  }
}

void VersionUpdateWindow::reportEmptyVersionFile() {
  if (AutoUpdate) {
    close();
    return;
  }
  MainLabel->setText(UpdateTexts::CommunicationError);
  Label1->setText(UpdateTexts::networkProblem());
  DownloadButton->setEnabled(false);
  SkipPushButton->setEnabled(false);
  CancelButton->setEnabled(false);
  showAndRaise();
}

void VersionUpdateWindow::ParseUpdatetext() {
  const UpdateConfig& config = updateConfig();
  const QString skipText =
      SettingConvert::toText(DictionaryModule::GetvaluefromLocalSettings(WeeklyCheck::SkipKey));
  VersionFile::Offer offer{DownloadedName, DownloadedVersion, DownloadedURL};
  VersionFile::parse(MyVersionCheck->UpdatedText, VersionFile::addressTag(config.releaseTarget),
                     offer);
  DownloadedName = offer.DownloadedName;
  DownloadedVersion = offer.DownloadedVersion;
  DownloadedURL = offer.DownloadedURL;

  switch (UpdateDecision::decide(offer, config.running, skipText, AutoUpdate)) {
    case UpdateDecision::Verdict::CloseUnseen: close(); return;
    case UpdateDecision::Verdict::Offer:
      Label1->setText(UpdateTexts::offer(DownloadedVersion, config.running));
      DownloadButton->setEnabled(true);
      SkipPushButton->setEnabled(true);
      MainLabel->setText(UpdateTexts::OfferHeadline);
      offerShown_ = true;
      showAndRaise();
      return;
    case UpdateDecision::Verdict::NotRequired:
      MainLabel->setText(UpdateTexts::NotRequiredHeadline);
      Label1->setText(UpdateTexts::notRequired());
      break;
    case UpdateDecision::Verdict::NotAvailable:
      MainLabel->setText(UpdateTexts::NotAvailableHeadline);
      Label1->setText(UpdateTexts::notAvailable());
      break;
    case UpdateDecision::Verdict::NoRelease:
      MainLabel->setText(UpdateTexts::NotRequiredHeadline);
      Label1->setText(UpdateTexts::noRelease());
      break;
  }
  DownloadButton->setEnabled(false);
  SkipPushButton->setEnabled(false);
  CancelButton->setEnabled(false);
  showAndRaise();
}

void VersionUpdateWindow::MyVersionCheck_Error(const QString& message) {
  if (phase_ == Phase::Signature) {
    finishDownload(QByteArray());  // no signature to be had: the file is deleted, not opened
    return;
  }
  const bool downloading = phase_ == Phase::Release;
  phase_ = Phase::Idle;
  MainLabel->setText(MyVersionCheck->lastFailure.aboutTheDisk() ? UpdateTexts::SaveError
                                                                : UpdateTexts::CommunicationError);
  Label1->setText(message);
  if (UpdateDownloading) closeProgressWindow();
  DownloadErrorFound = true;
  if (!AutoUpdate) {
    DownloadButton->setEnabled(false);
    showAndRaise();
  }
  if (downloading) {
    QFile::remove(partPath_);
    endDownload();
  }
}

void VersionUpdateWindow::Timer1_Action() {
  // A download's end is shown where it happens, beside the offer; this is for the check.
  if (offerShown_) return;
  if (!(DownloadAborted || DownloadErrorFound) || watchdogReacted_) return;
  watchdogReacted_ = true;
  if (AutoUpdate) {
    // Closed from the event loop: the close saves the settings, which may have to say that it
    // could not, and no message runs inside the timer of a window that is going.
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
    return;
  }
  if (UpdateDownloading) closeProgressWindow();
  CancelButton->setEnabled(false);
  showAndRaise();
}

void VersionUpdateWindow::SkipPushButton_Action() {
  if (JobGlobals::LocalSettings) {
    JobGlobals::LocalSettings->set(WeeklyCheck::SkipKey, SettingValue(DownloadedVersion));
  }
  close();
}

void VersionUpdateWindow::CancelButton_Action() { close(); }

QString VersionUpdateWindow::refusedAddressText() {
  return QStringLiteral(
      "This release can't be downloaded: its address is not a file on the "
      "update server.");
}

void VersionUpdateWindow::DownloadButton_Action() {
  const UpdateConfig& config = updateConfig();
  const QUrl release(DownloadedURL.trimmed());
  const QUrl server = ReleaseAddress::versionFileAddress(config.serverBase, config.allowHttp);
  const QString name = ReleaseAddress::fileName(release, config.releaseTarget);
  if (!ReleaseAddress::allowed(release, server, config.allowHttp) || name.isEmpty()) {
    DownloadButton->setEnabled(false);
    Label1->setText(refusedAddressText());
    return;
  }
  const QString desktop = config.downloadFolder.isEmpty()
                              ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                              : config.downloadFolder;
  const QString folder = DownloadFolder::forReleases(
      desktop, config.homeFolder.isEmpty() ? QDir::homePath() : config.homeFolder);
  QDir().mkpath(folder);
  const QString finalPath = ReleaseAddress::freeDownloadPath(folder, name);
  if (finalPath.isEmpty()) {
    DownloadButton->setEnabled(false);
    MainLabel->setText(UpdateTexts::SaveError);
    Label1->setText(QStringLiteral("There is no free name for the download in ") + folder +
                    QStringLiteral("."));
    return;
  }

  DownloadButton->setEnabled(false);
  Originallabeltext = Label1->text();
  Label1->setText(UpdateTexts::Downloading);
  Label1->setToolTip(QString());
  DownloadAborted = false;
  DownloadErrorFound = false;
  watchdogReacted_ = false;
  DownprogWindow* progress = DownprogWindow::instance(this);
  connect(progress, &DownprogWindow::cancelled, this, &VersionUpdateWindow::cancelDownload,
          Qt::UniqueConnection);
  progress->ProgressBar1->show();
  hide();

  finalPath_ = finalPath;
  partPath_ = ReleaseAddress::partialPath(finalPath);
  DownloadingfileName = QFileInfo(finalPath).fileName();
  VersionCheckClass::Request request;
  request.loadText = false;
  request.newFileOnly = true;
  request.maxBytes = config.downloadLimit;
  if (config.freeSpace)
    request.freeSpace = [free = config.freeSpace, folder] { return free(folder); };
  request.keepFree = config.keepFreeBytes;
  phase_ = Phase::Release;
  MyVersionCheck->GetVersionfile(release, partPath_, request);
  UpdateDownloading = true;
  progress->setWindowTitle(DownloadingfileName);
}

void VersionUpdateWindow::MyVersionCheck_ReceiveProgress(qint64 received, qint64 total) {
  // The version file and the signature show nothing.
  if (phase_ != Phase::Release || DownloadAborted || MyVersionCheck->Errorfound) return;
  if (!UpdateDownloading) return;
  if (DownprogWindow* progress = DownprogWindow::existing())
    progress->showProgress(received, total);
}

void VersionUpdateWindow::fetchSignature() {
  phase_ = Phase::Signature;
  signaturePath_ = QDir(tempFolder()).filePath(QStringLiteral("softwareupdate.sig"));
  VersionCheckClass::Request request;
  request.maxBytes = updateConfig().signatureLimit;
  request.loadText = false;
  MyVersionCheck->GetVersionfile(QUrl(DownloadedURL.trimmed() + QStringLiteral(".sig")),
                                 signaturePath_, request);
}

QString VersionUpdateWindow::notVerifiedText(ReleaseSignature::Verdict verdict) {
  using ReleaseSignature::Verdict;
  QString reason;
  switch (verdict) {
    case Verdict::NoKey:
      reason = QStringLiteral("this copy of Arabic Kalvo has no key to verify it.");
      break;
    case Verdict::BadKey: reason = QStringLiteral("the key to verify it is not valid."); break;
    case Verdict::NoSignature: reason = QStringLiteral("its signature is missing."); break;
    case Verdict::Unreadable: reason = QStringLiteral("it could not be read to verify it."); break;
    case Verdict::BadSignature:
    case Verdict::Verified: reason = QStringLiteral("its signature does not match."); break;
  }
  return QStringLiteral("The download was deleted, not opened:") + QStringLiteral("\n") + reason;
}

void VersionUpdateWindow::finishDownload(const QByteArray& signature) {
  phase_ = Phase::Idle;
  closeProgressWindow();
  const auto verdict = ReleaseSignature::verifyFile(partPath_, signature, updateConfig().publicKey);
  QFile::remove(signaturePath_);
  // What does not verify is nobody's file: it never takes a name a program might read.
  if (verdict != ReleaseSignature::Verdict::Verified) {
    QFile::remove(partPath_);
    Label1->setText(notVerifiedText(verdict));
    endDownload();
    return;
  }

  // The complete file takes its name now, never over a file that turned up meanwhile.
  QString finalPath = finalPath_;
  if (!QFile::rename(partPath_, finalPath)) {
    finalPath = ReleaseAddress::freeDownloadPath(QFileInfo(finalPath_).absolutePath(),
                                                 QFileInfo(finalPath_).fileName());
    if (finalPath.isEmpty() || !QFile::rename(partPath_, finalPath)) {
      QFile::remove(partPath_);
      MainLabel->setText(UpdateTexts::SaveError);
      Label1->setText(QStringLiteral("The download could not be saved in ") +
                      QFileInfo(finalPath_).absolutePath() + QStringLiteral("."));
      endDownload();
      return;
    }
  }
  DownloadingfileName = QFileInfo(finalPath).fileName();
  const bool opened = Services::desktopOpener().open(finalPath);
  Label1->setText(UpdateTexts::downloadCompleted(finalPath, opened));
  Label1->setToolTip(QDir::toNativeSeparators(finalPath));
  endDownload();
}

void VersionUpdateWindow::cancelDownload() {
  if (!isDownloading()) return;
  DownloadAborted = true;
  MyVersionCheck->Disconnect();  // the transfer stops now, not at its next progress event
  phase_ = Phase::Idle;
  QFile::remove(partPath_);
  if (!signaturePath_.isEmpty()) QFile::remove(signaturePath_);
  Label1->setText(Originallabeltext);
  endDownload();
}

void VersionUpdateWindow::endDownload() {
  DownloadButton->setEnabled(true);
  UpdateDownloading = false;
  showAndRaise();
}

void VersionUpdateWindow::closeProgressWindow() {
  if (DownprogWindow* progress = DownprogWindow::existing()) {
    progress->disconnect(this);
    progress->finish();
  }
}

bool VersionUpdateWindow::holdForDownload() {
  if (!isDownloading()) return false;
  if (DownprogWindow* progress = DownprogWindow::existing()) progress->showAndRaise();
  Globals::Messages(UpdateTexts::DownloadRunning, UpdateTexts::downloadRunning());
  return true;
}

QString VersionUpdateWindow::tempFolder() {
  if (!DatabaseGlobal::TempFolder.isEmpty() && QFileInfo(DatabaseGlobal::TempFolder).isDir()) {
    return DatabaseGlobal::TempFolder;
  }
  // Never a fixed name in a shared folder: a private folder of this window's own.
  if (!ownTemp_) ownTemp_ = std::make_unique<QTemporaryDir>();
  return ownTemp_->path();
}

void VersionUpdateWindow::showAndRaise() {
  fitExplanation();
  // In front of the main window, also when the main window comes up after this one.
  const auto& owner = updateConfig().ownerWindow;
  showInFrontOf(*this, owner ? owner() : nullptr);
}

void VersionUpdateWindow::fitExplanation() {
  // The window's own size holds two lines of explanation; longer ones (a saved path, a server's
  // message) grow it downward by what they need.
  constexpr int kLabelHeight = 42, kBoxHeight = 95, kButtonsTop = 127;
  const int extra = std::max(0, Label1->heightForWidth(Label1->width()) - kLabelHeight);
  Label1->resize(Label1->width(), kLabelHeight + extra);
  GroupBox1->resize(GroupBox1->width(), kBoxHeight + extra);
  for (QPushButton* button : {DownloadButton, SkipPushButton, CancelButton})
    button->move(button->x(), kButtonsTop + extra);
  setFixedSize(574, 167 + extra);
}

void VersionUpdateWindow::closeEvent(QCloseEvent* event) {
  if (holdForDownload()) {
    event->ignore();
    return;
  }
  if (isDownloading()) QFile::remove(partPath_);
  MyVersionCheck->Disconnect();
  phase_ = Phase::Idle;
  Timer1->stop();
  AutoUpdate = false;
  if (const auto& save = updateConfig().saveLocalSettings) save();
  event->accept();
}

void VersionUpdateWindow::keyPressEvent(QKeyEvent* event) {
  if (!ButtonKeys::answer(*this, *event, DownloadButton, CancelButton))
    QWidget::keyPressEvent(event);
}
