#pragma once
// A main window for the document routines' tests: keeps the typing area's text and records every
// call, so a test can check what the window was told and in which order.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "storage/documents/DocumentView.h"

class FakeDocumentView final : public DocumentView {
 public:
  void Show() override {
    visible = true;
    calls << "Show";
  }
  void Hide() override {
    visible = false;
    calls << "Hide";
  }
  void SetTitle(const QString& t) override { title = t; }
  QString Title() const override { return title; }
  QString Text() const override { return text; }
  void SetText(const QString& t) override { text = t; }
  void UpdateDisplay(const QString& t) override {
    if (!t.isEmpty()) text = t;  // an empty text keeps the area's own
    calls << "UpdateDisplay";
  }
  QString TypingFontRefusal() const override { return fontRefusal ? fontRefusal() : QString(); }
  void ResetUndoEngine() override { calls << "ResetUndoEngine"; }
  void SetWrapPosition(int32_t position) override { wrapPositions << position; }
  void SetProxyFile(const QString& path) override { proxyFile = path; }
  void SetModifiedMark(bool modified) override { modifiedMark = modified; }
  bool ClosingDocument() override {
    ++closingQuestions;
    return onClosing ? onClosing() : false;
  }

  bool visible = false;
  QString title, text, proxyFile;
  bool modifiedMark = false;
  QList<int32_t> wrapPositions;
  QStringList calls;
  int closingQuestions = 0;
  std::function<bool()> onClosing;       // the answer of ClosingDocument; none: nothing to save
  std::function<QString()> fontRefusal;  // the answer of TypingFontRefusal; none: it fits
};

// Installs a fresh fake as the main window for the lifetime of the object.
class ScopedFakeView {
 public:
  ScopedFakeView() { DocumentModule::setView(&view_); }
  ~ScopedFakeView() { DocumentModule::setView(nullptr); }
  FakeDocumentView* operator->() { return &view_; }
  FakeDocumentView& operator*() { return view_; }

 private:
  FakeDocumentView view_;
};
