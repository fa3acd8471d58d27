#pragma once
// The program's one document window: the top strip with the logo, the wrap ruler, the typing area
// with its guide line and the bottom strip with the toolbar, the export-format menu and the
// Export button. The window places its controls itself (AnchorHelper) and keeps its arithmetic in
// MainWindowRules.
#include <QMainWindow>
#include <QPointer>

#include "controls/ArabicTextClass.h"
#include "mainwindow/AnchorLayout.h"
#include "storage/documents/DocumentView.h"

class BackdropCanvas;
class CanvasButtonClass;
class CanvasIconClass;
class GuideCanvas;
class PreferencesExportMenuClass;
class QLabel;
class QPushButton;
class QTextEdit;
class WrapCanvasClass;

class MainWindow : public QMainWindow, public DocumentView, public ArabicTextHolder {
  Q_OBJECT

 public:
  // The open main window, created (hidden) when there is none.
  static MainWindow* instance();
  // The open main window, or none.
  static MainWindow* existing();

  MainWindow();
  ~MainWindow() override;

  // Set once the document is discarded, so the close that follows passes unasked.
  bool ReadyToClose = false;

  // The controls, in creation order.
  BackdropCanvas* Canvas3() const { return canvas3_; }
  CanvasButtonClass* KeyboardButton() const { return keyboardButton_; }
  CanvasButtonClass* PreferencesButton() const { return preferencesButton_; }
  CanvasButtonClass* PreferencesButton1() const { return preferencesButton1_; }
  QPushButton* ExportButton() const { return exportButton_; }
  PreferencesExportMenuClass* EXPORTPopupMenu() const { return exportPopupMenu_; }
  QLabel* Label1() const { return label1_; }
  CanvasButtonClass* RibbonButton() const { return ribbonButton_; }
  CanvasButtonClass* LatinInputButton() const { return latinInputButton_; }
  CanvasButtonClass* ArabicInputButton() const { return arabicInputButton_; }
  CanvasButtonClass* PreferencesButton11() const { return preferencesButton11_; }
  BackdropCanvas* Canvas4() const { return canvas4_; }
  BackdropCanvas* Canvas2() const { return canvas2_; }
  CanvasIconClass* CloseButtonCanvas() const { return closeButtonCanvas_; }
  QTextEdit* TextArea1() const { return textArea1_; }
  ArabicTextClass* ArabicTextArea() const { return arabicTextArea_; }
  WrapCanvasClass* WrapCanvas() const { return wrapCanvas_; }
  ::GuideCanvas* GuideCanvas() const { return guideCanvas_; }
  ArabicTextClass* ImportTextArea() const { return importTextArea_; }

  // The window's content area, in which every control is placed.
  QWidget* content() const { return content_; }

  // Brings the window in line with the live settings and shows the text (an empty text keeps the
  // typing area's own); the document counts as changed afterwards only when the text changed.
  void UpdateDisplay(const QString& text) override;
  QString TextRefusal(const QString& text) const override {
    return arabicTextArea_->TextRefusal(text);
  }
  QString TypingFontRefusal() const override;
  void SetWrapAndGuides(int32_t position);
  void UpdateControltoDictionary();
  void GetTextAlignment();
  void GetNumberFormat();

  // The export of the typed text for the chosen target; the Export button calls it for a valid
  // choice only.
  virtual void Export();
  // The typing area's text (or its selected part) with each wrap as a line break.
  QString GetWrapedText();

  // Asks about unsaved changes (Save / Don't Save / Cancel): true keeps the document.
  bool ClosingDocument() override;
  void DoClose(bool quitting, bool newDocument);
  // True keeps the window open.
  bool Event_CancelClose(bool quitting);
  void Event_Close();
  // For the application's quit: false when the window refuses.
  bool canClose(bool quitting);

  // The document commands. Each returns false so the application's handler of the item runs next.
  void SaveDocument();
  bool FileNew_Action();
  bool Fileopen_Action();
  bool FileSave_Action();
  bool FileSaveAs_Action();
  bool FileClose_Action();

  // The editing commands, on the typing area wherever the focus is. Select All returns false.
  bool EditCut_Action();
  bool EditCopy_Action();
  bool EditClear_Action();
  bool EditPaste_Action();
  bool EditUndoMenu_Action();
  bool EditRedoMenu_Action();
  bool EditSelectAll_Action();
  // Enable Arabic Typing: a checked item turns Arabic typing off, an unchecked one on.
  bool KeyboardEnableArabic_Action(bool itemChecked);
  // The three layout commands: the input method 0 (Mac Arabic), 1 (PC Arabic) or 2 (system).
  bool chooseInputMethod(int32_t method);

  // The toolbar and typing-area handlers.
  void KeyboardButton_Action();
  void PreferencesButton_Action();
  void PreferencesButton1_Action();
  void ExportButton_Action();
  void PreferencesButton11_Action();
  void ArabicInputButton_ToggleAction();
  void LatinInputButton_ToggleAction();
  void CloseButtonCanvas_Action();
  void TextArea1_GotFocus();
  void WrapCanvas_MoveWrapPosition(int position);

  // DocumentView
  void Show() override;
  void Hide() override;
  void SetTitle(const QString& title) override;
  QString Title() const override { return title_; }
  QString Text() const override;
  void SetText(const QString& text) override;
  void ResetUndoEngine() override;
  void SetWrapPosition(int32_t position) override;
  void SetProxyFile(const QString& path) override;
  void SetModifiedMark(bool modified) override;

  // ArabicTextHolder
  bool KeyDown(ArabicTextClass& area, const QString& text) override;
  void TextChange(ArabicTextClass& area) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The typing area's font as the live preferences set it (size, family).
  QFont typingFontFromPreferences() const;
  void keepRoomForALetter();
  void CreateControls();
  void connectHandlers();
  void setButtonFaces();
  void Event_Open();
  void Event_Resized();
  void place(QWidget* control, int left, int top, int width, int height, Anchors anchors);
  void finishClose();
  // A closed window is no longer the open one, even before it is deleted.
  static void forgetInstance(MainWindow* window);

  QWidget* content_ = nullptr;
  AnchorHelper anchors_;
  QString title_;
  bool closed_ = false;

  BackdropCanvas* canvas3_ = nullptr;
  CanvasButtonClass* keyboardButton_ = nullptr;
  CanvasButtonClass* preferencesButton_ = nullptr;
  CanvasButtonClass* preferencesButton1_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  PreferencesExportMenuClass* exportPopupMenu_ = nullptr;
  QLabel* label1_ = nullptr;
  CanvasButtonClass* ribbonButton_ = nullptr;
  CanvasButtonClass* latinInputButton_ = nullptr;
  CanvasButtonClass* arabicInputButton_ = nullptr;
  CanvasButtonClass* preferencesButton11_ = nullptr;
  BackdropCanvas* canvas4_ = nullptr;
  BackdropCanvas* canvas2_ = nullptr;
  CanvasIconClass* closeButtonCanvas_ = nullptr;
  QTextEdit* textArea1_ = nullptr;
  ArabicTextClass* arabicTextArea_ = nullptr;
  WrapCanvasClass* wrapCanvas_ = nullptr;
  ::GuideCanvas* guideCanvas_ = nullptr;
  ArabicTextClass* importTextArea_ = nullptr;
};
