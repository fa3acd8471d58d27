#pragma once
// The hidden credits window: one picture, carried in the program as base64 text, made afresh at
// every opening through a temporary file that is deleted once read. A click closes it.
#include <QByteArray>
#include <QDialog>

#include "controls/PictureTools.h"

class CreditsWindow : public QDialog {
  Q_OBJECT
 public:
  // The one instance, made (and its picture built) when none is open.
  static CreditsWindow* instance();

  // The picture shown as backdrop; null when it could not be made.
  const Picture& backdrop() const { return backdrop_; }

  void Event_Open();

  // The stored picture text, as the program carries it.
  static QByteArray storedPictureText();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  CreditsWindow();
  friend class CreditsWindowProbe;  // tests reach the private conversion
  // The picture in the bytes, read through a temporary file in the temporary folder; null for
  // empty bytes or on any failure ("Data Engine-018").
  static Picture StringtoPictureForVun(const QByteArray& data);

  Picture backdrop_;
};
