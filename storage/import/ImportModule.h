#pragma once
// The "Import Text.." command: the user picks a text or word-processor file and its plain text
// replaces the text of the area the caller passes.
#include <QString>

namespace ImportModule {

// Where the imported text goes: the main window passes its hidden import area.
class TextTarget {
 public:
  virtual ~TextTarget() = default;
  // Replaces the whole text of the area.
  virtual void setText(const QString& text) = 0;
};

// Empties the target, asks for a file and puts its text into the target. True only when text
// was put there: cancelling, a refused or unreadable file and an empty file give False and leave
// the target empty.
bool ImportText(TextTarget& target);

// Whether the word processor is there to read word-processor files in the Windows mode: it
// never is.
bool IsWordInstalled();

}  // namespace ImportModule
