#include "update/ReleaseSignature.h"

#include <openssl/evp.h>

#include <QFile>
#include <memory>

namespace ReleaseSignature {

namespace {
constexpr qsizetype kKeyBytes = 32;
constexpr qsizetype kSignatureBytes = 64;

QByteArray rawSignature(const QByteArray& signature) {
  if (signature.size() == kSignatureBytes) return signature;
  const auto decoded =
      QByteArray::fromBase64Encoding(signature.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
  return decoded && decoded.decoded.size() == kSignatureBytes ? *decoded : QByteArray();
}

struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
}  // namespace

Verdict verifyFile(const QString& path, const QByteArray& signature,
                   const QString& publicKeyBase64) {
  if (publicKeyBase64.trimmed().isEmpty()) return Verdict::NoKey;
  const auto key = QByteArray::fromBase64Encoding(publicKeyBase64.trimmed().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
  if (!key || key.decoded.size() != kKeyBytes) return Verdict::BadKey;
  const QByteArray sig = rawSignature(signature);
  if (sig.isEmpty()) return Verdict::NoSignature;

  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Verdict::Unreadable;
  // Ed25519 signs the message in one piece, so the file is mapped rather than read.
  const qint64 size = file.size();
  const uchar* data = size > 0 ? file.map(0, size) : reinterpret_cast<const uchar*>("");
  if (!data) return Verdict::Unreadable;

  std::unique_ptr<EVP_PKEY, PkeyFree> pkey(EVP_PKEY_new_raw_public_key(
      EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key.decoded.constData()),
      static_cast<size_t>(key.decoded.size())));
  if (!pkey) return Verdict::BadKey;
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) {
    return Verdict::BadSignature;
  }
  const int result =
      EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(sig.constData()),
                       static_cast<size_t>(sig.size()), data, static_cast<size_t>(size));
  return result == 1 ? Verdict::Verified : Verdict::BadSignature;
}

}  // namespace ReleaseSignature
