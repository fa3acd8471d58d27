#pragma once
// A fresh Ed25519 key pair for a test, made with libcrypto, and detached signatures with it.
#include <QByteArray>
#include <QString>

class TestSigningKey {
 public:
  TestSigningKey();
  ~TestSigningKey();
  TestSigningKey(const TestSigningKey&) = delete;
  TestSigningKey& operator=(const TestSigningKey&) = delete;

  QString publicKeyBase64() const;
  QByteArray sign(const QByteArray& message) const;  // 64 raw bytes

 private:
  void* key_ = nullptr;  // EVP_PKEY
};
