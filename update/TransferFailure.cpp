#include "update/TransferFailure.h"

#include <QChar>

#include "update/ConvertBytes.h"

namespace {
QString errorText(const QString& reason) { return QStringLiteral("Error ! ") + QChar(10) + reason; }
}  // namespace

QString connectionErrorText(int code) {
  return errorText(code == 401
                       ? QStringLiteral("401,Can't connect to Internet")
                       : QString::number(code) + QStringLiteral(", Can't connect to Internet"));
}

QString TransferFailure::text() const {
  switch (kind) {
    case Kind::Connection: return connectionErrorText(int(value));
    case Kind::HttpStatus:
      return errorText(
          QStringLiteral("HTTP status %1: the update server did not send the file.").arg(value));
    case Kind::TooLarge:
      return errorText(QStringLiteral("The file on the update server is larger than ") +
                       ConvertBytes(value) + QStringLiteral(", the most Arabic Kalvo accepts."));
    case Kind::LongerThanAnnounced:
      return errorText(QStringLiteral("The update server sent more than the size it announced."));
    case Kind::DiskFull:
      return errorText(QStringLiteral("There is not enough free space on the disk for the file."));
    case Kind::WriteFailed:
      return errorText(QStringLiteral("The file could not be written to the disk."));
  }
  return errorText(QString());
}
