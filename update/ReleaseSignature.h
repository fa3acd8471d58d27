#pragma once
// The authenticity check of a downloaded release: an Ed25519 signature of the whole file, kept
// beside the release on the server, checked against the public key the program was built with.
#include <QByteArray>
#include <QString>

namespace ReleaseSignature {

enum class Verdict {
  Verified,
  NoKey,         // the build has no public key
  BadKey,        // the key is not 32 bytes of base64
  NoSignature,   // the signature is missing or not 64 bytes (raw, or base64 text)
  Unreadable,    // the file cannot be read
  BadSignature,  // the file is not what the key signed
};

// publicKeyBase64: base64 of the 32 raw key bytes. signature: the 64 raw signature bytes, or
// their base64 text.
Verdict verifyFile(const QString& path, const QByteArray& signature,
                   const QString& publicKeyBase64);

}  // namespace ReleaseSignature
