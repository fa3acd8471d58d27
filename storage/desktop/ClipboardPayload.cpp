#include "storage/desktop/ClipboardPayload.h"

#include <QFile>

#include "storage/desktop/ResourceLocator.h"

namespace {
bool loaded = false;
QByteArray bytes;
}  // namespace

QByteArray clpDataSml() {
  if (loaded) return bytes;
  loaded = true;  // before the read: a failed read is not tried again this run
  const QString path =
      ResourceLocator::resourcePath(QString::fromLatin1(ClipboardPayload::FileName));
  if (path.isEmpty()) return bytes;
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  return bytes;
}

namespace ClipboardPayload {
void forgetForTests() {
  loaded = false;
  bytes.clear();
}
}  // namespace ClipboardPayload
