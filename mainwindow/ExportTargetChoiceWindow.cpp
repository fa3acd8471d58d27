#include "mainwindow/ExportTargetChoiceWindow.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "controls/ControlLifecycle.h"
#include "controls/PreferencesExportMenuClass.h"
#include "controls/SettingBinding.h"
#include "mainwindow/MainWindow.h"
#include "storage/preferences/PreferencesDatabase.h"

namespace {

QPointer<ExporMenuSelectionWindow> openWindow;
ExportTargetChoice::Presenter presenter;

}  // namespace

ExporMenuSelectionWindow* ExporMenuSelectionWindow::instance() {
  if (!openWindow) openWindow = new ExporMenuSelectionWindow();
  return openWindow;
}

ExporMenuSelectionWindow* ExporMenuSelectionWindow::existing() { return openWindow; }

ExporMenuSelectionWindow::ExporMenuSelectionWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(true);
  setWindowTitle(QStringLiteral("Export Application Selection"));
  setFixedSize(389, 175);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(389 / 2, 175 / 2));

  auto* label3 = new QLabel(QStringLiteral("Select the Application you want to Export"), this);
  label3->setGeometry(0, 16, 389, 26);
  label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label3->setWordWrap(true);
  QFont bold = label3->font();
  bold.setBold(true);
  label3->setFont(bold);

  auto* groupBox1 = new QGroupBox(this);
  groupBox1->setGeometry(18, 52, 351, 71);
  exportPopupMenu_ = new PreferencesExportMenuClass(groupBox1);
  exportPopupMenu_->setObjectName(QStringLiteral("EXPORTPopupMenu"));
  exportPopupMenu_->setGeometry(34 - 18, 75 - 52, 322, 20);

  pushButton1_ = new QPushButton(QStringLiteral("OK"), this);
  pushButton1_->setGeometry(282, 135, 87, 20);
  pushButton1_->setAutoDefault(false);
  pushButton1_->setDefault(false);
  connect(pushButton1_, &QPushButton::clicked, this, &ExporMenuSelectionWindow::PushButton1_Action);

  ControlLifecycle::openAll(this);
}

void ExporMenuSelectionWindow::PushButton1_Action() {
  SettingBinding::writePreference(QStringLiteral("ExportApplicationSelected"), true);
  // The whole live preferences become the defaults new documents start from; a failure is
  // reported by the save itself and does not keep the window open.
  PreferenceModule::SaveGlobalPreferences();
  if (MainWindow* window = MainWindow::existing()) window->EXPORTPopupMenu()->Update();
  finish();
}

void ExporMenuSelectionWindow::finish() {
  finishing_ = true;
  ControlLifecycle::closeAll(this);
  if (openWindow == this) openWindow = nullptr;
  if (isVisible())
    done(QDialog::Accepted);
  else
    deleteLater();
}

void ExporMenuSelectionWindow::reject() {}

void ExporMenuSelectionWindow::closeEvent(QCloseEvent* event) {
  if (finishing_)
    event->accept();
  else
    event->ignore();
}

namespace ExportTargetChoice {

void setPresenter(Presenter p) { presenter = std::move(p); }

void showModal() {
  ExporMenuSelectionWindow* window = ExporMenuSelectionWindow::instance();
  if (presenter)
    presenter(*window);
  else
    window->exec();
}

}  // namespace ExportTargetChoice
