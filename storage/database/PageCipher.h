#pragma once
// The pages of the program's encrypted files, read and made here without SQLite. SQLCipher 3's
// layout: a 16-byte salt opens the file; each page is AES-256-CBC but for its last 48 bytes, which
// hold the page's IV and its HMAC-SHA1 over the cipher text, the IV and the page number; the keys
// come from PBKDF2-HMAC-SHA1 over the program's key and the salt.
//
// The program decrypts a file's first page here to check its header before SQLite sees it:
// SQLCipher decrypts at the page size fixed when the key was set, while SQLite resizes its page
// buffers to whatever a decrypted header claims. The fuzz targets and the tests make files here
// at the page level, with any header.
#include <QByteArray>
#include <optional>

namespace PageCipher {

inline constexpr int PageSize = 1024;
inline constexpr int ReservedBytes = 48;
inline constexpr int SaltSize = 16;

// The pages of an encrypted file's bytes in the clear, page 1 with SQLite's header string in place
// of the salt; none when a page does not decrypt with the program's key (its HMAC differs) or the
// bytes are shorter than a page. A partial last page is left off. The key is derived with
// EncryptedDatabase::KeyDerivationRounds.
std::optional<QByteArray> decrypt(const QByteArray& file);

// Page number (from 1) of a file whose first 16 bytes are salt, its PageSize bytes as the file
// holds them, in the clear as decrypt gives it; none when its HMAC differs.
std::optional<QByteArray> decryptPage(const QByteArray& salt, const QByteArray& page,
                                      quint32 number);

// A plain image encrypted with the program's key under salt (16 bytes; a random one when empty).
// The image is cut into pages of PageSize whatever its header says, the last one padded with
// zeros; each page's last ReservedBytes are the cipher's. An empty image gives an empty file.
QByteArray encrypt(const QByteArray& image, const QByteArray& salt = {});

}  // namespace PageCipher
