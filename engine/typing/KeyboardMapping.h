#pragma once
// The input-method preference turned into the key dictionaries the typing area maps with, and the
// test that the system keyboard layout is the U.S. layout those dictionaries assume. The caller
// reads the preference "InputMethodPopupMenu" and passes it as inputMethod. The forms without a
// tables argument work on the program's own tables.
#include <QObject>
#include <cstdint>

#include "engine/tables/EngineTables.h"

namespace KeyCodeSystemModule {

// Input methods of the preference "InputMethodPopupMenu".
enum InputMethod : int32_t { MacArabicMethod = 0, PcArabicMethod = 1, SystemKeyboardMethod = 2 };

// Announces that the key dictionaries were rebuilt, so an open on-screen keyboard redraws.
class KeyTablesNotifier : public QObject {
  Q_OBJECT
 signals:
  void keyTablesChanged();
};
KeyTablesNotifier& keyTablesNotifier();

// Keeps the input method, fills the key dictionaries by the platform mode and announces it.
void SetKeyboardPreferences(int32_t inputMethod);
void SetKeyboardPreferences(EngineTables& tables, int32_t inputMethod);

// input: 0 Mac keyboard, 1 PC keyboard; output: 0 Mac Arabic, 1 PC Arabic, other (2, the system
// keyboard) leaves the output dictionaries as they are. Nothing is cleared first.
void SetCurrentKeyLists(int32_t input, int32_t output);
void SetCurrentKeyLists(EngineTables& tables, int32_t input, int32_t output);

// The on-screen keyboard's key -> position dictionaries, from the input dictionaries.
void SetKeyboardKeyDict();
void SetKeyboardKeyDict(EngineTables& tables);

// True when typing may be remapped; false after the layout warning was shown. Passes when the
// layout cannot be read, so a key is never refused because the desktop does not tell.
bool CheckForCurrentKeyboardLayout(int32_t inputMethod);
bool CheckForCurrentKeyboardLayout(EngineTables& tables, int32_t inputMethod);

// The check as start-up runs it, before the main window exists: with Arabic input as the main
// window opens it (on in Mac mode, off in Windows mode), so a wrong layout is told at start-up
// rather than at the first key. Arabic input itself is left as it was.
bool CheckForCurrentKeyboardLayoutAtStartUp(int32_t inputMethod);
bool CheckForCurrentKeyboardLayoutAtStartUp(EngineTables& tables, int32_t inputMethod);

}  // namespace KeyCodeSystemModule
