#pragma once
// What the rest of the program calls of the keyboard windows.
//
//   Start-up, once the services exist:   KeyboardWindows::InstallKeyboardWindows();
//   Start-up, first run or not:          if (KeyboardChoice::FirstRunChoiceWanted())
//                                          KeyboardSelectionWindow::ShowModal();
//                                        else KeyCodeSystemModule::CheckForCurrentKeyboardLayout();
//   Start-up, near the end:              KeyboardInstallforPCwindow::ShowIfWanted();
//   The keyboard button, before the Keyboard Assistant opens:
//                                        KeyboardAssistantErrorPCwindow::ShowIfWanted();
//
// The layout check shows the warning (KeyboardPrefsWindow) through the hook installed here.
namespace KeyboardWindows {

// Makes the layout check show KeyboardPrefsWindow, and the windows' settings buttons open the
// desktop's keyboard settings (the Linux opener).
void InstallKeyboardWindows();
// Only the first half: the layout check shows KeyboardPrefsWindow.
void InstallLayoutWarning();

}  // namespace KeyboardWindows
