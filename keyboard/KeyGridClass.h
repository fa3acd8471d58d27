#pragma once
// The on-screen keyboard's canvas: shows the model's latest drawing as its backdrop and the name
// of the highlighted character in the window's info label. Its window forwards every event to
// Update.
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "keyboard/KeyGridModel.h"
#include "keyboard/KeyGridPainter.h"
class QTextEdit;
class TextEditTypingArea;

class KeyGridClass : public QWidget {
  Q_OBJECT

 public:
  explicit KeyGridClass(QWidget* parent = nullptr);
  ~KeyGridClass() override;

  // The open step: key size from the stored key picture, nothing drawn yet.
  virtual void Event_Open();
  virtual void Update(int32_t key, int32_t x, int32_t y, int32_t mode);

  // Where the typed characters go; null, or an area that is gone, types nothing.
  void setLinkedTextArea(QTextEdit* area);
  void setInfoLabel(QLabel* label) { KeyInfoLabel = label; }

  KeyGridModel& model() { return model_; }
  const QImage& KeyBoardGround() const { return KeyBoardGround_; }
  int WinWidth() const { return model_.WinWidth; }
  int WinHeight() const { return model_.WinHeight; }
  int InfoX() const { return model_.InfoX; }
  int InfoWidth() const { return model_.InfoWidth; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KeyGridModel model_;
  KeyPictures pictures_;
  std::unique_ptr<TextEditTypingArea> linked_;
  QPointer<QLabel> KeyInfoLabel;
  QImage KeyBoardGround_;
};
