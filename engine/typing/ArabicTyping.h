#pragma once
// What the typing area does with one key while it maps the U.S. keys to Arabic. The widget only
// carries the decision out, so every rule here is reachable without a window.
#include <QString>
#include <cstdint>

namespace ArabicTyping {

struct TypedKey {
  QString text;  // the typed text; the line end is Globals::Enter
  bool shift = false;
  bool shortcutModifier = false;  // the menu-shortcut key (Ctrl here)
};

enum class KeyAction {
  RaiseKeyDown,  // hand the key to the holder's KeyDown and answer with its result
  Discard,       // consumed, nothing is put in
  PassThrough,   // not consumed: the text area handles it as usual, the holder is not told
  Insert,        // put `text` in and consume the key
};

struct KeyDecision {
  KeyAction action = KeyAction::PassThrough;
  QString text;                 // what Insert puts in
  bool applyAlignment = false;  // re-apply DocumentModule::TextAlignmentValue first
};

// Decides a key as the typing area receives it. May check the keyboard layout against the
// preference "InputMethodPopupMenu" the caller passes (and show its warning) and shows the Caps
// Lock message; both discard the key.
KeyDecision DecideKey(const TypedKey& key, int32_t inputMethodPreference);

// The code point that the active tables map a typed code to, or -1 when there is none. A table
// value of 0 or less is no mapping.
int32_t MappedCodePoint(int32_t typedCode, bool shift);

}  // namespace ArabicTyping
