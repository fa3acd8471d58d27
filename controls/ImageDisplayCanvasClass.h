#pragma once
// Shows a picture as a preview: scaled to fit inside a border, centred, on a white or grey ground,
// optionally framed by drop shadows; or a blank page. Everything is drawn into one backdrop.
#include <QWidget>

#include "controls/ControlLifecycle.h"
#include "controls/PictureTools.h"

// The preview rectangle for a picture of pw x ph in a canvas of w x h with `borders` pixels of
// border (half on each side). Invalid (valid false) for a picture of zero size.
struct PreviewGeometry {
  bool valid = false;
  double ratio = 0;
  int x = 0, y = 0, width = 0, height = 0;
};
PreviewGeometry previewGeometry(int w, int h, int pw, int ph, int borders);

class ImageDisplayCanvasClass : public QWidget, public OpenableControl {
  Q_OBJECT

 public:
  explicit ImageDisplayCanvasClass(QWidget* parent = nullptr);

  int Boarders = 0;
  double PreviewRatio = 0;
  int PreviewX = 0;
  int PreviewY = 0;
  bool TransparentGround = false;
  double ZoomFactor = 0;

  void MakeBlank();
  void MakeBlank(bool shadow);
  // b1 shadow around the preview, b2 white ground, b3 shadows on the canvas's left and top edges,
  // b4 keep Boarders (False sets it to 0 for good), b5 scale into the preview rectangle.
  void MakePreview(const Picture& p, bool b1, bool b2, bool b3, bool b4, bool b5);

  const Picture& backdrop() const { return backdrop_; }
  int picWidth() const { return Picwidth; }
  int picHeight() const { return PicHeight; }

 signals:
  void opened();

 protected:
  void openSequence() override;
  void paintEvent(QPaintEvent* event) override;
  void setBackdrop(const Picture& picture);

  int PicHeight = 0;
  int Picwidth = 0;

 private:
  void edgeShadows(const Picture& target);

  Picture backdrop_;
};
