#pragma once
// What the document routines need of the main window. The main window implements it and installs
// itself with DocumentModule::setView; tests install a fake.
#include <QString>
#include <cstdint>

class DocumentView {
 public:
  virtual ~DocumentView() = default;

  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetTitle(const QString& title) = 0;
  virtual QString Title() const = 0;

  // The typing area's whole text.
  virtual QString Text() const = 0;
  virtual void SetText(const QString& text) = 0;
  // Re-applies the live preferences to the window, then shows text in the typing area; an empty
  // text keeps the area's own text.
  virtual void UpdateDisplay(const QString& text) = 0;
  // Why the typing area cannot take the text (too large for its layout), or empty when it can.
  virtual QString TextRefusal(const QString&) const { return QString(); }
  // Why the typing area could not take the font the live preferences give it (its text would be
  // too large at that size), or empty when it can.
  virtual QString TypingFontRefusal() const { return QString(); }
  // Starts a new undo history for the typing area.
  virtual void ResetUndoEngine() = 0;
  // The wrap ruler's SetPosition: moves the wrap mark (the ruler applies its own bounds).
  virtual void SetWrapPosition(int32_t position) = 0;

  // The document file shown in the title bar (empty: none) and the modified mark.
  virtual void SetProxyFile(const QString& path) = 0;
  virtual void SetModifiedMark(bool modified) = 0;

  // Offers to save the changed document: true when the user keeps it (Cancel, or the save dialog
  // of a new document cancelled). A save that fails says why and the question comes back.
  virtual bool ClosingDocument() = 0;
};

namespace DocumentModule {
// The main window, or none before it exists. The view is not owned.
DocumentView* view();
void setView(DocumentView* view);
}  // namespace DocumentModule
