#pragma once
// The area in which the user writes. While Arabic input is on it maps every typed key of the U.S.
// keyboard to an Arabic character, shows its text right-to-left, and keeps a whole-text undo
// history of its own. Its text is logical Unicode with Globals::Enter as the line end.
#include <QString>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "engine/undo/UndoClass.h"

class TextDelta;

class ArabicTextClass;

// What the window that holds a typing area is told. An area without a holder answers False
// wherever the holder would be asked.
class ArabicTextHolder {
 public:
  virtual ~ArabicTextHolder() = default;
  // First of all, on every key; the result is not used.
  virtual void InitialKeyValue(ArabicTextClass& area, const QString& text);
  // A key the area leaves to the holder (system keyboard, Arabic input off, Return): True when the
  // holder consumed it.
  virtual bool KeyDown(ArabicTextClass& area, const QString& text);
  // Every change of the text, before its undo snapshot is taken.
  virtual void TextChange(ArabicTextClass& area);
};

class ArabicTextClass : public QTextEdit {
  Q_OBJECT

 public:
  explicit ArabicTextClass(QWidget* parent = nullptr);
  ~ArabicTextClass() override;

  void setHolder(ArabicTextHolder* holder) { holder_ = holder; }
  // The system beep of a refused undo; tests observe it here.
  void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }

  // The whole text, and replacing it as one change.
  QString Text() const;
  void SetText(const QString& text);
  int SelStart() const;
  void SetSelStart(int position);
  // Replaces the selection with the text, as a paste does; the caret follows the text and the
  // view shows it. False, and the user told so, when the text would be too large for the area.
  bool PutInText(const QString& text);
  // Puts the text after the whole text; caret and selection stay. False as for PutInText.
  bool AppendText(const QString& text);
  // Why the text could not take the place of the area's text at its font and width, naming the
  // limit (TypingCapacity); empty when it could.
  QString TextRefusal(const QString& text) const;
  // True, and the user told why, when it could not.
  bool RefuseText(const QString& text);
  // Why the area could not take the font: its text, or a text its history can bring back, would
  // be too large at it; empty when it could.
  QString FontRefusal(const QFont& font) const;
  // Gives the area and its text the font, unless FontRefusal says why not: then the user is
  // told, nothing changes and the answer is false.
  bool SetTypingFont(const QFont& font);
  // The width the text is laid out in.
  double layoutWidth() const;
  // From this length on, put-in texts are laid out a screen at a time.
  static constexpr qsizetype kLongText = 64 * 1024;
  int SelLength() const;
  bool IsEmpty() const;

  void Redo();
  // A fresh history whose first entry is the text and caret as they are now.
  void ResetUndoEngine();
  void SetAlignment();
  void Undo();

  const UndoClass& history() const { return *MyUndoClass; }

  // Selects the whole text and replaces it: one change, reported and recorded in the history.
  // The same text again changes nothing.
  void ReplaceAll(const QString& text);

 protected:
  // Undo, Redo, Paste and Select All are left to the menu's shortcuts when a menu has them.
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // True when the key is consumed and the text area must not handle it.
  bool Event_KeyDown(const QString& text, bool shift, bool shortcutModifier);
  void Event_Open();
  void keepPagesFinite();
  // The stretch the document reports changed: `removed` characters at `position` became `added`.
  void Event_TextChange(int position, int removed, int added);
  bool raiseKeyDown(const QString& text);
  void updateInputMethod();
  void putIn(const QString& text);
  void putBack(const QString& text, int selStart);
  // The text from one document position to another, line ends as Globals::Enter.
  QString textBetween(int from, int to) const;
  void replaceStretch(const TextDelta& delta);
  void replaceSteps(const TextDelta& delta);
  // The document position at the bottom of the screen.
  int shownEnd() const;
  // Runs an edit that puts in or takes out about `characters`; true when a long one was left to
  // be laid out a screen at a time.
  bool editText(qsizetype characters, const std::function<void()>& edit);

  // Whether a typed key still fits; it tells the user when not.
  bool roomForKey(const QKeyEvent& key);
  // The width the text is laid out in while it follows the area.
  double shownWidth() const;

  std::unique_ptr<UndoClass> MyUndoClass;
  // The estimated height of the text at the last estimate, and the keys typed since.
  double heightEstimate_ = 0;
  int keysSinceEstimate_ = 0;
  bool estimateStale_ = true;
  // The widest layout width the text was last found to fit.
  double fitsWidth_ = 0;
  bool UndoRunning = false;
  ArabicTextHolder* holder_ = nullptr;
  std::function<void()> beep_;
};

// What the main window's key handler does with a key the area hands it: in Mac mode it
// re-applies the alignment. It never empties the selection, whatever the layout flag says, so
// keys that pass through (Shift-arrows, copy, Return) keep the selected text. Always False.
bool TypingAreaKeyDown(ArabicTextClass& area, const QString& text);
