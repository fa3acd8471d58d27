#pragma once
// A ShellServices double that records each call by name, answers from its fields, and can throw
// from a named step or run a hook inside one (to hand a document over while the splash shows).
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <stdexcept>

#include "app/ShellServices.h"
#include "storage/settings/JobGlobals.h"

class RecordingSteps final : public ShellServices {
 public:
  QStringList calls;
  bool openPreferencesResult = true;
  bool keyboardSaved = false;  // what the loaded preferences say of the first-run choice
  bool windowsAgree = true;
  bool jobOpened = false;
  bool preferencesAccepted = true;
  QString throwAt;
  std::map<QString, std::function<void()>> hooks;
  QuitInputs inputs;

  void StoreKeyPieces() override { step("StoreKeyPieces"); }
  void setQuitItemCaption(const QString& caption) override {
    step("setQuitItemCaption " + caption);
  }
  void setPreviousInitialDirectory(const QString&) override { step("setPreviousInitialDirectory"); }
  void InitializeDictionaries() override {
    step("InitializeDictionaries");
    JobGlobals::Preferences = makeSettingsDict();
    JobGlobals::LocalSettings = makeSettingsDict();
  }
  void hideDeveloperViewItem() override { step("hideDeveloperViewItem"); }
  bool OpenPreferences() override {
    step("OpenPreferences");
    if (keyboardSaved) JobGlobals::Preferences->set("DefaultKeyboardPreferencesSaved", true);
    return openPreferencesResult;
  }
  void showSplash() override { step("showSplash"); }
  bool CheckForCurrentKeyboardLayout() override {
    step("CheckForCurrentKeyboardLayout");
    return true;
  }
  void showKeyboardSelection() override { step("showKeyboardSelection"); }
  void SetupArabicCodeDicts() override { step("SetupArabicCodeDicts"); }
  void SetKeyboardPreferences() override { step("SetKeyboardPreferences"); }
  void CreateEmptyDocument() override { step("CreateEmptyDocument"); }
  void UpdateDisplay(const QString& text) override { step("UpdateDisplay " + text); }
  void focusTypingArea() override { step("focusTypingArea"); }
  void ResetUndoEngine() override { step("ResetUndoEngine"); }
  void markDocumentUnchanged() override { step("markDocumentUnchanged"); }
  void showKeyboardInstallNotice() override { step("showKeyboardInstallNotice"); }
  bool JobOpened() override { return jobOpened; }
  void openHandedOverDocument(const QString& path) override { step("open " + path); }
  bool showPreferencesWindow(bool saveGlobally) override {
    step(saveGlobally ? "showPreferencesWindow defaults" : "showPreferencesWindow document");
    return preferencesAccepted;
  }
  void startAutomaticUpdateCheck() override { step("startAutomaticUpdateCheck"); }
  bool windowsAgreeToQuit() override {
    step("windowsAgreeToQuit");
    return windowsAgree;
  }
  QuitInputs quitInputs() override { return inputs; }
  void quitCancelled() override {
    step("quitCancelled");
    inputs.ResetArabicKalvo = inputs.ResetLocalSettings = false;
  }
  void CloseAllDatabases() override { step("CloseAllDatabases"); }
  bool SaveLocalSettings() override {
    step("SaveLocalSettings");
    return true;
  }
  void exitEventLoop() override { step("exitEventLoop"); }

 private:
  void step(const QString& name) {
    calls << name;
    if (!throwAt.isEmpty() && name.startsWith(throwAt)) throw std::runtime_error("step failed");
    if (auto hook = hooks.find(name); hook != hooks.end()) hook->second();
  }
};
