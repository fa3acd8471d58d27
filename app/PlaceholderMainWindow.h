#pragma once
// Stands in for the main window until it exists: a plain window the document routines show, hide
// and title through DocumentView. It has no typing area, so it never holds unsaved changes; closing
// it ends the run through the application's one quit path.
#include <QMainWindow>

#include "storage/documents/DocumentView.h"

class QLabel;

class PlaceholderMainWindow final : public QMainWindow, public DocumentView {
 public:
  PlaceholderMainWindow();

  void Show() override { show(); }
  void Hide() override { hide(); }
  void SetTitle(const QString& title) override { setWindowTitle(title); }
  QString Title() const override { return windowTitle(); }
  QString Text() const override { return text_; }
  void SetText(const QString& text) override;
  void UpdateDisplay(const QString& text) override;
  void ResetUndoEngine() override {}
  void SetWrapPosition(int32_t) override {}
  void SetProxyFile(const QString& path) override { setWindowFilePath(path); }
  void SetModifiedMark(bool modified) override { setWindowModified(modified); }
  bool ClosingDocument() override { return false; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* label_;
  QString text_;
};
