/*
 * File-to-file wrappers around StoredText's compressed form that catch every exception, report it
 * under a fixed code and answer false. Also an in-memory gzip reader that keeps whatever it
 * inflated before a problem.
 */
#include "storage/settings/ZipModule.h"

#include <zlib.h>

#include <QFile>

#include "core/Errors.h"
#include "core/Globals.h"
#include "storage/settings/StoredText.h"

namespace ZipModule {
namespace {

QByteArray readWhole(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw IOError("cannot open " + path.toStdString());
  return file.readAll();
}

// Creates target as a new file (never replacing one) and writes bytes into it.
void writeNew(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // NewOnly makes an existing target a failure rather than overwriting it.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
    throw IOError("cannot create " + path.toStdString());
  if (file.write(bytes) != bytes.size() || !file.flush())
    throw IOError("cannot write " + path.toStdString());
}

}  // namespace

bool DoCompress(const QString& source, const QString& target) {
  // Empty paths fail without a report.
  if (source.isEmpty() || target.isEmpty()) return false;
  try {
    writeNew(target, StoredText::compress(readWhole(source)));
    return true;
  } catch (...) {
    Globals::ReportCaught("Zip Engine-001");
    return false;
  }
}

bool DoDeCompress(const QString& source, const QString& target) {
  if (source.isEmpty() || target.isEmpty()) return false;
  try {
    const QByteArray compressed = readWhole(source);
    QFile out(target);
    // The target is created before the source is checked, so a bad source still leaves an empty
    // new file.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
      throw IOError("cannot create " + target.toStdString());
    const auto data = StoredText::decompress(compressed);
    if (!data) throw UnsupportedFormatError("not a compressed settings file");
    if (out.write(*data) != data->size() || !out.flush())
      throw IOError("cannot write " + target.toStdString());
    return true;
  } catch (...) {
    Globals::ReportCaught("Zip Engine-002");
    return false;
  }
}

QByteArray GZipStringReadMBS(const QByteArray& data) {
  constexpr qsizetype blockSize = 1000000;
  QByteArray result;
  // Only data beginning with the gzip magic bytes is read.
  if (data.size() < 2 || static_cast<unsigned char>(data[0]) != 0x1f ||
      static_cast<unsigned char>(data[1]) != 0x8b)
    return result;

  z_stream zs{};
  // 16 + MAX_WBITS has zlib expect a gzip header and trailer.
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return result;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  zs.avail_in = static_cast<uInt>(data.size());
  QByteArray block(blockSize, '\0');
  for (;;) {
    zs.next_out = reinterpret_cast<Bytef*>(block.data());
    zs.avail_out = static_cast<uInt>(block.size());
    const int rc = inflate(&zs, Z_NO_FLUSH);
    // Each pass appends what filled the block; 2,500,000 output bytes take passes of 1,000,000,
    // 1,000,000 and 500,000.
    result.append(block.constData(), block.size() - zs.avail_out);
    // Bytes after the end of the first gzip member are not read.
    if (rc == Z_STREAM_END) break;
    if (rc != Z_OK) break;  // damaged or cut-off data: stop with what came before
    if (zs.avail_in == 0 && zs.avail_out != 0) break;  // input ran out before the stream's end
  }
  inflateEnd(&zs);
  return result;
}

}  // namespace ZipModule
