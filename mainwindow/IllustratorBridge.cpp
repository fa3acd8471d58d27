#include "mainwindow/IllustratorBridge.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMainWindow>

#include "controls/ProgressBarWindowClass.h"
#include "core/Globals.h"
#include "core/SettingValue.h"
#include "mainwindow/AppleScriptModule.h"
#include "mainwindow/StoredBridgeItems.h"
#include "storage/desktop/ClipboardPayload.h"
#include "storage/settings/DictionaryModule.h"

namespace IllustratorBridge {

namespace {

void raiseMainWindows() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !qobject_cast<QMainWindow*>(window)) continue;
    window->raise();
    window->activateWindow();
  }
}

void showScriptFailure(const Platform::ScriptResult& outcome, bool sourceMissing) {
  QString explanation =
      sourceMissing ? QStringLiteral("The enabling script could not be read.") : outcome.error;
  if (explanation.isEmpty())
    explanation = QStringLiteral("The script did not run in Adobe Illustrator.");
  Globals::Messages(QStringLiteral("Arabic Input could not be enabled"), explanation);
}

}  // namespace

Hooks& hooks() {
  static Hooks installed;
  return installed;
}

void EnableIllustrator() {
  try {
    // Without a scripting host the drawing application cannot be reached at all.
    if (!Platform::scriptHost().runsScripts()) {
      Globals::Messages(NeedsMacOSX, NeedsMacOSXExplanation);
      return;
    }
    if (!AppleScriptModule::IsIllustratorRunning()) {
      Globals::Messages(
          QStringLiteral("Adobe Illustrator not Running"),
          QStringLiteral(
              "Please open application 'Adobe Illustrator CS5' or newer then try again."));
      return;
    }

    ProgressBarWindowClass* wait = ProgressBarWindowClass::instance();
    wait->StaticText1()->setText(WaitText);
    wait->showModal();

    if (!AppleScriptModule::SetClipQV(clpDataSml())) return;  // it has said why

    const QString source =
        AppleScriptModule::GetAppleScript(AppleScriptModule::StoredEnablingScript);
    if (source.isEmpty()) {
      showScriptFailure({}, true);
      return;
    }
    const Platform::ScriptResult outcome = AppleScriptModule::RunAppleScript(source);
    if (!outcome.ran) {
      showScriptFailure(outcome, false);
      return;
    }

    // Replaces everything on the clipboard, the payload included.
    QGuiApplication::clipboard()->setText(SampleLine);

    const bool silenced = SettingConvert::toBool(DictionaryModule::GetvaluefromLocalSettings(
        QStringLiteral("ExportInfoWindowCheckBoxForAI")));
    if (silenced) return;
    if (hooks().bringProgramToFront)
      hooks().bringProgramToFront();
    else
      raiseMainWindows();
    if (hooks().showDoneNotice) hooks().showDoneNotice();
  } catch (...) {
    Globals::ReportCaught("Export Engine-001");
  }
}

}  // namespace IllustratorBridge
