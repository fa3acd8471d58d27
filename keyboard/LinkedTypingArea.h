#pragma once
// The text area the on-screen keyboard types into, as the keyboard needs it. The window links the
// main window's typing area; a keyboard with no area, or whose area is gone, edits nothing.
#include <QPointer>
#include <QString>
#include <QTextEdit>

class LinkedTypingArea {
 public:
  virtual ~LinkedTypingArea() = default;
  virtual void focus() = 0;
  virtual int selStart() const = 0;
  virtual int selLength() const = 0;
  virtual int length() const = 0;
  // Selects length characters from start (both clamped into the text).
  virtual void select(int start, int length) = 0;
  // Replaces the selection by text, at the caret when nothing is selected.
  virtual void replaceSelection(const QString& text) = 0;
};

// A QTextEdit (the typing area is one) behind a guarded pointer.
class TextEditTypingArea final : public LinkedTypingArea {
 public:
  explicit TextEditTypingArea(QTextEdit* edit) : edit_(edit) {}
  bool linked() const { return !edit_.isNull(); }

  void focus() override;
  int selStart() const override;
  int selLength() const override;
  int length() const override;
  void select(int start, int length) override;
  void replaceSelection(const QString& text) override;

 private:
  QPointer<QTextEdit> edit_;
};
