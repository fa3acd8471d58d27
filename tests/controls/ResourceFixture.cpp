#include "ResourceFixture.h"

#include <QFile>

#include "controls/StoredPictures.h"
#include "storage/desktop/ClipboardPayload.h"
#include "storage/desktop/ResourceLocator.h"

ScopedResources::ScopedResources() {
  ResourceLocator::setResourcesFolder(dir_.path());
  StoredPictures::forgetAll();
  ClipboardPayload::forgetForTests();
}

ScopedResources::~ScopedResources() {
  ResourceLocator::setResourcesFolder(QString());
  StoredPictures::forgetAll();
  ClipboardPayload::forgetForTests();
}

void ScopedResources::putPicture(const QString& name, int w, int h, const QColor& colour) const {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  image.save(path(name), "PNG");
}

void ScopedResources::putBytes(const QString& name, const QByteArray& bytes) const {
  QFile file(path(name));
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

int greyAt(const QImage& image, int x, int y) { return qRed(image.pixel(x, y)); }
