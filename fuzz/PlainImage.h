#pragma once
// Plain SQLite database images and the program's encrypted files, one made from the other page for
// page (PageCipher.h): nothing of an image is parsed on the way, so an image may claim any header.
#include <QByteArray>
#include <QString>

namespace PlainImage {

// Writes the image at target, encrypted with the program's key (target is replaced); false when
// the file cannot be written.
bool encryptTo(const QByteArray& image, const QString& target);

// The pages of an encrypted file in the clear; empty when the file does not decrypt with the key.
QByteArray decrypt(const QString& file);

}  // namespace PlainImage
