#pragma once
// The services through which the running program meets its user and desktop: message boxes,
// file dialogs, the desktop's opener and the beep. Installed once, before the shell runs.
void installDesktopServices();
