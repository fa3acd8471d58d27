#include "update/VersionCheckClass.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <cerrno>

#include "update/MacRoman.h"
#include "update/ReleaseAddress.h"

namespace {
// The number the user sees for an address the client does not speak.
constexpr int kGeneralFailure = 100;

bool isLoopback(const QUrl& url) {
  const QString host = url.host();
  if (host.compare(u"localhost", Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

bool isSuccess(int status) { return status >= 200 && status <= 299; }
}  // namespace

VersionCheckClass::VersionCheckClass(QObject* parent) : QObject(parent) {}

VersionCheckClass::~VersionCheckClass() { abandonReply(); }

int VersionCheckClass::errorCode(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::HostNotFoundError: return 103;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:  // the transfer timeout aborts this way
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyTimeoutError: return 102;
    default: return kGeneralFailure;
  }
}

void VersionCheckClass::GetVersionfile(const QUrl& url, const QString& file,
                                       const Request& request) {
  abandonReply();
  DownloadCompleted = false;
  Errorfound = false;
  DestinationFile = file;
  request_ = request;
  written_ = 0;
  lengthChecked_ = false;
  announced_ = -1;
  free_ = -1;
  pending_.reset();

  if (!url.isValid() || !ReleaseAddress::schemeAllowed(url, true)) {
    failSoon({TransferFailure::Kind::Connection, kGeneralFailure});
    return;
  }
  file_.setFileName(file);
  // Unbuffered, so a failed write is seen with its cause at once.
  const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered |
                                   (request.newFileOnly ? QIODevice::NewOnly : QIODevice::Truncate);
  if (!file_.open(mode)) {
    failSoon({TransferFailure::Kind::WriteFailed, 0});
    return;
  }

  QNetworkRequest httpRequest(url);
  httpRequest.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(UserAgent));
  // The body as sent: an inflated body would outgrow its announced length and its limit.
  httpRequest.setRawHeader("Accept-Encoding", "identity");
  httpRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::SameOriginRedirectPolicy);
  httpRequest.setTransferTimeout(transferTimeoutMs_);
  // A proxy from the environment must not see requests meant for this machine.
  manager_.setProxy(isLoopback(url) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                    : QNetworkProxy(QNetworkProxy::DefaultProxy));
  reply_ = manager_.get(httpRequest);
  connect(reply_, &QNetworkReply::metaDataChanged, this, &VersionCheckClass::checkAnnouncedLength);
  connect(reply_, &QNetworkReply::readyRead, this, &VersionCheckClass::onReadyRead);
  connect(reply_, &QNetworkReply::finished, this, &VersionCheckClass::onFinished);
}

void VersionCheckClass::checkAnnouncedLength() {
  if (!reply_ || lengthChecked_ || pending_) return;
  const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid() || !isSuccess(status.toInt())) return;  // not the answer with the body
  lengthChecked_ = true;
  const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
  announced_ = length.isValid() ? length.toLongLong() : -1;
  if (request_.maxBytes >= 0 && announced_ > request_.maxBytes) {
    stopWith({TransferFailure::Kind::TooLarge, request_.maxBytes});
    return;
  }
  if (request_.freeSpace) free_ = request_.freeSpace();
  if (free_ >= 0 && announced_ >= 0 && announced_ > free_ - request_.keepFree) {
    stopWith({TransferFailure::Kind::DiskFull, 0});
  }
}

void VersionCheckClass::onReadyRead() {
  if (!reply_) return;
  const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const QByteArray chunk = reply_->readAll();
  // An error page is never written where the caller expects the file.
  if (status.isValid() && !isSuccess(status.toInt())) return;
  checkAnnouncedLength();
  if (pending_) return;
  const qint64 after = written_ + chunk.size();
  if (request_.maxBytes >= 0 && after > request_.maxBytes) {
    stopWith({TransferFailure::Kind::TooLarge, request_.maxBytes});
    return;
  }
  if (announced_ >= 0 && after > announced_) {
    stopWith({TransferFailure::Kind::LongerThanAnnounced, 0});
    return;
  }
  if (announced_ < 0 && free_ >= 0 && after > free_ - request_.keepFree) {
    stopWith({TransferFailure::Kind::DiskFull, 0});
    return;
  }
  errno = 0;
  if (file_.write(chunk) != chunk.size()) {
    stopWith(writeFailure(chunk.size(), errno));
    return;
  }
  written_ = after;
  // Reported for every piece that arrives (Qt's own progress signal is rationed in time).
  if (!chunk.isEmpty()) emit ReceiveProgress(written_, announced_);
}

TransferFailure VersionCheckClass::writeFailure(qint64 size, int error) const {
  bool full = error == ENOSPC || error == EDQUOT;
  if (!full && request_.freeSpace) {
    const qint64 free = request_.freeSpace();
    full = free >= 0 && free < size;
  }
  return {full ? TransferFailure::Kind::DiskFull : TransferFailure::Kind::WriteFailed, 0};
}

void VersionCheckClass::stopWith(const TransferFailure& failure) {
  pending_ = failure;
  // Aborted from the event loop, not from inside the reply's own signal; finished then reports.
  QMetaObject::invokeMethod(reply_, &QNetworkReply::abort, Qt::QueuedConnection);
}

void VersionCheckClass::onFinished() {
  QNetworkReply* reply = reply_;
  if (!reply) return;
  if (!pending_ && reply->error() == QNetworkReply::NoError) onReadyRead();  // the last bytes
  reply_.clear();
  reply->disconnect(this);
  reply->deleteLater();
  file_.close();

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  std::optional<TransferFailure> failure = pending_;
  if (!failure && status.isValid() && !isSuccess(status.toInt())) {
    failure = TransferFailure{TransferFailure::Kind::HttpStatus, status.toInt()};
  }
  if (!failure && reply->error() != QNetworkReply::NoError) {
    failure = TransferFailure{TransferFailure::Kind::Connection, errorCode(reply->error())};
  }
  if (failure) {
    failSoon(*failure);
    return;
  }
  if (request_.loadText) {
    Loadtext();
  } else {
    UpdatedText.clear();
  }
  reportSoon([this] {
    DownloadCompleted = true;  // after the text, so whoever sees the flag sees that text
    emit Completed();
  });
}

void VersionCheckClass::Loadtext() {
  QString text;
  QFile file(DestinationFile);
  if (!DestinationFile.isEmpty() && file.open(QIODevice::ReadOnly)) {
    text = MacRoman::decode(file.readAll());
  }
  UpdatedText = text;
}

void VersionCheckClass::fail(const TransferFailure& failure) {
  Errorfound = true;
  lastFailure = failure;
  Errortext = failure.text();
  emit Error(Errortext);
}

void VersionCheckClass::failSoon(const TransferFailure& failure) {
  reportSoon([this, failure] { fail(failure); });
}

// The end of a request is told from the event loop, never inside a signal of its reply: who
// hears it may show a window, and a request that fails before it is sent ends the same way.
void VersionCheckClass::reportSoon(std::function<void()> report) {
  const quint64 serial = requestSerial_;
  QMetaObject::invokeMethod(
      this,
      [this, serial, report = std::move(report)] {
        if (serial == requestSerial_) report();  // not for a request abandoned meanwhile
      },
      Qt::QueuedConnection);
}

void VersionCheckClass::abandonReply() {
  ++requestSerial_;  // a failure still on its way belongs to the abandoned request
  if (QNetworkReply* reply = reply_) {
    reply_.clear();
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
  if (file_.isOpen()) file_.close();
}

void VersionCheckClass::Disconnect() { abandonReply(); }

void VersionCheckClass::Close() { abandonReply(); }
