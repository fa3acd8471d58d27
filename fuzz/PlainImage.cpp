#include "fuzz/PlainImage.h"

#include <QFile>

#include "storage/database/PageCipher.h"

namespace PlainImage {

bool encryptTo(const QByteArray& image, const QString& target) {
  const QByteArray encrypted = PageCipher::encrypt(image);
  QFile f(target);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         f.write(encrypted) == encrypted.size();
}

QByteArray decrypt(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return PageCipher::decrypt(f.readAll()).value_or(QByteArray());
}

}  // namespace PlainImage
