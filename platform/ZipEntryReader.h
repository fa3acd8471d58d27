#pragma once
// One entry of a ZIP archive held in memory, found through the central directory and inflated
// with zlib. Nothing is written to disk, so entry names never become paths.
#include <QByteArray>
#include <QByteArrayView>

namespace DocumentText {

enum class ZipError { None, NotZip, MissingEntry, Damaged, TooLarge, Unsupported };

struct ZipEntry {
  ZipError error = ZipError::None;
  QByteArray data;
};

// The entry named exactly `name`; an entry that inflates to more than maxSize is refused.
ZipEntry readZipEntry(QByteArrayView archive, QByteArrayView name, qint64 maxSize);

}  // namespace DocumentText
