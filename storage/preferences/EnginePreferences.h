#pragma once
// The two preferences the text engine works by, read for the engine's callers: the engine itself
// takes them as arguments and never reads the settings.
#include <cstdint>

namespace EnginePreferences {
// "LigatureCheckBox": every ligature row, not only the first eleven. False when absent.
bool allLigatures();
// "InputMethodPopupMenu": 0 Mac Arabic, 1 PC Arabic, 2 the system keyboard. 0 when absent.
int32_t inputMethod();
}  // namespace EnginePreferences
