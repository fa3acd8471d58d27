#include "mainwindow/MainWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QtMath>
#include <algorithm>

#include "controls/CanvasButtonClass.h"
#include "controls/CanvasIconClass.h"
#include "controls/ControlLifecycle.h"
#include "controls/PreferencesExportMenuClass.h"
#include "controls/SettingBinding.h"
#include "controls/StoredPictures.h"
#include "core/Errors.h"
#include "core/Globals.h"
#include "core/MessageService.h"
#include "core/PreferenceProperties.h"
#include "engine/export/EngineSetup.h"
#include "engine/tables/EngineTables.h"
#include "engine/tables/KeyCodeSystemModule.h"
#include "engine/typing/KeyboardMapping.h"
#include "mainwindow/BackdropCanvas.h"
#include "mainwindow/ExportPipeline.h"
#include "mainwindow/MainWindowHooks.h"
#include "mainwindow/MainWindowRules.h"
#include "mainwindow/PlainTextArea.h"
#include "mainwindow/TypingFont.h"
#include "mainwindow/WrapCanvasClass.h"
#include "storage/documents/DocumentModule.h"
#include "storage/import/ImportModule.h"
#include "storage/preferences/EnginePreferences.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"

namespace {

QPointer<MainWindow> openWindow;

int32_t preferenceInt(const char* key) {
  return SettingConvert::toInt32(
      DictionaryModule::GetvaluefromPreferences(QString::fromLatin1(key)));
}

SettingsDict& preferences() {
  return Errors::requireObject(JobGlobals::Preferences, "Preferences");
}

// The hidden import area as the import's destination. A text too large to follow the typing
// area's text is refused before either area lays it out.
class ImportAreaTarget final : public ImportModule::TextTarget {
 public:
  ImportAreaTarget(ArabicTextClass& area, ArabicTextClass& typingArea)
      : area_(area), typingArea_(typingArea) {}
  void setText(const QString& text) override {
    refused = !text.isEmpty() && typingArea_.RefuseText(typingArea_.Text() + text);
    area_.SetText(refused ? QString() : text);
  }
  bool refused = false;

 private:
  ArabicTextClass& area_;
  ArabicTextClass& typingArea_;
};

}  // namespace

MainWindow* MainWindow::instance() {
  if (!openWindow) openWindow = new MainWindow();
  return openWindow;
}

MainWindow* MainWindow::existing() { return openWindow; }

void MainWindow::forgetInstance(MainWindow* window) {
  if (openWindow == window) openWindow = nullptr;
}

MainWindow::MainWindow() {
  setAttribute(Qt::WA_DeleteOnClose);
  content_ = new QWidget(this);
  setCentralWidget(content_);
  content_->setMinimumSize(MainWindowRules::MinimumWidth, MainWindowRules::MinimumHeight);
  setMaximumSize(32000, 32000);
  content_->resize(MainWindowRules::CreationWidth, MainWindowRules::CreationHeight);
  resize(MainWindowRules::CreationWidth, MainWindowRules::CreationHeight);
  SetTitle(QString());
  CreateControls();
  connectHandlers();
  ControlLifecycle::openAll(this);
  Event_Open();
  content_->installEventFilter(this);
  if (!DocumentModule::view()) DocumentModule::setView(this);
}

MainWindow::~MainWindow() {
  if (DocumentModule::view() == this) DocumentModule::setView(nullptr);
}

void MainWindow::place(QWidget* control, int left, int top, int width, int height,
                       Anchors anchors) {
  control->setGeometry(left, top, width, height);
  anchors_.track(control, anchors,
                 QSize(MainWindowRules::CreationWidth, MainWindowRules::CreationHeight));
}

void MainWindow::CreateControls() {
  using A = Anchor;
  QWidget* w = content_;
  canvas3_ = new BackdropCanvas(w);
  place(canvas3_, -1, 471, 974, 83, A::Left | A::Right | A::Bottom);
  keyboardButton_ = new CanvasButtonClass(w);
  place(keyboardButton_, 173, 475, 115, 24, A::Left | A::Bottom);
  preferencesButton_ = new CanvasButtonClass(w);
  place(preferencesButton_, 287, 475, 100, 24, A::Left | A::Bottom);
  preferencesButton1_ = new CanvasButtonClass(w);
  place(preferencesButton1_, 386, 475, 100, 24, A::Left | A::Bottom);

  exportButton_ = new QPushButton(QStringLiteral("Export"), w);
  exportButton_->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  exportButton_->setAutoDefault(false);
  exportButton_->setEnabled(false);
  place(exportButton_, 861, 514, 80, 20, A::Right | A::Bottom);

  exportPopupMenu_ = new PreferencesExportMenuClass(w);
  exportPopupMenu_->setObjectName(QStringLiteral("EXPORTPopupMenu"));
  exportPopupMenu_->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  place(exportPopupMenu_, 588, 514, 271, 20, A::Right | A::Bottom);

  label1_ = new QLabel(QStringLiteral("Format:"), w);
  label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label1_->setTextInteractionFlags(Qt::NoTextInteraction);
  label1_->setAttribute(Qt::WA_TranslucentBackground);
  label1_->setStyleSheet(QStringLiteral("color: black;"));
  QFont labelFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  labelFont.setPixelSize(11);
  label1_->setFont(labelFont);
  place(label1_, 479, 515, 97, 20, A::Right | A::Bottom);

  ribbonButton_ = new CanvasButtonClass(w);
  place(ribbonButton_, 531, 475, 431, 24, A::Left | A::Right | A::Bottom);
  latinInputButton_ = new CanvasButtonClass(w);
  place(latinInputButton_, 508, 475, 24, 24, A::Left | A::Bottom);
  arabicInputButton_ = new CanvasButtonClass(w);
  place(arabicInputButton_, 485, 475, 24, 24, A::Left | A::Bottom);
  preferencesButton11_ = new CanvasButtonClass(w);
  place(preferencesButton11_, -1, 475, 175, 24, A::Left | A::Bottom);

  canvas4_ = new BackdropCanvas(w);
  place(canvas4_, -3, -3, 967, 50, A::Left | A::Top | A::Right);
  canvas2_ = new BackdropCanvas(w);
  place(canvas2_, 16, 9, 112, 35, A::Left | A::Top);
  closeButtonCanvas_ = new CanvasIconClass(w);
  place(closeButtonCanvas_, 933, 14, 14, 14, A::Top | A::Right);

  textArea1_ = new QTextEdit(w);
  textArea1_->setReadOnly(true);
  textArea1_->setAcceptRichText(false);
  textArea1_->setFrameShape(QFrame::NoFrame);
  textArea1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  textArea1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  textArea1_->setLineWrapMode(QTextEdit::NoWrap);
  textArea1_->setStyleSheet(QStringLiteral("QTextEdit { background: white; color: black; }"));
  place(textArea1_, 3, 55, 955, 419, A::Left | A::Top | A::Right | A::Bottom);

  arabicTextArea_ = new PlainTextArea(w);
  arabicTextArea_->setFrameShape(QFrame::NoFrame);
  arabicTextArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  arabicTextArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  arabicTextArea_->setTabChangesFocus(true);
  arabicTextArea_->setStyleSheet(QStringLiteral("QTextEdit { background: white; color: black; }"));
  QFont areaFont = arabicTextArea_->font();
  areaFont.setPointSize(MainWindowRules::TypingAreaDefaultSize);
  arabicTextArea_->setFont(areaFont);
  // No paragraph gets an alignment of its own: the document's, which follows the setting, holds
  // for every paragraph, old and new.
  arabicTextArea_->hide();
  place(arabicTextArea_, 28, 55, 930, 419, A::Left | A::Top | A::Right | A::Bottom);

  wrapCanvas_ = new WrapCanvasClass(w);
  wrapCanvas_->setToolTip(QStringLiteral("Wrap Guide"));
  place(wrapCanvas_, -5, 43, 969, 12, A::Left | A::Top | A::Right);

  guideCanvas_ = new ::GuideCanvas(w);
  guideCanvas_->setToolTip(QStringLiteral("Wrap Guide"));
  place(guideCanvas_, 28, 55, 7, 419, A::Top | A::Bottom);

  importTextArea_ = new ArabicTextClass(w);
  importTextArea_->setAcceptRichText(true);
  importTextArea_->hide();
  importTextArea_->setEnabled(false);
  place(importTextArea_, -55, 301, 38, 92, A::Left | A::Top);
}

void MainWindow::setButtonFaces() {
  struct Face {
    CanvasButtonClass* button;
    const char* caption;
    Picture (*icon)();
    int iconShiftX, iconShiftY, captionXShift;
  };
  const Face faces[] = {
      {preferencesButton11_, "Enable Arabic in Illustrator..", AI_Icon, 2, 1, 4},
      {keyboardButton_, "Keyboard Assist", keyboardiconsmall, 2, 2, 4},
      {preferencesButton_, "Preferences..", icon_preferences, 0, 0, 4},
      {preferencesButton1_, "Import Text..", importImage4, 2, 1, 4},
  };
  for (const Face& f : faces) {
    connect(f.button, &CanvasButtonClass::opened, this, [f] {
      f.button->Caption = QString::fromUtf8(f.caption);
      f.button->Icon = f.icon();
      f.button->IconShift_X = f.iconShiftX;
      f.button->IconShift_Y = f.iconShiftY;
      f.button->CaptionXShift = f.captionXShift;
      f.button->CaptionAlign = 0;
    });
  }
  auto toggleFace = [this](CanvasButtonClass* b, Picture (*icon)(), int shiftX, bool pressed) {
    connect(b, &CanvasButtonClass::opened, this, [=] {
      b->Caption = QStringLiteral(" ");
      b->Icon = icon();
      b->IconShift_X = shiftX;
      b->IconShift_Y = -1;
      b->CaptionXShift = 7;
      b->CaptionYShift = 1;
      b->Textsize = 14;
      b->ToggleButton = true;
      b->Bold = true;
      b->Grey = true;
      b->CaptionAlign = 0;
      if (pressed) b->value = true;
    });
  };
  toggleFace(arabicInputButton_, KeyTextArabic, -2, false);
  toggleFace(latinInputButton_, KeyTextLatin, -1, true);
  connect(ribbonButton_, &CanvasButtonClass::opened, this, [this] {
    ribbonButton_->Caption = QStringLiteral(" ");
    ribbonButton_->IconShift_X = 2;
    ribbonButton_->IconShift_Y = 1;
    ribbonButton_->CaptionXShift = 4;
    ribbonButton_->NoAction = true;
  });
}

void MainWindow::connectHandlers() {
  setButtonFaces();
  connect(canvas3_, &BackdropCanvas::opened, this, [] {});
  canvas3_->setBackdrop(brushedmetalstripGradient());
  canvas4_->setBackdrop(brushedmetalstripGradient());
  // The header and the bottom bar follow the window's width, however wide.
  canvas3_->setReachesRightEdge(true);
  canvas4_->setReachesRightEdge(true);
  canvas2_->setBackdrop(arabickalvonameSmallGray());
  connect(closeButtonCanvas_, &CanvasIconClass::opened, this, [this] {
    closeButtonCanvas_->Clickonly = true;
    closeButtonCanvas_->SetIcons(closebuttonimage(), closebuttonimagepressed(),
                                 closebuttonimagedisabled());
  });

  connect(keyboardButton_, &CanvasButtonClass::Action, this, &MainWindow::KeyboardButton_Action);
  connect(preferencesButton_, &CanvasButtonClass::Action, this,
          &MainWindow::PreferencesButton_Action);
  connect(preferencesButton1_, &CanvasButtonClass::Action, this,
          &MainWindow::PreferencesButton1_Action);
  connect(preferencesButton11_, &CanvasButtonClass::Action, this,
          &MainWindow::PreferencesButton11_Action);
  connect(exportButton_, &QPushButton::clicked, this, &MainWindow::ExportButton_Action);
  connect(arabicInputButton_, &CanvasButtonClass::ToggleAction, this,
          &MainWindow::ArabicInputButton_ToggleAction);
  connect(latinInputButton_, &CanvasButtonClass::ToggleAction, this,
          &MainWindow::LatinInputButton_ToggleAction);
  connect(closeButtonCanvas_, &CanvasIconClass::Action, this,
          &MainWindow::CloseButtonCanvas_Action);
  textArea1_->installEventFilter(this);
  arabicTextArea_->setHolder(this);
  connect(wrapCanvas_, &WrapCanvasClass::MoveWrapPosition, this,
          &MainWindow::WrapCanvas_MoveWrapPosition);
  // The guide canvas is created 7 wide; it is a one-pixel line.
  guideCanvas_->resize(1, guideCanvas_->height());
  anchors_.placed(guideCanvas_, content_->size());
}

void MainWindow::Event_Open() {
  if (Globals::TargetWin_32Mode) {
    latinInputButton_->hide();
    arabicInputButton_->hide();
    const int s = latinInputButton_->width() + arabicInputButton_->width();
    ribbonButton_->setGeometry(ribbonButton_->x() - s, ribbonButton_->y(),
                               ribbonButton_->width() + s, ribbonButton_->height());
    anchors_.placed(ribbonButton_, content_->size());
    ribbonButton_->Update();
  }
  if (Globals::TargetMacOSMode) closeButtonCanvas_->hide();
  keepRoomForALetter();
  wrapCanvas_->SetPosition(48);
  arabicTextArea_->ResetUndoEngine();
  DocumentModule::JobNotSaved = false;
  if (Globals::TargetMacOSMode) {
    DocumentModule::ArabicInputEnabled = true;
    arabicInputButton_->value = true;
    latinInputButton_->value = false;
  } else {
    DocumentModule::ArabicInputEnabled = false;
    arabicInputButton_->value = false;
    arabicInputButton_->Enabled(false);
    latinInputButton_->value = false;
    latinInputButton_->Enabled(false);
  }
  arabicInputButton_->SetToggleSlave(latinInputButton_);
  latinInputButton_->SetToggleSlave(arabicInputButton_);
  arabicInputButton_->Update();
  if (!Globals::TargetMacOSMode) preferences().set(QStringLiteral("InputMethodPopupMenu"), 2);
}

void MainWindow::UpdateDisplay(const QString& text) {
  KeyCodeSystemModule::SetKeyboardPreferences(EnginePreferences::inputMethod());
  KeyCodeSystemModule::LoadLigatures(EnginePreferences::allLigatures());

  const MainWindowRules::InputButtons buttons = MainWindowRules::inputButtonsFor(
      KeyCodeSystemModule::KeyBoardInputMethod, DocumentModule::ArabicInputEnabled);
  latinInputButton_->Enabled(buttons.enabled);
  arabicInputButton_->Enabled(buttons.enabled);
  arabicInputButton_->value = buttons.arabicPressed;
  latinInputButton_->value = buttons.latinPressed;
  latinInputButton_->Update();
  arabicInputButton_->Update();

  arabicTextArea_->SetTypingFont(typingFontFromPreferences());
  keepRoomForALetter();

  exportPopupMenu_->Update();
  GetTextAlignment();
  GetNumberFormat();

  // An empty text keeps what the area holds; the same text again changes nothing in the area,
  // so the document keeps its state.
  if (!text.isEmpty()) arabicTextArea_->ReplaceAll(text);
  arabicTextArea_->SetAlignment();
  arabicTextArea_->show();
  arabicTextArea_->setFocus();
}

QFont MainWindow::typingFontFromPreferences() const {
  QFont font = arabicTextArea_->font();
  font.setPointSize(MainWindowRules::typingAreaPointSize(preferenceInt("DisplayFontSizeField")));
  const QString family = TypingFont::familyFor(SettingConvert::toText(
      DictionaryModule::GetvaluefromPreferences(QStringLiteral("TextFontPopupMenu"))));
  if (!family.isEmpty()) font.setFamily(family);
  return font;
}

QString MainWindow::TypingFontRefusal() const {
  return arabicTextArea_->FontRefusal(typingFontFromPreferences());
}

// The mark stops where the typing area still shows one letter at its size: a line narrower
// than a letter would be clipped on screen while the export holds its word in pieces.
void MainWindow::keepRoomForALetter() {
  const QFontMetrics metrics(arabicTextArea_->document()->defaultFont());
  int letter = 0;
  for (const QString& wide :
       {QStringLiteral("\u0634"), QStringLiteral("\u0645"), QStringLiteral("W")})
    letter = std::max(letter, metrics.horizontalAdvance(wide));
  const int margins = 2 * qCeil(arabicTextArea_->document()->documentMargin()) +
                      2 * arabicTextArea_->frameWidth() + arabicTextArea_->cursorWidth();
  const int scrollBar = arabicTextArea_->verticalScrollBar()->sizeHint().width();
  wrapCanvas_->SetRightReserve(MainWindowRules::wrapRightReserve(
      letter + margins + scrollBar, wrapCanvas_->width(), content_->width()));
}

void MainWindow::GetTextAlignment() {
  DocumentModule::TextAlignmentValue =
      MainWindowRules::alignmentCode(preferenceInt("AlignmentPopupMenu"));
}

void MainWindow::GetNumberFormat() {
  DocumentModule::NumberFormatValue =
      MainWindowRules::numberFormat(preferenceInt("NumberPopupMenu"));
}

void MainWindow::SetWrapAndGuides(int32_t position) {
  const MainWindowRules::WrapLayout l = MainWindowRules::wrapLayout(position, content_->width());
  arabicTextArea_->setGeometry(l.areaLeft, arabicTextArea_->y(), l.areaWidth,
                               arabicTextArea_->height());
  guideCanvas_->move(l.guideLeft, guideCanvas_->y());
  anchors_.placed(arabicTextArea_, content_->size());
  anchors_.placed(guideCanvas_, content_->size());
  guideCanvas_->update();
  preferences().set(QStringLiteral("GuidePosition"), position);
}

void MainWindow::WrapCanvas_MoveWrapPosition(int position) { SetWrapAndGuides(position); }

void MainWindow::UpdateControltoDictionary() {
  try {
    SettingBinding::flushAll(this);
  } catch (...) {
    Globals::ReportCaught("Preferences W Engine-005");
  }
}

void MainWindow::Export() { ExportPipeline::Export(*arabicTextArea_, *exportPopupMenu_); }

QString MainWindow::GetWrapedText() { return ExportPipeline::GetWrapedText(*arabicTextArea_); }

void MainWindow::resizeEvent(QResizeEvent* event) { QMainWindow::resizeEvent(event); }

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_ && event->type() == QEvent::Resize) {
    anchors_.apply(content_->size());
    Event_Resized();
  } else if (watched == textArea1_ && event->type() == QEvent::FocusIn) {
    TextArea1_GotFocus();
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::Event_Resized() {
  ribbonButton_->Update();
  // A window shrunk past the mark would leave it off the ruler and the typing area without width.
  wrapCanvas_->KeepMarkOnRuler();
}

// Toolbar

void MainWindow::KeyboardButton_Action() {
  MainWindowHooks::Hooks& hooks = MainWindowHooks::hooks();
  if (preferenceInt("InputMethodPopupMenu") < 2) {
    if (hooks.showKeyboardWindow) hooks.showKeyboardWindow();
  } else if (Globals::TargetMacOSMode) {
    Globals::Messages(
        QStringLiteral("Keyboard Assistant not available with System Keyboard Input Layouts"),
        QStringLiteral(
            "Please change the keyboard input layout in preferences window to enable keyboard "
            "assistant"));
  }
  if (Globals::TargetWin_32Mode &&
      !SettingConvert::toBool(DictionaryModule::GetvaluefromLocalSettings(
          QStringLiteral("WindowsKeyboardAssistantCheck")))) {
    if (hooks.showWindowsKeyboardNotice) hooks.showWindowsKeyboardNotice();
    if (hooks.showKeyboardWindow) hooks.showKeyboardWindow();
  }
}

void MainWindow::PreferencesButton_Action() {
  if (MainWindowHooks::hooks().openGlobalPreferences)
    MainWindowHooks::hooks().openGlobalPreferences();
}

void MainWindow::PreferencesButton1_Action() {
  ImportAreaTarget target(*importTextArea_, *arabicTextArea_);
  if (!ImportModule::ImportText(target) || target.refused) return;
  arabicTextArea_->AppendText(importTextArea_->Text());
  // The hidden area only carried the text over; left there, it would go on being laid out.
  importTextArea_->SetText(QString());
  update();
}

void MainWindow::ExportButton_Action() {
  if (!MainWindowRules::isValidExportChoice(exportPopupMenu_->currentText(),
                                            exportPopupMenu_->getRowTag())) {
    Globals::Messages(QStringLiteral("Please select a valid Export option"));
    return;
  }
  Export();
}

void MainWindow::PreferencesButton11_Action() {
  if (MainWindowHooks::hooks().enableIllustrator) MainWindowHooks::hooks().enableIllustrator();
}

void MainWindow::ArabicInputButton_ToggleAction() {
  DocumentModule::ArabicInputEnabled = arabicInputButton_->value;
}

void MainWindow::LatinInputButton_ToggleAction() {
  DocumentModule::ArabicInputEnabled = !latinInputButton_->value;
}

void MainWindow::CloseButtonCanvas_Action() { DoClose(false, true); }

void MainWindow::TextArea1_GotFocus() { arabicTextArea_->setFocus(Qt::OtherFocusReason); }

bool MainWindow::KeyDown(ArabicTextClass& area, const QString& text) {
  if (Globals::TargetWin_32Mode) return false;
  return TypingAreaKeyDown(area, text);
}

void MainWindow::TextChange(ArabicTextClass& area) {
  DocumentModule::JobNotSaved = true;
  exportButton_->setEnabled(!area.IsEmpty());
  if (!DatabaseGlobal::ItemDatabaseFile.isEmpty()) setWindowModified(true);
}
