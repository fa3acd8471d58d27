/*
 * Reads and writes files in the layout the header describes, with OpenSSL doing PBKDF2, AES and
 * HMAC. decrypt walks a file page by page and encrypt builds one, both on one layout per page:
 * cipher text from startOf up to byte 976, then a 16-byte IV, a 20-byte HMAC and 12 bytes that
 * encrypt leaves zero. Both get their keys from keysFor, whose cache of derived keys all threads
 * share under one mutex.
 */
#include "storage/database/PageCipher.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <QList>
#include <QMutex>
#include <QtEndian>

#include "BuildSettings.h"
#include "storage/database/EncryptedDatabase.h"

namespace PageCipher {
namespace {

constexpr int kKeySize = 32;
constexpr int kIvSize = 16;
constexpr int kHmacSize = 20;
constexpr int kHmacRounds = 2;
constexpr unsigned char kHmacSaltMask = 0x3a;
constexpr char kSqliteHeader[] = "SQLite format 3";  // with its NUL, 16 bytes

struct Keys {
  QByteArray cipher;
  QByteArray hmac;
};

QByteArray pbkdf2(const QByteArray& secret, const QByteArray& salt, int rounds) {
  QByteArray out(kKeySize, '\0');
  PKCS5_PBKDF2_HMAC_SHA1(secret.constData(), int(secret.size()),
                         reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                         rounds, kKeySize, reinterpret_cast<unsigned char*>(out.data()));
  return out;
}

// The cipher key stretches the program's key, three build settings joined in order, over the
// file's salt with KeyDerivationRounds. The HMAC key comes from the cipher key, not from the
// program's key, over the salt with each byte XORed by kHmacSaltMask, in only kHmacRounds rounds.
Keys deriveKeys(const QByteArray& salt) {
  const QByteArray key = QByteArray(BuildSettings::DatabaseKeyPrefix) +
                         BuildSettings::DatabasePassword + BuildSettings::DatabaseKeySuffix;
  Keys keys;
  keys.cipher = pbkdf2(key, salt, EncryptedDatabase::KeyDerivationRounds);
  QByteArray hmacSalt = salt;
  for (char& c : hmacSalt) c = char(quint8(c) ^ kHmacSaltMask);
  keys.hmac = pbkdf2(keys.cipher, hmacSalt, kHmacRounds);
  return keys;
}

// A file keeps its salt, and its copies share it: the keys of the last few salts are kept, so
// that a file connected again and again is not derived again each time.
Keys keysFor(const QByteArray& salt) {
  struct Entry {
    QByteArray salt;
    int rounds;
    Keys keys;
  };
  static QMutex mutex;
  static QList<Entry> recent;
  constexpr qsizetype kKept = 4;
  const int rounds = EncryptedDatabase::KeyDerivationRounds;
  // Deriving runs with the lock held, so two threads asking for the same new salt derive it once
  // while every other caller waits.
  QMutexLocker lock(&mutex);
  // Entries match on rounds as well as salt, so keys made under another KeyDerivationRounds are
  // never returned; a hit does not move its entry forward, so a fifth new salt drops the oldest
  // derivation however often it is used.
  for (const Entry& e : recent)
    if (e.salt == salt && e.rounds == rounds) return e.keys;
  Entry entry{salt, rounds, deriveKeys(salt)};
  recent.prepend(entry);
  if (recent.size() > kKept) recent.removeLast();
  return entry.keys;
}

// The HMAC of a page's cipher text and IV, and its page number (little-endian).
QByteArray pageHmac(const Keys& keys, const char* data, int size, quint32 page) {
  QByteArray message(data, size);
  message.resize(size + 4);
  qToLittleEndian(page, message.data() + size);
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int outSize = 0;
  HMAC(EVP_sha1(), keys.hmac.constData(), kKeySize,
       reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()), out,
       &outSize);
  return QByteArray(reinterpret_cast<const char*>(out), kHmacSize);
}

// Padding is off, so size must be a multiple of the 16-byte AES block: 976 (61 blocks) for most
// pages and 960 (60 blocks) for page 1, as startOf and ReservedBytes give them.
QByteArray aes(const Keys& keys, const char* iv, const char* data, int size, bool encrypt) {
  QByteArray out(size, '\0');
  int written = 0, last = 0;
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr,
                    reinterpret_cast<const unsigned char*>(keys.cipher.constData()),
                    reinterpret_cast<const unsigned char*>(iv), encrypt ? 1 : 0);
  EVP_CIPHER_CTX_set_padding(context, 0);
  EVP_CipherUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
                   reinterpret_cast<const unsigned char*>(data), size);
  EVP_CipherFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()) + written, &last);
  EVP_CIPHER_CTX_free(context);
  return out;
}

// Page 1 starts its cipher text after the salt.
int startOf(quint32 page) { return page == 1 ? SaltSize : 0; }

// One page of a file, of PageSize bytes, in the clear; none when its HMAC differs.
std::optional<QByteArray> decryptPage(const Keys& keys, const char* page, quint32 number) {
  // Page 1's cipher text is bytes 16 to 975 (960 bytes), any other page's bytes 0 to 975; the IV
  // follows at 976 and the stored HMAC at 992, and the HMAC covers cipher text and IV together
  // since they lie side by side.
  const int start = startOf(number);
  const int size = PageSize - ReservedBytes - start;
  const char* iv = page + PageSize - ReservedBytes;
  if (pageHmac(keys, page + start, size + kIvSize, number) != QByteArray(iv + kIvSize, kHmacSize))
    return std::nullopt;
  // The header string takes the salt's 16 bytes, so page 1 comes out 16 + 960 + 48 = 1024 bytes
  // like the others' 976 + 48, with the reserved bytes passed through still holding IV and HMAC.
  QByteArray plain = number == 1 ? QByteArray(kSqliteHeader, SaltSize) : QByteArray();
  plain += aes(keys, iv, page + start, size, false);
  plain += QByteArray(page + PageSize - ReservedBytes, ReservedBytes);
  return plain;
}

}  // namespace

std::optional<QByteArray> decrypt(const QByteArray& file) {
  if (file.size() < PageSize) return std::nullopt;
  const Keys keys = keysFor(file.left(SaltSize));
  QByteArray image;
  // Pages round down: a 3000-byte file gives 2 pages and its last 952 bytes are ignored; one page
  // that fails its HMAC fails the whole file.
  const qsizetype pages = file.size() / PageSize;
  for (qsizetype i = 0; i < pages; ++i) {
    const auto plain = decryptPage(keys, file.constData() + i * PageSize, quint32(i + 1));
    if (!plain) return std::nullopt;
    image += *plain;
  }
  return image;
}

std::optional<QByteArray> decryptPage(const QByteArray& salt, const QByteArray& page,
                                      quint32 number) {
  if (salt.size() != SaltSize || page.size() != PageSize || number < 1) return std::nullopt;
  return decryptPage(keysFor(salt), page.constData(), number);
}

QByteArray encrypt(const QByteArray& image, const QByteArray& givenSalt) {
  if (image.isEmpty()) return {};
  QByteArray salt = givenSalt;
  if (salt.size() != SaltSize) {
    salt = QByteArray(SaltSize, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), SaltSize);
  }
  const Keys keys = keysFor(salt);
  QByteArray file;
  // Pages round up: a 2500-byte image gives 3 pages, the last padded with 572 zeros; any salt not
  // of 16 bytes was replaced above by random bytes.
  const qsizetype pages = (image.size() + PageSize - 1) / PageSize;
  for (qsizetype i = 0; i < pages; ++i) {
    const quint32 number = quint32(i + 1);
    QByteArray plain = image.mid(i * PageSize, PageSize);
    plain.resize(PageSize, '\0');
    const int start = startOf(number);
    const int size = PageSize - ReservedBytes - start;
    QByteArray iv(kIvSize, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), kIvSize);
    // Page 1's first 16 plain bytes are not encrypted, the salt stands there instead, and every
    // plain page's last 48 bytes are dropped; each page gets a fresh random IV.
    QByteArray page = number == 1 ? salt : QByteArray();
    page += aes(keys, iv.constData(), plain.constData() + start, size, true);
    page += iv;
    // The HMAC skips page 1's salt; salt or not, the page is 1012 bytes here and is zero-padded to
    // 1024.
    page += pageHmac(keys, page.constData() + start, size + kIvSize, number);
    page.resize(PageSize, '\0');
    file += page;
  }
  return file;
}

}  // namespace PageCipher
