#pragma once
// A pair of push buttons, OK and Cancel, placed as one control along a dialog's bottom edge. The
// pair gives Return to the button with the OK role and Escape to the button with the Cancel role,
// whichever widget of the window has the focus (a widget that uses the key itself, such as a
// multi-line text, keeps it), and inside a QDialog Escape reaches the Cancel role, not reject().
#include <QPushButton>
#include <QWidget>

#include "controls/ControlLifecycle.h"

class OKCancelPair : public QWidget, public OpenableControl {
  Q_OBJECT

 public:
  QPushButton* OKButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  // Both captions; mode 1 swaps the key roles (Return presses Cancel, Escape presses OK), any
  // other mode restores them. Errors are reported under "Cont Engine-002".
  void SetCaptions(const QString& okCaption, const QString& cancelCaption, int32_t mode);

  // The buttons that Return and Escape press now.
  QPushButton* defaultRoleButton() const { return defaultRole_; }
  QPushButton* cancelRoleButton() const { return cancelRole_; }

 signals:
  void CancelAction();
  void OKAction();

 protected:
  OKCancelPair(QWidget* parent, int width, int okWidth, int windowsCancelLeft);
  void openSequence() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setRoles(bool swapped);

  QPushButton* cancel_;
  QPushButton* ok_;
  QPushButton* defaultRole_;
  QPushButton* cancelRole_;
  int windowsCancelLeft_;
  QWidget* host_ = nullptr;
};

// 188 x 24, OK 88 wide: the Preferences dialog's pair.
class OKCancelControlSmall : public OKCancelPair {
  Q_OBJECT
 public:
  explicit OKCancelControlSmall(QWidget* parent = nullptr);
};

// 220 x 24, OK 120 wide: the reset dialogs' pair.
class OKCancelControlSmallMediumOk : public OKCancelPair {
  Q_OBJECT
 public:
  explicit OKCancelControlSmallMediumOk(QWidget* parent = nullptr);
};
