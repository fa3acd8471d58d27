#pragma once
// The standard editing items (Cut, Copy, Paste, Clear, Select All) of whichever text control has
// the keyboard focus: the program has no handler of its own for Cut, Copy and Clear, and these
// items are enabled from the focused control's selection and read-only state.
#include <QString>

class MenuBar1;
class QWidget;

namespace StandardEditing {

// The focused QLineEdit, QTextEdit or QPlainTextEdit, or null.
QWidget* focusedTextControl();
// Whether the item is one of the standard editing items.
bool isEditingItem(const QString& itemName);
// Carries the item out on the focused text control; false when there is none or it cannot.
bool perform(const QString& itemName);
// Cut, Copy and Clear need a selection (Cut and Clear an editable control, Copy a visible text);
// Select All needs some text. Without a focused text control all four are disabled.
void enableItems(MenuBar1& bar);

}  // namespace StandardEditing
