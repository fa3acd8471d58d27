#include "preferences/PreferencesWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

#include "controls/ControlLifecycle.h"
#include "controls/LocalSettingsCheckBoxClass.h"
#include "controls/LocalSettingsTabPanelClass.h"
#include "controls/ModalWindowService.h"
#include "controls/OKCancelControls.h"
#include "controls/PreferencesCheckBoxClass.h"
#include "controls/PreferencesExportMenuClass.h"
#include "controls/PreferencesFontSizeClass.h"
#include "controls/PreferencesPopupClass.h"
#include "controls/PreferencesPopupNameMatchClass.h"
#include "controls/SettingBinding.h"
#include "core/Globals.h"
#include "storage/documents/DocumentDatabase.h"
#include "storage/documents/DocumentView.h"
#include "storage/preferences/PreferencesDatabase.h"
#include "storage/settings/JobGlobals.h"

namespace {

QPointer<PreferencesWindow> current;
std::optional<SettingsDict> shownAtOpen;

// Sizes in pixels per point, as the window's geometry assumes.
QFont systemFontOfSize(int pixels) {
  QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (pixels > 0) f.setPixelSize(pixels);
  return f;
}

QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

template <class Control>
Control* makeBound(const QString& name, QWidget* parent) {
  auto* control = new Control(parent);
  control->setObjectName(name);
  return control;
}

void addRows(QComboBox* menu, const QStringList& rows) {
  for (const QString& row : rows) menu->addItem(row);
}

// The digits U+0660 to U+0663 with the Arabic comma between them.
const QString arabicDigitsRow = QStringLiteral("Arabic Numarals (") +
                                QString::fromUtf16(u"\u0660\u060C\u0661\u060C\u0662\u060C\u0663") +
                                QStringLiteral("...)");
const QString indianDigitsRow = QStringLiteral("Indian Numarals (0,1,2,3...)");

}  // namespace

PreferencesWindow* PreferencesWindow::instance() {
  if (!current || current->finished_) current = new PreferencesWindow();
  return current;
}

bool PreferencesWindow::showModal(bool saveGlobally) {
  QPointer<PreferencesWindow> window = instance();
  window->setSaveGlobally(saveGlobally);
  // The window is gone once it has closed: its answer is taken as it finishes.
  bool accepted = false;
  connect(window, &QDialog::finished, window,
          [&accepted](int result) { accepted = result == QDialog::Accepted; });
  Services::modalWindows().runModal(*window);
  return accepted;
}

PreferencesWindow::PreferencesWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(true);
  setWindowTitle(QStringLiteral("Preferences"));
  setFixedSize(553, 318);
  // Before any control loads: what Cancel puts back.
  snapshot_.take();

  // Created in the order the control walk and the open sequence follow.
  tabs_ = makeBound<LocalSettingsTabPanelClass>(QStringLiteral("PreferecesTabPanel"), this);
  tabs_->setGeometry(17, 20, 519, 242);
  const QStringList captions = {QStringLiteral("Keyboard && Text"), QStringLiteral("Export"),
                                QStringLiteral("General")};
  for (int i = 0; i < 3; ++i) {
    pages_[i] = new QWidget(tabs_);
    tabs_->addTab(pages_[i], captions[i]);
  }
  QWidget* keyboardPage = pages_[0];
  QWidget* exportPage = pages_[1];
  QWidget* generalPage = pages_[2];

  label2_ = makeLabel(QStringLiteral("Label2"), QStringLiteral("Size:"), keyboardPage);
  placeOnPage(label2_, {70, 176, 142, 22});
  sizeField_ =
      makeBound<PreferencesFontSizeClass>(QStringLiteral("DisplayFontSizeField"), keyboardPage);
  sizeField_->setFrame(true);
  placeOnPage(sizeField_, {219, 176, 104, 22});
  label3_ = makeLabel(QStringLiteral("Label3"), QStringLiteral("Font:"), keyboardPage);
  placeOnPage(label3_, {70, 116, 142, 20});
  label4_ = makeLabel(QStringLiteral("Label4"), QStringLiteral("Alignment:"), keyboardPage);
  placeOnPage(label4_, {70, 146, 142, 20});
  label1_ = makeLabel(QStringLiteral("Label1"), QStringLiteral("Keyboard Layout:"), keyboardPage);
  placeOnPage(label1_, {26, 73, 186, 20});

  inputMethod_ =
      makeBound<PreferencesPopupClass>(QStringLiteral("InputMethodPopupMenu"), keyboardPage);
  addRows(inputMethod_, {QStringLiteral("Mac Arabic"), QStringLiteral("PC Arabic"),
                         QStringLiteral("Use System Keyboard Inputs")});
  placeOnPage(inputMethod_, {219, 73, 282, 20});
  fontMenu_ =
      makeBound<PreferencesPopupNameMatchClass>(QStringLiteral("TextFontPopupMenu"), keyboardPage);
  placeOnPage(fontMenu_, {219, 116, 282, 20});
  alignment_ = makeBound<PreferencesPopupClass>(QStringLiteral("AlignmentPopupMenu"), keyboardPage);
  addRows(alignment_, {QStringLiteral("Default"), QStringLiteral("Left"), QStringLiteral("Center"),
                       QStringLiteral("Right")});
  placeOnPage(alignment_, {219, 146, 282, 20});

  weeklyCheck_ =
      makeBound<LocalSettingsCheckBoxClass>(QStringLiteral("CheckUpdateweeklyCheck"), generalPage);
  weeklyCheck_->setText(QStringLiteral("Check for Update Weekly"));
  weeklyCheck_->setFont(systemFontOfSize(13));
  placeOnPage(weeklyCheck_, {206, 91, 282, 20});

  exportMenu_ =
      makeBound<PreferencesExportMenuClass>(QStringLiteral("EXPORTPopupMenu"), exportPage);
  placeOnPage(exportMenu_, {219, 73, 268, 20});
  label5_ = makeLabel(QStringLiteral("Label5"), QStringLiteral("Export Format:"), exportPage);
  placeOnPage(label5_, {26, 73, 186, 20});
  wrapBox_ = makeBound<PreferencesCheckBoxClass>(QStringLiteral("WrapCheckBox"), exportPage);
  wrapBox_->setText(QStringLiteral("Wrap Text on Export"));
  placeOnPage(wrapBox_, {219, 161, 242, 20});
  numberConvert_ =
      makeBound<PreferencesPopupClass>(QStringLiteral("NumberConvertPopupMenu"), exportPage);
  addRows(numberConvert_, {QStringLiteral("No Convertion"), arabicDigitsRow, indianDigitsRow});
  placeOnPage(numberConvert_, {219, 100, 268, 20});
  label6_ = makeLabel(QStringLiteral("Label6"), QStringLiteral("Number Conversion:"), exportPage);
  placeOnPage(label6_, {26, 100, 186, 20});

  numberMenu_ = makeBound<PreferencesPopupClass>(QStringLiteral("NumberPopupMenu"), keyboardPage);
  addRows(numberMenu_, {arabicDigitsRow, indianDigitsRow});
  placeOnPage(numberMenu_, {219, 207, 282, 20});
  label8_ = makeLabel(QStringLiteral("Label8"), QStringLiteral("Number Mode:"), keyboardPage);
  placeOnPage(label8_, {70, 207, 142, 20});
  ligatureBox_ =
      makeBound<PreferencesCheckBoxClass>(QStringLiteral("LigatureCheckBox"), exportPage);
  ligatureBox_->setText(QStringLiteral("Apply Ligature"));
  placeOnPage(ligatureBox_, {219, 132, 242, 20});

  okCancel_ = new OKCancelControlSmall(this);
  okCancel_->setObjectName(QStringLiteral("OKCancelControlSmall1"));
  okCancel_->setGeometry(345, 273, 188, 22);

  saveDefaultsButton_ = new QPushButton(QStringLiteral("Save Settings as Default"), this);
  saveDefaultsButton_->setObjectName(QStringLiteral("GlobalPrefsBevelButton"));
  saveDefaultsButton_->setFont(systemFontOfSize(12));
  saveDefaultsButton_->setAutoDefault(false);
  saveDefaultsButton_->setGeometry(26, 274, 168, 24);

  label7_ = new QLabel(QStringLiteral("Changes are applied to all New Documents. "), this);
  label7_->setObjectName(QStringLiteral("Label7"));
  label7_->setTextFormat(Qt::PlainText);
  label7_->setFont(systemFontOfSize(11));
  label7_->setGeometry(26, 275, 297, 20);
  label7_->setVisible(false);

  connect(fontMenu_, &PreferencesPopupNameMatchClass::LoadMenus, this,
          &PreferencesWindow::TextFontPopupMenu_LoadMenus);
  connect(okCancel_, &OKCancelPair::OKAction, this,
          &PreferencesWindow::OKCancelControlSmall1_OKAction);
  connect(okCancel_, &OKCancelPair::CancelAction, this,
          &PreferencesWindow::OKCancelControlSmall1_CancelAction);
  connect(saveDefaultsButton_, &QPushButton::clicked, this,
          &PreferencesWindow::GlobalPrefsBevelButton_Action);

  // Lay the pages out now, so the controls stand where they belong before the window shows.
  QResizeEvent layout(tabs_->size(), QSize());
  QCoreApplication::sendEvent(tabs_, &layout);
  applyPlacements();

  ControlLifecycle::openAll(this);
  Event_Open();
  takePreferencesAsShown();
}

void PreferencesWindow::takePreferencesAsShown() {
  shownAtOpen.reset();
  if (!JobGlobals::Preferences) return;
  SettingsDict& live = *JobGlobals::Preferences;
  const SettingsDict loaded = live;
  UpdateControltoDictionary();
  exportMenu_->UpdateClosingIndex();
  shownAtOpen = live;
  live = loaded;
}

std::optional<SettingsDict> PreferencesWindow::preferencesAsShown() { return shownAtOpen; }

void PreferencesWindow::placeOnPage(QWidget* control, const QRect& windowBox) {
  placements_.push_back({control, windowBox});
}

void PreferencesWindow::applyPlacements() {
  for (const Placement& p : placements_) {
    QWidget* page = p.control->parentWidget();
    const QPoint origin = page->mapTo(this, QPoint(0, 0));
    p.control->setGeometry(p.windowBox.translated(-origin));
  }
}

void PreferencesWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  applyPlacements();
}

void PreferencesWindow::setSaveGlobally(bool saveGlobally) {
  SaveGlobally = saveGlobally;
  label7_->setVisible(saveGlobally);
  saveDefaultsButton_->setVisible(!saveGlobally);
}

void PreferencesWindow::Event_Open() {
  if (Globals::TargetWin_32Mode) {
    inputMethod_->setEnabled(false);
    inputMethod_->setCurrentIndex(2);
  }
}

// Every installed family is offered.
void PreferencesWindow::TextFontPopupMenu_LoadMenus() {
  fontMenu_->clear();
  fontMenu_->addItem(QStringLiteral("System"));
  fontMenu_->insertSeparator(1);
  fontMenu_->addItems(QFontDatabase::families());
}

void PreferencesWindow::UpdateControltoDictionary() {
  try {
    SettingBinding::flushAll(this);
  } catch (...) {
    Globals::ReportCaught("Preferences W Engine-005");
  }
}

bool PreferencesWindow::typingSizeApplies() {
  const DocumentView* view = DocumentModule::view();
  const QString refusal = view ? view->TypingFontRefusal() : QString();
  if (refusal.isEmpty()) return true;
  // Said while the window is open, so the size can be changed before it closes.
  Globals::Messages(QStringLiteral("The typing area cannot show its text at %1 pt")
                        .arg(PreferencesRules::clampDisplaySize(sizeField_->GetBaseValue())),
                    refusal + QStringLiteral(" Choose a smaller size."));
  sizeField_->setFocus();
  return false;
}

bool PreferencesWindow::SavePreferences() {
  try {
    const int32_t size = sizeField_->GetBaseValue();
    const int32_t kept = PreferencesRules::clampDisplaySize(size);
    if (kept != size) sizeField_->SetValue(kept);
    UpdateControltoDictionary();
    if (!typingSizeApplies()) return false;
    return PreferenceModule::SaveItemPreferences();
  } catch (...) {
    Globals::ReportCaught("Preferences W Engine-003");
    return false;
  }
}

// The defaults keep to the same size limits as a document.
bool PreferencesWindow::SavePreferencesGlobally() {
  const int32_t size = sizeField_->GetBaseValue();
  const int32_t kept = PreferencesRules::clampDisplaySize(size);
  if (kept != size) sizeField_->SetValue(kept);
  UpdateControltoDictionary();
  const bool saved = PreferenceModule::SaveGlobalPreferences();
  if (PreferencesRules::announcesSave(saved)) PreferencesRules::announceSavedAsDefault();
  return saved;
}

void PreferencesWindow::OKCancelControlSmall1_OKAction() {
  if (finished_) return;
  if (SaveGlobally) {
    // While the run saves no settings (start-up has said so), OK still applies them to the run.
    if (!SavePreferencesGlobally() && !Globals::DoNotSaveSettings) return;
    PreferenceModule::SaveLocalSettings();
  } else {
    if (!SavePreferences()) return;
    if (DocumentView* view = DocumentModule::view()) view->UpdateDisplay(QString());
    PreferenceModule::SaveLocalSettings();
  }
  finish(true);
}

void PreferencesWindow::OKCancelControlSmall1_CancelAction() { finish(false); }

// The live settings as they stand become the defaults; an edit of the size field is not among
// them until OK, but the stored size is kept inside the limits.
void PreferencesWindow::GlobalPrefsBevelButton_Action() {
  PreferencesRules::clampStoredDisplaySize();
  const bool saved = PreferenceModule::SaveGlobalPreferences();
  if (PreferencesRules::announcesSave(saved)) PreferencesRules::announceSavedAsDefault();
}

void PreferencesWindow::finish(bool saved) {
  if (finished_) return;
  finished_ = true;
  // The font and export menus write their choice again as they close: after that, Cancel
  // takes everything back.
  ControlLifecycle::closeAll(this);
  if (!saved) snapshot_.restore();
  done(saved ? QDialog::Accepted : QDialog::Rejected);
}

void PreferencesWindow::reject() {
  if (!finished_)
    OKCancelControlSmall1_CancelAction();
  else
    QDialog::reject();
}

void PreferencesWindow::closeEvent(QCloseEvent* event) {
  if (!finished_) finish(false);
  event->accept();
}
