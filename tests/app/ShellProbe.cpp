// A small program of the shell for tests that need real processes: the real application object,
// single-instance lock and document hand-over, over services that keep one settings file in the
// user's config folder, empty the temporary folder at start as the program does, and print what
// happens. "quit" on standard input (or its end) quits.
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <cstdio>
#include <memory>

#include "app/App.h"
#include "app/KalvoApplication.h"
#include "app/ShellRun.h"
#include "app/ShellServices.h"
#include "core/MessageService.h"
#include "storage/preferences/PreferenceFolders.h"
#include "storage/settings/JobGlobals.h"

namespace {

void say(const QString& line) {
  std::fputs(qPrintable(line + u'\n'), stdout);
  std::fflush(stdout);
}

QString settingsFile() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath("probe/QVPreferences.ispf");
}

class PrintedMessages final : public Services::MessageService {
 public:
  void alert(const QString& message, const QString& explanation, Services::AlertIcon) override {
    say("ALERT " + message);
    if (!explanation.isEmpty()) say("EXPLANATION " + QString(explanation).replace(u'\n', u'|'));
  }
  bool question(const QString& message, const QString&) override {
    say("QUESTION " + message);
    return false;
  }
  int choose(const QString& message, const QString&, const QStringList&, int, int cancel) override {
    say("QUESTION " + message);
    return cancel;
  }
};

class ProbeServices final : public ShellServices {
 public:
  void StoreKeyPieces() override {}
  void setQuitItemCaption(const QString&) override {}
  void setPreviousInitialDirectory(const QString&) override {}
  void InitializeDictionaries() override {
    JobGlobals::Preferences = makeSettingsDict();
    JobGlobals::LocalSettings = makeSettingsDict();
  }
  void hideDeveloperViewItem() override {}
  bool OpenPreferences() override {
    const QString temp = QDir(PreferenceModule::SupportFolderLocation()).filePath("TempFolder");
    QDir().mkpath(temp);
    PreferenceModule::CleanupFolder(temp);
    say("PREFERENCES");
    QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
    QFile file(settingsFile());
    if (!file.exists() && file.open(QIODevice::WriteOnly)) file.write("first run\n");
    return true;
  }
  void showSplash() override {}
  bool CheckForCurrentKeyboardLayout() override { return true; }
  void showKeyboardSelection() override {}
  void SetupArabicCodeDicts() override {}
  void SetKeyboardPreferences() override {}
  void CreateEmptyDocument() override {}
  void UpdateDisplay(const QString&) override {}
  void focusTypingArea() override {}
  void ResetUndoEngine() override {}
  void markDocumentUnchanged() override {}
  void showKeyboardInstallNotice() override {}
  bool JobOpened() override { return true; }
  void openHandedOverDocument(const QString& path) override { say("OPENED " + path); }
  bool showPreferencesWindow(bool) override { return true; }
  void startAutomaticUpdateCheck() override {}
  bool windowsAgreeToQuit() override { return true; }
  QuitInputs quitInputs() override { return {}; }
  void quitCancelled() override {}
  void CloseAllDatabases() override {}
  bool SaveLocalSettings() override {
    QFile file(settingsFile());
    if (!file.open(QIODevice::Append)) return false;
    file.write("saved at quit\n");
    return true;
  }
  void exitEventLoop() override { QCoreApplication::exit(0); }
};

}  // namespace

int main(int argc, char** argv) {
  KalvoApplication app(argc, argv);
  Services::setMessageService(std::make_shared<PrintedMessages>());
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  return runShell(app, std::make_shared<ProbeServices>(), [&input](ArabicKalvoApp& shell) {
    QObject::connect(&shell, &ArabicKalvoApp::startUpFinished, [] { say("STARTED"); });
    QObject::connect(&input, &QSocketNotifier::activated, &shell, [&shell, &input] {
      char buffer[64];
      const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (got <= 0 || QByteArray(buffer, int(got)).contains("quit")) {
        input.setEnabled(false);
        shell.requestQuit();
      }
    });
  });
}
