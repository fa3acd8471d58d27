#pragma once
// Compression of the stored dictionary text, file to file, and gzip data read in memory.
#include <QByteArray>
#include <QString>

namespace ZipModule {

// Writes the compressed file of the source's bytes to target, a new file. False when nothing
// complete was written (reported as "Zip Engine-001").
bool DoCompress(const QString& source, const QString& target);
// Writes the bytes a compressed file holds to target, a new file that stays empty when the
// source does not decompress. False on any failure ("Zip Engine-002" for errors).
bool DoDeCompress(const QString& source, const QString& target);

// The decompressed content of gzip data held in memory, read in blocks of up to 1,000,000 bytes;
// empty when the data is not gzip. A damaged stream ends the read and gives what came before.
QByteArray GZipStringReadMBS(const QByteArray& data);

}  // namespace ZipModule
