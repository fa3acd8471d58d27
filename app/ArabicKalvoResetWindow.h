#pragma once
// The reset dialogs: the user confirms a return to the factory settings. OK records the request
// (ResetArabicKalvo, ResetLocalSettings from "Application Preferences", QuitRequired) and asks the
// application to quit, whose quit work then acts on it; Cancel only closes. The store edition's
// twin has its own layout, and its option is always ticked and cannot be seen.
#include <QDialog>

#include "controls/OKCancelControls.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class ResetWindowBase : public QDialog {
  Q_OBJECT
 public:
  QGroupBox* GroupBox1() const { return groupBox1_; }
  QCheckBox* CheckBox1() const { return checkBox1_; }
  QLabel* Label1() const { return label1_; }
  OKCancelControlSmallMediumOk* OKCancelControlSmallMediumOk1() const { return okCancel_; }

  void OKCancelControlSmallMediumOk1_OKAction();
  void OKCancelControlSmallMediumOk1_CancelAction();
  void Event_Open() {}

 protected:
  explicit ResetWindowBase(const QString& title);
  // Opens the controls, then the window's own Open.
  void finishOpening();
  void reject() override;  // Escape is Cancel
  void makeCheckBox(QWidget* parent, const QRect& place);
  void makeLabel(QWidget* parent, const QRect& place, const QString& text, Qt::Alignment align);
  void makeOkCancel(const QRect& place);
  void centreOnMainScreen();

  QGroupBox* groupBox1_ = nullptr;
  QCheckBox* checkBox1_ = nullptr;
  QLabel* label1_ = nullptr;
  OKCancelControlSmallMediumOk* okCancel_ = nullptr;
};

class ArabicKalvoResetWindow : public ResetWindowBase {
  Q_OBJECT
 public:
  static ArabicKalvoResetWindow* instance();
  QWidget* Canvas1() const { return canvas1_; }

 private:
  ArabicKalvoResetWindow();
  QWidget* canvas1_;
};

class ArabicKalvoResetWindowMAS : public ResetWindowBase {
  Q_OBJECT
 public:
  static ArabicKalvoResetWindowMAS* instance();

 private:
  ArabicKalvoResetWindowMAS();
};

namespace ResetWindows {
// The reset dialog of the edition, shown modally until it closes.
void showModal(bool storeEdition);
}  // namespace ResetWindows
