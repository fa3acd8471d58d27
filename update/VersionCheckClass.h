#pragma once
// The update's HTTP client: fetches one address into a file with the program's fixed client
// header, reports completion, reads a fetched version file as Mac OS Roman text and turns every
// failure, an HTTP status outside 2xx included, into the user's error message.
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class VersionCheckClass : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* UserAgent = "Arabic Kalvo Auto updator 5.2";

  struct Request {
    qint64 maxBytes = -1;      // a larger body fails the request; -1: no limit
    bool loadText = true;      // read the fetched file into UpdatedText
    bool newFileOnly = false;  // fail rather than replace an existing file
  };

  explicit VersionCheckClass(QObject* parent = nullptr);
  ~VersionCheckClass() override;

  // The file the running request writes its body to.
  QString DestinationFile;
  // False from the start of a request until its body is complete.
  bool DownloadCompleted = false;
  // Set by a failure, cleared by the next request.
  bool Errorfound = false;
  QString Errortext;
  // The fetched file as text (set before DownloadCompleted).
  QString UpdatedText;

  // Starts a GET of url into file (created, or replaced unless the request says otherwise) and
  // returns at once. A request still running is abandoned first, without an event.
  void GetVersionfile(const QUrl& url, const QString& file, const Request& request);
  void GetVersionfile(const QUrl& url, const QString& file) { GetVersionfile(url, file, {}); }
  void Loadtext();
  // Abandon the running request at once; no event follows.
  void Disconnect();
  void Close();
  bool isRequesting() const { return !reply_.isNull(); }
  void setTransferTimeout(int milliseconds) { transferTimeoutMs_ = milliseconds; }

  // "Error ! ", a line feed, then "<code>, Can't connect to Internet" (401 has no blank).
  static QString composeErrorText(int code);
  // The error number the user sees for a network failure: 103 for a host that is not found,
  // 102 for a connection refused, cut or timed out, 100 for anything else.
  static int errorCode(QNetworkReply::NetworkError error);

 signals:
  void Error(const QString& message);
  void ReceiveProgress(qint64 received, qint64 total);
  // The body is complete and DownloadCompleted is set.
  void Completed();

 private:
  void onReadyRead();
  void onFinished();
  void stopWithFailure();
  void fail(int code);
  void failSoon(int code);
  void abandonReply();

  QNetworkAccessManager manager_;
  QPointer<QNetworkReply> reply_;
  QFile file_;
  Request request_;
  qint64 written_ = 0;
  int failCode_ = 0;  // a failure found while the body arrives (write error, too large)
  int transferTimeoutMs_ = 30000;
  quint64 requestSerial_ = 0;
};
