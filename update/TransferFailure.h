#pragma once
// Why a request of the update's HTTP client failed, and what the user is told. A connection
// failure keeps its numbered "Can't connect to Internet" text; an HTTP status, a body over its
// limit and a disk that cannot take the file each say what happened.
#include <QString>

struct TransferFailure {
  enum class Kind {
    Connection,           // value: the error number the user sees
    HttpStatus,           // value: the status outside 2xx
    TooLarge,             // value: the limit in bytes
    LongerThanAnnounced,  // more body than its Content-Length
    DiskFull,
    WriteFailed,
  };
  Kind kind = Kind::Connection;
  qint64 value = 0;

  // "Error ! ", a line feed, then what happened.
  QString text() const;
  bool aboutTheDisk() const { return kind == Kind::DiskFull || kind == Kind::WriteFailed; }
};

// "Error ! ", a line feed, then "<code>, Can't connect to Internet" (401 has no blank).
QString connectionErrorText(int code);
