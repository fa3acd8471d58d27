#pragma once
// The program's own ShellServices: each member calls the routine it stands for. Routines whose
// module or window is not in the program yet are marked "Not wired yet" and do the least that
// keeps the run sound (a step whose window does not exist is skipped). The main window is the
// documents' view.

#include "app/ShellServices.h"

class LiveShellServices final : public ShellServices {
 public:
  LiveShellServices();
  ~LiveShellServices() override;

  void StoreKeyPieces() override;
  void setQuitItemCaption(const QString& caption) override;
  void setPreviousInitialDirectory(const QString& folder) override;
  void InitializeDictionaries() override;
  void hideDeveloperViewItem() override;
  bool OpenPreferences() override;
  void showSplash() override;
  bool CheckForCurrentKeyboardLayout() override;
  void showKeyboardSelection() override;
  void SetupArabicCodeDicts() override;
  void SetKeyboardPreferences() override;
  void CreateEmptyDocument() override;
  void UpdateDisplay(const QString& text) override;
  void focusTypingArea() override;
  void ResetUndoEngine() override;
  void markDocumentUnchanged() override;
  void showKeyboardInstallNotice() override;
  bool JobOpened() override;
  void openHandedOverDocument(const QString& path) override;
  bool showPreferencesWindow(bool saveGlobally) override;
  std::optional<SettingsDict> preferencesAsShown() override;
  void startAutomaticUpdateCheck() override;
  bool windowsAgreeToQuit() override;
  QuitInputs quitInputs() override;
  void quitCancelled() override;
  void CloseAllDatabases() override;
  bool SaveLocalSettings() override;
  void exitEventLoop() override;
};
