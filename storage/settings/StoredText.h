#pragma once
// The stored form of a settings dictionary, in memory: the typed line text behind a 4-byte
// big-endian length, compressed with zlib at level 9, then base64 in lines of 76 characters.
#include <QByteArray>
#include <QString>

#include <optional>

namespace StoredText {

// Lengths above this are refused: a length header comes from files that arrive from outside.
inline constexpr qint64 MaxUncompressedLength = 16 * 1024 * 1024;

// The compressed-file bytes: length header, then the zlib stream (nothing for empty data).
QByteArray compress(const QByteArray& data);
// The data back from compressed-file bytes, or nothing when the header is short, negative or over
// the cap, the stream is damaged, or it does not inflate to exactly the declared length.
std::optional<QByteArray> decompress(const QByteArray& compressed);

// Base64 in lines of 76 characters, joined by line feeds; decoding skips line breaks.
QString toBase64Lines(const QByteArray& bytes);
QByteArray fromBase64Lines(const QString& text);

}  // namespace StoredText
