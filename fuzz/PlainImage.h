#pragma once
// Plain SQLite database images and the program's encrypted files, one made from the other page for
// page with the backup API: the pages are copied as they stand, so no schema is parsed or run on
// the way. An image needs the encrypted pages' size and reserved bytes (bytes 16, 17 and 20 of its
// header), as every image decrypted from a document has them.
#include <QByteArray>
#include <QString>

namespace PlainImage {

// Writes the image at target, encrypted with the program's key (target is replaced); false for an
// image of other pages, or when SQLite would not copy it.
bool encryptTo(const QByteArray& image, const QString& target);

// Key derivation of a single round for every connection the process opens from now on, where the
// images are made and read in the same process: a fuzzer then spends its time in the reads rather
// than in deriving keys. Files made before stay unreadable to the process.
void deriveKeysQuickly();

// The pages of an encrypted file in the clear; empty when the file does not open with the key.
QByteArray decrypt(const QString& file);

}  // namespace PlainImage
