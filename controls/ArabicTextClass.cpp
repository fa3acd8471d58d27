#include "controls/ArabicTextClass.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QKeySequence>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "controls/TypingCapacity.h"
#include "core/DocumentState.h"
#include "core/Globals.h"
#include "engine/tables/EngineTables.h"
#include "engine/typing/ArabicTyping.h"
#include "engine/typing/KeyboardMapping.h"
#include "engine/undo/TextDelta.h"
#include "platform/TextViewSettings.h"
#include "storage/preferences/EnginePreferences.h"

void ArabicTextHolder::InitialKeyValue(ArabicTextClass&, const QString&) {}
bool ArabicTextHolder::KeyDown(ArabicTextClass&, const QString&) { return false; }
void ArabicTextHolder::TextChange(ArabicTextClass&) {}

namespace {

// Clears a flag however the scope is left.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }

 private:
  bool& flag_;
};

// Modifier keys alone are no typed keys: the desktop the key algorithm comes from never reports
// them as key presses, and here they would ask for the layout or warn of Caps Lock on their own.
bool isModifierOnly(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R: return true;
    default: return false;
  }
}

bool remapping() {
  return KeyCodeSystemModule::KeyBoardInputMethod != KeyCodeSystemModule::SystemKeyboardMethod &&
         DocumentModule::ArabicInputEnabled;
}

}  // namespace

ArabicTextClass::ArabicTextClass(QWidget* parent) : QTextEdit(parent) {
  beep_ = [] { QApplication::beep(); };
  // The area keeps its own whole-text history; the document's would undo behind its back.
  setUndoRedoEnabled(false);
  setAcceptRichText(Globals::TargetWin_32Mode);
  updateInputMethod();
  keepPagesFinite();
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int position, int removed, int added) {
            if (removed <= 0 && added <= 0) return;
            try {
              Event_TextChange(position, removed, added);
            } catch (...) {
              Globals::ReportCaught("Critical Error");
            }
          });
  Event_Open();
}

ArabicTextClass::~ArabicTextClass() = default;

void ArabicTextClass::keepPagesFinite() {
  // Qt's layout puts the page bottom of a document without pages (page height -1, as the text
  // area sets it on every resize) at its largest coordinate, 8,388,607 px, and moves a line that
  // would reach below it on to the next page for ever: a text that tall froze the window. With
  // pages the layout goes on to its real limit (TypingCapacity::kLayoutCeiling). The layout
  // reports every change before the area lays the visible part out, so the page height is put
  // back at once.
  QTextDocument* doc = document();
  connect(doc->documentLayout(), &QAbstractTextDocumentLayout::update, this, [doc] {
    const QSizeF page = doc->pageSize();
    if (page.height() < 0) doc->setPageSize(QSizeF(page.width(), TypingCapacity::kPageHeight));
  });
}

void ArabicTextClass::Event_Open() {
  ResetUndoEngine();
  Platform::TextViewSettings& view = Platform::textViewSettings();
  view.setBaseWritingDirection(*document(), true);
  view.useAllLigatures(*document());
}

QString ArabicTextClass::Text() const {
  // The raw text keeps no-break spaces and line separators as typed; only paragraph ends become
  // the line end.
  QString text = document()->toRawText();
  if (Globals::Enter.size() == 1)
    text.replace(QChar::ParagraphSeparator, Globals::Enter.at(0));
  else
    text.replace(QChar::ParagraphSeparator, Globals::Enter);
  return text;
}

void ArabicTextClass::SetText(const QString& text) {
  QTextCursor cursor(document());
  editText(text.size(), [&] {
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
  });
}

int ArabicTextClass::SelStart() const { return textCursor().selectionStart(); }

int ArabicTextClass::SelLength() const {
  const QTextCursor cursor = textCursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}

void ArabicTextClass::SetSelStart(int position) {
  QTextCursor cursor = textCursor();
  // The document counts one more character than its text: the final paragraph end.
  cursor.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
  setTextCursor(cursor);
}

void ArabicTextClass::SetAlignment() {
  Platform::textViewSettings().setAlignment(*document(), DocumentModule::TextAlignmentValue);
}

bool ArabicTextClass::IsEmpty() const { return document()->isEmpty(); }

QString ArabicTextClass::textBetween(int from, int to) const {
  QTextCursor cursor(document());
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  QString text = cursor.selectedText();
  text.replace(QChar::ParagraphSeparator, Globals::Enter);
  return text;
}

void ArabicTextClass::replaceStretch(const TextDelta& delta) {
  // Only the stretch that differs is replaced, so only its paragraphs are laid out again.
  editText(delta.heldCharacters(), [&] { replaceSteps(delta); });
}

void ArabicTextClass::replaceSteps(const TextDelta& delta) {
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  qsizetype at = 0;
  for (const TextDelta::Step& step : delta.steps()) {
    switch (step.kind) {
      case TextDelta::Step::Keep: at += step.count; break;
      case TextDelta::Step::Remove:
        cursor.setPosition(int(at));
        cursor.setPosition(int(at + step.count), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        break;
      case TextDelta::Step::Put:
        cursor.setPosition(int(at));
        cursor.insertText(step.text);
        at += step.count;
        break;
    }
  }
  cursor.endEditBlock();
}

int ArabicTextClass::shownEnd() const {
  return cursorForPosition(viewport()->rect().bottomLeft()).position();
}

bool ArabicTextClass::editText(qsizetype characters, const std::function<void()>& edit) {
  // Before the area can paint again the document lays out either the changed text (the usual
  // way) or everything up to the end of the screen. A long text that reaches past the screen
  // goes the second way: with no page the document skips its layout, and getting the page back
  // lays it out a screen at a time, as for a text just opened.
  if (characters < kLongText || characters <= shownEnd()) {
    edit();
    return false;
  }
  QTextDocument& doc = *document();
  const QSizeF page = doc.pageSize();
  struct PageBack {
    QTextDocument& doc;
    QSizeF page;
    ~PageBack() { doc.setPageSize(page); }
  } pageBack{doc, page};
  doc.setPageSize(QSizeF(0, 0));
  edit();
  return true;
}

bool ArabicTextClass::PutInText(const QString& text) {
  QTextCursor cursor = textCursor();
  const QString whole = Text();
  if (RefuseText(whole.left(cursor.selectionStart()) + text + whole.mid(cursor.selectionEnd())))
    return false;
  const bool laidOutLater = editText(text.size(), [&] { cursor.insertText(text); });
  // The view follows the caret to the end of what went in, as after typing: the text up to there
  // is laid out first. Only where that would hold the window for over a second (very tall texts
  // at large sizes) the view stays where the text went in and the layout goes on a screen at a
  // time.
  if (laidOutLater &&
      TypingCapacity::estimatedHeight(textBetween(0, cursor.position()), document()->defaultFont(),
                                      layoutWidth()) > TypingCapacity::kQuickLayoutHeight)
    return true;
  setTextCursor(cursor);
  ensureCursorVisible();
  return true;
}

bool ArabicTextClass::AppendText(const QString& text) {
  if (RefuseText(Text() + text)) return false;
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  editText(text.size(), [&] { end.insertText(text); });
  return true;
}

double ArabicTextClass::shownWidth() const {
  if (isVisible()) return viewport()->width() - 2 * document()->documentMargin();
  // Before it shows, the viewport is not yet placed: as wide as it will be with the scroll bar.
  const int scrollBar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                            ? 0
                            : verticalScrollBar()->sizeHint().width();
  return width() - 2 * frameWidth() - scrollBar - 2 * document()->documentMargin();
}

double ArabicTextClass::layoutWidth() const {
  if (lineWrapMode() == FixedPixelWidth)
    return lineWrapColumnOrWidth() - 2 * document()->documentMargin();
  return shownWidth();
}

QString ArabicTextClass::TextRefusal(const QString& text) const {
  return TypingCapacity::refusal(text, document()->defaultFont(), layoutWidth());
}

bool ArabicTextClass::RefuseText(const QString& text) {
  const QString refusal = TextRefusal(text);
  if (refusal.isEmpty()) {
    estimateStale_ = true;
    fitsWidth_ = layoutWidth();
    return false;
  }
  Globals::Messages(TypingCapacity::refusalHeadline(), refusal);
  return true;
}

QString ArabicTextClass::FontRefusal(const QFont& font) const {
  if (font == document()->defaultFont()) return QString();
  const double width = layoutWidth();
  if (QString why = TypingCapacity::refusal(Text(), font, width); !why.isEmpty()) return why;
  // An undo puts back any text the history holds, whatever the size: each must fit at this one.
  // Neighbouring snapshots differ by an edit or two, and a character changed moves the height by
  // about a line at most; a snapshot is estimated afresh only when what changed since the last
  // estimate could have taken it past the budget.
  const double line = TypingCapacity::lineHeight(font);
  const SnapshotList& snapshots = MyUndoClass->Undolist;
  QString previous = Text();
  // A text that fits at any width is at most a line per character high.
  double height = TypingCapacity::fitsAtAnyWidth(previous.size(), font)
                      ? double(previous.size() + 1) * line
                      : TypingCapacity::estimatedHeight(previous, font, width);
  double slack = 0;
  for (qsizetype i = 0; i < snapshots.size(); ++i) {
    if (i == MyUndoClass->UndoListIndex) continue;
    const QString snapshot = snapshots.at(i);
    if (TypingCapacity::fitsAtAnyWidth(snapshot.size(), font)) continue;
    slack += double(TextDelta::between(previous, snapshot).heldCharacters() + 2) * line;
    previous = snapshot;
    if (height + slack <= TypingCapacity::kHeightBudget) continue;
    if (QString why = TypingCapacity::refusal(snapshot, font, width); !why.isEmpty())
      return why + QStringLiteral(
                       " An earlier state of the text, which Undo can bring back, is "
                       "that large.");
    height = TypingCapacity::estimatedHeight(snapshot, font, width);
    slack = 0;
  }
  return QString();
}

bool ArabicTextClass::SetTypingFont(const QFont& font) {
  if (font == this->font() && font == document()->defaultFont()) return true;
  // The Preferences window asks FontRefusal before it closes; other callers (a document opened
  // with its own size) meet the same test here.
  const QString refusal = FontRefusal(font);
  if (!refusal.isEmpty()) {
    Globals::Messages(
        TypingCapacity::refusalHeadline(),
        refusal +
            QStringLiteral(" The text stays at %1 pt.").arg(document()->defaultFont().pointSize()));
    return false;
  }
  // A font put in again would lay the whole text out anew.
  if (this->font() != font) setFont(font);
  if (document()->defaultFont() != font) document()->setDefaultFont(font);
  estimateStale_ = true;
  fitsWidth_ = layoutWidth();
  return true;
}

bool ArabicTextClass::roomForKey(const QKeyEvent& key) {
  const bool lineEnd = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  // Only keys that put text in can add lines: not the arrows, not Backspace or Delete.
  const QString text = key.text();
  const bool putsIn = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
  if (!lineEnd && !putsIn) return true;
  const QFont& font = document()->defaultFont();
  const double line = TypingCapacity::lineHeight(font);
  // Each key is taken to add a whole line; only when that could pass the budget is the text
  // estimated again.
  ++keysSinceEstimate_;
  if (!estimateStale_ &&
      heightEstimate_ + keysSinceEstimate_ * line <= TypingCapacity::kHeightBudget)
    return true;
  if (TypingCapacity::fitsAtAnyWidth(document()->characterCount(), font)) return true;
  heightEstimate_ = TypingCapacity::estimatedHeight(Text(), font, layoutWidth());
  keysSinceEstimate_ = 0;
  estimateStale_ = false;
  if (heightEstimate_ + line <= TypingCapacity::kHeightBudget) return true;
  Globals::Messages(TypingCapacity::refusalHeadline(),
                    QStringLiteral("At %1 pt the typing area can lay out about %L2 lines, and "
                                   "this text takes them all.")
                        .arg(font.pointSize())
                        .arg(qint64(TypingCapacity::kHeightBudget / line)));
  return false;
}

void ArabicTextClass::resizeEvent(QResizeEvent* event) {
  // The text follows the view's width unless it would not fit at the narrower width: more lines
  // than Qt's fixed-point layout can place (past its ceiling the coordinates wrap round and the
  // layout never ends), or stretches without a space whose layout time grows with the lines made
  // of them. Such a text keeps the width it was last found to fit, and the narrower area shows
  // part of each line: the text is neither refused after the fact nor left to freeze the window.
  // Called for the area's and its viewport's resizes alike; the viewport is placed by now.
  const double width = shownWidth();
  if (width < fitsWidth_ &&
      !TypingCapacity::refusal(Text(), document()->defaultFont(), width).isEmpty()) {
    if (lineWrapMode() != FixedPixelWidth) {
      setLineWrapColumnOrWidth(int(std::ceil(fitsWidth_ + 2 * document()->documentMargin())));
      setLineWrapMode(FixedPixelWidth);
    }
  } else {
    if (lineWrapMode() == FixedPixelWidth) setLineWrapMode(WidgetWidth);
    fitsWidth_ = width;
  }
  estimateStale_ = true;
  QTextEdit::resizeEvent(event);
}

void ArabicTextClass::ResetUndoEngine() {
  MyUndoClass = std::make_unique<UndoClass>();
  MyUndoClass->SelStartlist.append(SelStart());
  MyUndoClass->Undolist.append(Text());
  DocumentModule::UndoEnabled = false;
  DocumentModule::RedoEnabled = false;
}

void ArabicTextClass::Event_TextChange(int position, int removed, int added) {
  if (UndoRunning) {
    // Undo and Redo put a snapshot back only when it differs from the text.
    if (holder_) holder_->TextChange(*this);
    return;
  }
  // The document tells which stretch changed, not what it held: that is read from the text
  // before the change, the current snapshot's. Its final paragraph end is no part of the text.
  const int length = document()->characterCount() - 1;
  QString removedText, insertedText;
  bool read = false;
  if (Globals::Enter.size() == 1) {
    const QString before = MyUndoClass->CurrentText();
    const int removedInText = std::min<int>(removed, int(before.size()) - position);
    const int addedInText = std::min(added, length - position);
    if (position >= 0 && removedInText >= 0 && addedInText >= 0 &&
        before.size() - removedInText + addedInText == length) {
      removedText = before.mid(position, removedInText);
      insertedText = textBetween(position, position + addedInText);
      read = true;
    }
  }
  if (read) {
    if (removedText == insertedText) return;  // a change of formats only
    if (holder_) holder_->TextChange(*this);
    MyUndoClass->SetUndoEdit(position, removedText, insertedText, SelStart());
    return;
  }
  // The history no longer matches the text: it takes the whole text again.
  const QString text = Text();
  if (text == MyUndoClass->CurrentText()) return;
  if (holder_) holder_->TextChange(*this);
  MyUndoClass->SetUndoText(text, SelStart());
}

void ArabicTextClass::putBack(const QString& text, int selStart) {
  const QString current = Text();
  if (current != text) replaceStretch(TextDelta::between(current, text));
  estimateStale_ = true;
  SetSelStart(selStart);
}

void ArabicTextClass::Undo() {
  FlagScope running(UndoRunning);
  const int32_t before = MyUndoClass->UndoListIndex;
  const QString snapshot = MyUndoClass->GetUndoText();
  // The first entry is the text the history started from, so every earlier snapshot, an empty
  // one included, is a real state of the text; at the first entry there is nothing to undo. A
  // snapshot is a text the area held, so it always goes back in (a size that could not take one
  // is refused before it applies, FontRefusal).
  if (MyUndoClass->UndoListIndex != before)
    putBack(snapshot, MyUndoClass->GetSelStart());
  else if (beep_)
    beep_();
}

void ArabicTextClass::Redo() {
  FlagScope running(UndoRunning);
  const QString snapshot = MyUndoClass->GetRedoText();
  putBack(snapshot, MyUndoClass->GetSelStart());
}

bool ArabicTextClass::raiseKeyDown(const QString& text) {
  return holder_ ? holder_->KeyDown(*this, text) : false;
}

void ArabicTextClass::putIn(const QString& text) {
  QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) {
    cursor.insertText(text);
    setTextCursor(cursor);
    return;
  }
  // With text selected the character goes to the end of the whole text; the selection stays.
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  end.insertText(text);
}

bool ArabicTextClass::Event_KeyDown(const QString& text, bool shift, bool shortcutModifier) {
  if (holder_) holder_->InitialKeyValue(*this, text);
  const ArabicTyping::KeyDecision decision =
      ArabicTyping::DecideKey({text, shift, shortcutModifier}, EnginePreferences::inputMethod());
  if (decision.applyAlignment) SetAlignment();
  switch (decision.action) {
    case ArabicTyping::KeyAction::RaiseKeyDown: return raiseKeyDown(text);
    case ArabicTyping::KeyAction::Discard: return true;
    case ArabicTyping::KeyAction::Insert: putIn(decision.text); return true;
    case ArabicTyping::KeyAction::PassThrough: return false;
  }
  return false;
}

bool ArabicTextClass::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Not claiming the key lets a menu shortcut run the window's command; without one the key
    // comes back as a key press and the area handles it itself.
    const auto* key = static_cast<QKeyEvent*>(event);
    for (QKeySequence::StandardKey command :
         {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Paste, QKeySequence::SelectAll}) {
      if (key->matches(command)) {
        event->ignore();
        return true;
      }
    }
  }
  return QTextEdit::event(event);
}

void ArabicTextClass::keyPressEvent(QKeyEvent* event) {
  try {
    updateInputMethod();
    if (isModifierOnly(event->key())) return QTextEdit::keyPressEvent(event);
    if (!roomForKey(*event)) return event->accept();
    const bool lineEnd = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString text = lineEnd ? Globals::Enter : event->text();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (Event_KeyDown(text, modifiers & Qt::ShiftModifier, modifiers & Qt::ControlModifier)) {
      event->accept();
      return;
    }
    // The area's own history answers the undo keys.
    if (event->matches(QKeySequence::Undo)) return Undo();
    if (event->matches(QKeySequence::Redo)) return Redo();
    if (event->matches(QKeySequence::InsertLineSeparator)) {
      // The text widget's own line separator (Shift+Return) is no line end of this program:
      // every line break is a paragraph end, as a plain Return makes it.
      QKeyEvent plainReturn(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      QTextEdit::keyPressEvent(&plainReturn);
      event->setAccepted(plainReturn.isAccepted());
      return;
    }
    QTextEdit::keyPressEvent(event);
  } catch (...) {
    Globals::ReportCaught("Critical Error");
    event->accept();
  }
}

void ArabicTextClass::updateInputMethod() {
  // An input method would hand text over without key events, past the mapping.
  const bool methodWanted = !remapping();
  if (testAttribute(Qt::WA_InputMethodEnabled) == methodWanted) return;
  setAttribute(Qt::WA_InputMethodEnabled, methodWanted);
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void ArabicTextClass::focusInEvent(QFocusEvent* event) {
  updateInputMethod();
  QTextEdit::focusInEvent(event);
}

void ArabicTextClass::keyReleaseEvent(QKeyEvent* event) {
  QTextEdit::keyReleaseEvent(event);
  viewport()->update();
}

void ArabicTextClass::ReplaceAll(const QString& text) {
  // The same text again, as a display refresh puts it: no change, no snapshot, and the caret and
  // selection stay.
  if (Text() == text) return;
  QTextCursor cursor = textCursor();
  cursor.select(QTextCursor::Document);
  if (!editText(text.size(), [&] { cursor.insertText(text); })) setTextCursor(cursor);
}

bool TypingAreaKeyDown(ArabicTextClass& area, const QString&) {
  if (Globals::TargetMacOSMode) area.SetAlignment();
  return false;
}
