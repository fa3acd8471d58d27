#include "app/ArabicKalvoResetWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "app/PictureCanvas.h"
#include "controls/ModalWindowService.h"
#include "controls/StoredPictures.h"
#include "core/Globals.h"
#include "storage/desktop/ShellService.h"
#include "storage/preferences/PreferenceStartup.h"

ResetWindowBase::ResetWindowBase(const QString& title)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(title);
}

void ResetWindowBase::makeCheckBox(QWidget* parent, const QRect& place) {
  checkBox1_ = new QCheckBox(QStringLiteral("Application Preferences"), parent);
  checkBox1_->setObjectName(QStringLiteral("CheckBox1"));
  checkBox1_->setGeometry(place);
  checkBox1_->setChecked(true);
  checkBox1_->setToolTip(QStringLiteral("Application Related Settings") + Globals::Enter +
                         QStringLiteral("All Settings will reset to Application Default"));
}

void ResetWindowBase::makeLabel(QWidget* parent, const QRect& place, const QString& text,
                                Qt::Alignment align) {
  label1_ = new QLabel(text, parent);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setGeometry(place);
  QFont font = label1_->font();
  font.setPixelSize(13);
  font.setBold(true);
  label1_->setFont(font);
  label1_->setStyleSheet(QStringLiteral("color: black;"));
  label1_->setAlignment(align | Qt::AlignTop);
  label1_->setWordWrap(true);
  label1_->setTextInteractionFlags(Qt::NoTextInteraction);
}

void ResetWindowBase::makeOkCancel(const QRect& place) {
  okCancel_ = new OKCancelControlSmallMediumOk(this);
  okCancel_->setObjectName(QStringLiteral("OKCancelControlSmallMediumOk1"));
  okCancel_->setGeometry(place);
  connect(okCancel_, &OKCancelPair::OKAction, this,
          &ResetWindowBase::OKCancelControlSmallMediumOk1_OKAction);
  connect(okCancel_, &OKCancelPair::CancelAction, this,
          &ResetWindowBase::OKCancelControlSmallMediumOk1_CancelAction);
}

void ResetWindowBase::finishOpening() {
  ControlLifecycle::openAll(this);
  Event_Open();
}

void ResetWindowBase::centreOnMainScreen() {
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void ResetWindowBase::OKCancelControlSmallMediumOk1_OKAction() {
  PreferenceModule::ResetArabicKalvo = true;
  PreferenceModule::ResetLocalSettings = checkBox1_->isChecked();
  Globals::QuitRequired = true;
  // The quit closes this dialog with the other windows.
  Services::shell().requestQuit(0);
}

void ResetWindowBase::OKCancelControlSmallMediumOk1_CancelAction() { QDialog::reject(); }

void ResetWindowBase::reject() { OKCancelControlSmallMediumOk1_CancelAction(); }

ArabicKalvoResetWindow* ArabicKalvoResetWindow::instance() {
  static QPointer<ArabicKalvoResetWindow> window;
  if (!window) window = new ArabicKalvoResetWindow;
  return window;
}

ArabicKalvoResetWindow::ArabicKalvoResetWindow()
    : ResetWindowBase(QStringLiteral("Reset Arabic Kalvo")) {
  setFixedSize(446, 232);
  groupBox1_ = new QGroupBox(this);
  groupBox1_->setObjectName(QStringLiteral("GroupBox1"));
  groupBox1_->setGeometry(122, 63, 304, 109);
  // Placed in window coordinates, measured inside the group box.
  makeCheckBox(groupBox1_, QRect(180 - 122, 94 - 63, 224, 20));
  canvas1_ = new PictureCanvas(this, &arabickavlo90);
  canvas1_->setObjectName(QStringLiteral("Canvas1"));
  canvas1_->setGeometry(21, 75, 90, 90);
  makeLabel(this, QRect(122, 19, 324, 45),
            QStringLiteral("This Action will Reset Arabic Kalvo") + Globals::Enter +
                QStringLiteral("into Factory Default Settings."),
            Qt::AlignLeft);
  makeOkCancel(QRect(206, 190, 220, 22));
  centreOnMainScreen();
  finishOpening();
}

ArabicKalvoResetWindowMAS* ArabicKalvoResetWindowMAS::instance() {
  static QPointer<ArabicKalvoResetWindowMAS> window;
  if (!window) window = new ArabicKalvoResetWindowMAS;
  return window;
}

ArabicKalvoResetWindowMAS::ArabicKalvoResetWindowMAS() : ResetWindowBase(QString()) {
  setFixedSize(415, 160);
  groupBox1_ = new QGroupBox(this);
  groupBox1_->setObjectName(QStringLiteral("GroupBox1"));
  groupBox1_->setGeometry(26, 20, 369, 79);
  makeLabel(groupBox1_, QRect(40 - 26, 39 - 20, 341, 45),
            QStringLiteral("This Action will Reset Arabic Kalvo into") + Globals::Enter +
                QStringLiteral("Factory Default Settings."),
            Qt::AlignHCenter);
  makeOkCancel(QRect(175, 118, 220, 22));
  // Always ticked, never seen: below the content area, hidden and disabled.
  makeCheckBox(this, QRect(142, 361, 224, 20));
  checkBox1_->setVisible(false);
  checkBox1_->setEnabled(false);
  centreOnMainScreen();
  finishOpening();
}

namespace ResetWindows {
void showModal(bool storeEdition) {
  QDialog* window = storeEdition ? static_cast<QDialog*>(ArabicKalvoResetWindowMAS::instance())
                                 : ArabicKalvoResetWindow::instance();
  Services::modalWindows().runModal(*window);
}
}  // namespace ResetWindows
