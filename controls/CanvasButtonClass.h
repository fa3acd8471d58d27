#pragma once
// The custom-drawn toolbar button. DrawIcon renders every state picture ahead of time; presses,
// releases, enabling and window activation only choose which finished picture is shown.
#include <QPointer>
#include <QString>
#include <QWidget>

#include "controls/ControlLifecycle.h"
#include "controls/PictureTools.h"

// Where DrawIcon places the icon, the caption and the pop-up zone of a button.
struct CanvasButtonLayout {
  int iconX = 0;
  int iconY = 0;
  int captionOffset = 0;  // the caption's left edge when it is not centred
  int menuHotX = 0;
};

class CanvasButtonClass : public QWidget, public OpenableControl {
  Q_OBJECT

 public:
  enum class Face { None, Normal, Pressed, Disabled, PressedDisabled };

  explicit CanvasButtonClass(QWidget* parent = nullptr);

  bool Big = false;
  bool Boarder = false;
  bool Bold = false;
  QString Caption;
  int CaptionAlign = 0;
  int CaptionXShift = 0;
  int CaptionYShift = 0;
  bool ContextMenuEnabled = false;
  bool Default = false;
  bool Grey = false;
  Picture Icon;
  int IconShift_X = 0;
  int IconShift_Y = 0;
  int Icon_Align = 0;
  bool LightGround = false;
  bool MenuOnly = false;
  QPointer<CanvasButtonClass> MyToggleSlaveButton;
  Picture pic;
  Picture PicDisabled;
  Picture PicPressed;
  Picture PicPressedDesabled;
  Picture PicPressed_palin;
  Picture pic_palin;
  int TextBase = 0;
  int Textsize = 0;
  bool ToggleButton = false;
  bool Transperant = false;
  bool value = false;
  bool NoAction = false;

  int iconX() const { return IconX; }
  int iconY() const { return IconY; }
  int captionX() const { return CaptionX; }
  int menuHotX() const { return MenuHotX; }
  QString textFont() const { return TextFont; }
  Face shownFace() const;
  const Picture& shownPicture() const { return shown_; }

  void Update();
  void DrawIcon();
  void DoToggle();
  void Enabled(bool flag);
  void SetToggleSlave(CanvasButtonClass* other);

  // The canvas events, also reachable for a window's own use.
  void Event_Activate();
  void Event_Deactivate();
  // True when the press is claimed, so the release will be handled.
  bool Event_MouseDown(int x, int y, bool contextual);
  void Event_MouseUp(int x, int y);

  // The placement rules of DrawIcon, for a button of width w.
  static CanvasButtonLayout layoutFor(int w, int iconWidth, int iconXBase, int iconYBase,
                                      int iconShiftX, int iconShiftY, int iconAlign,
                                      int captionXShift);

 signals:
  void Action();
  void DoContextualClick();
  void opened();
  void ToggleAction();

 protected:
  void openSequence() override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void showFace(const Picture& picture);
  void showByValue();
  QFont captionFont() const;

  int CaptionX = 0;
  int IconX = 0;
  int IconY = 0;
  int MenuHotX = 0;
  QString TextFont;
  Picture shown_;
  bool pressClaimed_ = false;
};
