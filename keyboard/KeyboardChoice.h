#pragma once
// The first-run choice of how Arabic is typed, as the start-up and the choice window use it.
#include <cstdint>

namespace KeyboardChoice {

// Whether start-up asks the first-run question: Preferences "DefaultKeyboardPreferencesSaved" is
// not true, and the run is not on its defaults in place of a preferences file it found but cannot
// use (busy, read-only, in a folder that blocks it): only a run without a file asks.
bool FirstRunChoiceWanted();

// The input method a choice stands for: the layout menu's row (0 Mac Arabic, 1 PC Arabic) for a
// built-in layout, 2 (the system's keyboard layouts) otherwise, whatever row the menu shows.
int32_t InputMethodFor(bool builtInLayout, int menuRow);

// Stores the input method under "InputMethodPopupMenu" and True under
// "DefaultKeyboardPreferencesSaved" in the live Preferences, then saves them as the defaults.
// When the save fails it says so, since the question then comes back at the next start; false.
bool SaveDefaultKeyboardChoice(int32_t inputMethod);

}  // namespace KeyboardChoice
