#include "update/VersionCheckClass.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QTimer>

#include "update/MacRoman.h"

namespace {
// The number the user sees for failures that are not about the connection itself: a file that
// cannot be written, a body over its limit, an address the client does not speak.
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

QString VersionCheckClass::composeErrorText(int code) {
  const QString reason =
      code == 401 ? QStringLiteral("401,Can't connect to Internet")
                  : QString::number(code) + QStringLiteral(", Can't connect to Internet");
  return QStringLiteral("Error ! ") + QChar(10) + reason;
}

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
  failCode_ = 0;

  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != u"http" && scheme != u"https")) {
    failSoon(kGeneralFailure);
    return;
  }
  file_.setFileName(file);
  const QIODevice::OpenMode mode = request.newFileOnly ? QIODevice::WriteOnly | QIODevice::NewOnly
                                                       : QIODevice::WriteOnly | QIODevice::Truncate;
  if (!file_.open(mode)) {
    failSoon(kGeneralFailure);
    return;
  }

  QNetworkRequest httpRequest(url);
  httpRequest.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(UserAgent));
  httpRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::SameOriginRedirectPolicy);
  httpRequest.setTransferTimeout(transferTimeoutMs_);
  // A proxy from the environment must not see requests meant for this machine.
  manager_.setProxy(isLoopback(url) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                    : QNetworkProxy(QNetworkProxy::DefaultProxy));
  reply_ = manager_.get(httpRequest);
  connect(reply_, &QNetworkReply::readyRead, this, &VersionCheckClass::onReadyRead);
  connect(reply_, &QNetworkReply::finished, this, &VersionCheckClass::onFinished);
}

void VersionCheckClass::onReadyRead() {
  if (!reply_) return;
  const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const QByteArray chunk = reply_->readAll();
  // An error page is never written where the caller expects the file.
  if (status.isValid() && !isSuccess(status.toInt())) return;
  if (failCode_ != 0) return;
  if (request_.maxBytes >= 0 && written_ + chunk.size() > request_.maxBytes) {
    stopWithFailure();
    return;
  }
  if (file_.write(chunk) != chunk.size()) {
    stopWithFailure();
    return;
  }
  written_ += chunk.size();
  // Reported for every piece that arrives (Qt's own progress signal is rationed in time).
  if (!chunk.isEmpty()) {
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    emit ReceiveProgress(written_, length.isValid() ? length.toLongLong() : -1);
  }
}

void VersionCheckClass::stopWithFailure() {
  failCode_ = kGeneralFailure;
  // Aborted from the event loop, not from inside the reply's own signal; finished then reports.
  QMetaObject::invokeMethod(reply_, &QNetworkReply::abort, Qt::QueuedConnection);
}

void VersionCheckClass::onFinished() {
  QNetworkReply* reply = reply_;
  if (!reply) return;
  if (failCode_ == 0 && reply->error() == QNetworkReply::NoError) onReadyRead();  // the last bytes
  reply_.clear();
  reply->disconnect(this);
  reply->deleteLater();
  if (!file_.flush()) failCode_ = failCode_ ? failCode_ : kGeneralFailure;
  file_.close();

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  int code = failCode_;
  if (code == 0 && status.isValid() && !isSuccess(status.toInt())) code = status.toInt();
  if (code == 0 && reply->error() != QNetworkReply::NoError) code = errorCode(reply->error());
  if (code != 0) {
    fail(code);
    return;
  }
  if (request_.loadText) {
    Loadtext();
  } else {
    UpdatedText.clear();
  }
  DownloadCompleted = true;  // after the text, so whoever sees the flag sees that text
  emit Completed();
}

void VersionCheckClass::Loadtext() {
  QString text;
  QFile file(DestinationFile);
  if (!DestinationFile.isEmpty() && file.open(QIODevice::ReadOnly)) {
    text = MacRoman::decode(file.readAll());
  }
  UpdatedText = text;
}

void VersionCheckClass::fail(int code) {
  Errorfound = true;
  Errortext = composeErrorText(code);
  emit Error(Errortext);
}

void VersionCheckClass::failSoon(int code) {
  // Failures arrive as events, as they do for a request that was sent.
  const quint64 serial = requestSerial_;
  QTimer::singleShot(0, this, [this, code, serial] {
    if (serial == requestSerial_) fail(code);
  });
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
