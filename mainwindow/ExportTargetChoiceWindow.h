#pragma once
// Before the first export: which application the text is for. A modal window whose only way out
// is OK; the choice goes into the preferences (and the global defaults) through its export-format
// menu, which is bound to the same key as the main window's.
#include <QDialog>
#include <QPointer>
#include <functional>

class PreferencesExportMenuClass;
class QPushButton;

class ExporMenuSelectionWindow : public QDialog {
  Q_OBJECT

 public:
  static ExporMenuSelectionWindow* instance();
  static ExporMenuSelectionWindow* existing();

  PreferencesExportMenuClass* EXPORTPopupMenu() const { return exportPopupMenu_; }
  QPushButton* PushButton1() const { return pushButton1_; }

  void PushButton1_Action();

  // Escape and the window manager's close request do nothing.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  ExporMenuSelectionWindow();
  void finish();

  PreferencesExportMenuClass* exportPopupMenu_;
  QPushButton* pushButton1_;
  bool finishing_ = false;
};

namespace ExportTargetChoice {

// How the window is shown modally: the program runs it (exec); tests install a presenter that
// works the window's own controls and returns.
using Presenter = std::function<void(ExporMenuSelectionWindow&)>;
void setPresenter(Presenter presenter);  // an empty presenter restores the real one

// Shows the shared window modally; returns once it has closed.
void showModal();

}  // namespace ExportTargetChoice
