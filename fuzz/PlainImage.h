#pragma once
// Plain SQLite database images and the program's encrypted files, one made from the other page for
// page with the backup API: the pages are copied as they stand, so no schema is parsed or run on
// the way. An image needs the encrypted pages' reserved bytes (byte 20 of its header) to come out
// readable, as every image decrypted from a document has them.
#include <QByteArray>
#include <QString>

namespace PlainImage {

// Writes the image at target, encrypted with the program's key (target is replaced); false when
// SQLite would not copy it.
bool encryptTo(const QByteArray& image, const QString& target);

// The pages of an encrypted file in the clear; empty when the file does not open with the key.
QByteArray decrypt(const QString& file);

}  // namespace PlainImage
