#pragma once
// Points the resource locator at a fresh folder for one test and empties the picture slots, so a
// test sees exactly the files it puts there. Restores the search and empties the slots after.
#include <QColor>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

class ScopedResources {
 public:
  ScopedResources();
  ~ScopedResources();
  QString path(const QString& name) const { return dir_.filePath(name); }
  // Writes a picture of w x h filled with one colour under the given file name.
  void putPicture(const QString& name, int w, int h, const QColor& colour) const;
  void putBytes(const QString& name, const QByteArray& bytes) const;

 private:
  QTemporaryDir dir_;
};

// Grey level of a pixel (the three channels are equal in every probe here).
int greyAt(const QImage& image, int x, int y);
