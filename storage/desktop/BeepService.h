#pragma once
// The system beep, behind a hook: storage has no widgets, so the program installs the real beep at
// start-up and tests count the calls.
#include <functional>

namespace Services {
void beep();
// An empty function restores the default, which does nothing.
void setBeeper(std::function<void()> beeper);
}  // namespace Services
