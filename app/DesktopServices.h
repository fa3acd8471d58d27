#pragma once
// The services the program runs with on the desktop: real message boxes and file dialogs, the
// desktop's opener and quit, and the system's beep.

// Installs them; call once the application object exists.
void installDesktopServices();
