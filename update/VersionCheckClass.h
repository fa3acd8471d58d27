#pragma once
// The update's HTTP client: fetches one address into a file with the program's fixed client
// header, reports completion, reads a fetched version file as Mac OS Roman text and turns every
// failure, an HTTP status outside 2xx included, into the user's error message. The body is taken
// as sent (never inflated), up to its limit, its announced length and the disk's free space.
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "update/TransferFailure.h"

class VersionCheckClass : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* UserAgent = "Arabic Kalvo Auto updator 5.2";

  struct Request {
    qint64 maxBytes = -1;      // a larger body fails the request; -1: no limit
    bool loadText = true;      // read the fetched file into UpdatedText
    bool newFileOnly = false;  // fail rather than replace an existing file
    // Bytes free where the file is written (-1: not known), asked once before the body is
    // written; unset: not checked.
    std::function<qint64()> freeSpace{};
    qint64 keepFree = 0;  // what the body must leave free on that disk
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
  TransferFailure lastFailure;  // what Errortext tells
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

  // The error number the user sees for a network failure: 103 for a host that is not found,
  // 102 for a connection refused, cut or timed out, 100 for anything else.
  static int errorCode(QNetworkReply::NetworkError error);

 signals:
  void Error(const QString& message);
  void ReceiveProgress(qint64 received, qint64 total);
  // The body is complete and DownloadCompleted is set. Completed and Error come from the event
  // loop, never inside a signal of the reply, so their receivers may open windows.
  void Completed();

 private:
  void onReadyRead();
  void onFinished();
  // Checks the announced length against the limit and the free space, once per response.
  void checkAnnouncedLength();
  void stopWith(const TransferFailure& failure);
  TransferFailure writeFailure(qint64 size, int error) const;
  void fail(const TransferFailure& failure);
  void failSoon(const TransferFailure& failure);
  void reportSoon(std::function<void()> report);
  void abandonReply();

  QNetworkAccessManager manager_;
  QPointer<QNetworkReply> reply_;
  QFile file_;
  Request request_;
  qint64 written_ = 0;
  bool lengthChecked_ = false;
  qint64 announced_ = -1;  // the response's Content-Length; -1: none
  qint64 free_ = -1;       // free bytes on the file's disk when the body started; -1: not known
  std::optional<TransferFailure> pending_;  // found while the body arrives; reported at the end
  int transferTimeoutMs_ = 30000;
  quint64 requestSerial_ = 0;
};
