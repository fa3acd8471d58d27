#include "keyboard/LinkedTypingArea.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

void TextEditTypingArea::focus() {
  if (edit_) edit_->setFocus(Qt::OtherFocusReason);
}

int TextEditTypingArea::selStart() const {
  return edit_ ? edit_->textCursor().selectionStart() : 0;
}

int TextEditTypingArea::selLength() const {
  if (!edit_) return 0;
  const QTextCursor cursor = edit_->textCursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}

int TextEditTypingArea::length() const {
  // The document counts one paragraph end more than its text holds.
  return edit_ ? std::max(0, edit_->document()->characterCount() - 1) : 0;
}

void TextEditTypingArea::select(int start, int count) {
  if (!edit_) return;
  const int end = length();
  start = std::clamp(start, 0, end);
  QTextCursor cursor = edit_->textCursor();
  cursor.setPosition(start);
  cursor.setPosition(std::clamp(start + count, start, end), QTextCursor::KeepAnchor);
  edit_->setTextCursor(cursor);
}

void TextEditTypingArea::replaceSelection(const QString& text) {
  if (!edit_) return;
  QTextCursor cursor = edit_->textCursor();
  if (text.isEmpty())
    cursor.removeSelectedText();
  else
    cursor.insertText(text);
  edit_->setTextCursor(cursor);
}
