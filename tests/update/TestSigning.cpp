#include "tests/update/TestSigning.h"

#include <openssl/evp.h>

TestSigningKey::TestSigningKey() { key_ = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"); }

TestSigningKey::~TestSigningKey() { EVP_PKEY_free(static_cast<EVP_PKEY*>(key_)); }

QString TestSigningKey::publicKeyBase64() const {
  unsigned char raw[32];
  size_t length = sizeof raw;
  if (!key_ || EVP_PKEY_get_raw_public_key(static_cast<EVP_PKEY*>(key_), raw, &length) != 1) {
    return {};
  }
  return QString::fromLatin1(
      QByteArray(reinterpret_cast<const char*>(raw), qsizetype(length)).toBase64());
}

QByteArray TestSigningKey::sign(const QByteArray& message) const {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  unsigned char signature[64];
  size_t length = sizeof signature;
  const bool ok =
      ctx &&
      EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(key_)) == 1 &&
      EVP_DigestSign(ctx, signature, &length,
                     reinterpret_cast<const unsigned char*>(message.constData()),
                     size_t(message.size())) == 1;
  EVP_MD_CTX_free(ctx);
  return ok ? QByteArray(reinterpret_cast<const char*>(signature), qsizetype(length))
            : QByteArray();
}
