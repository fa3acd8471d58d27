#include "app/MainWindowCommands.h"

#include <QPointer>
#include <functional>

#include "app/AppMenuCommands.h"
#include "app/CommandRouter.h"
#include "app/MenuBar1.h"
#include "core/DocumentState.h"
#include "core/Errors.h"
#include "core/Globals.h"
#include "core/SettingValue.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowMenuRules.h"
#include "preferences/DeveloperViews.h"
#include "storage/settings/DictionaryModule.h"
#include "update/UpdateEntry.h"

namespace MainWindowCommands {

namespace {
MenuItem& item(const char* name) {
  MenuBar1& bar = Errors::requireObject(applicationMenuBar(), "menu bar");
  return Errors::requireObject(bar.item(QString::fromLatin1(name)), name);
}

void apply(const char* name, const MainWindowMenuRules::ItemState& state) {
  if (state.checked) item(name).setChecked(*state.checked);
  if (state.enabled) item(name).setEnabled(*state.enabled);
}
}  // namespace

void Event_EnableMenuItems(const MainWindow& window) {
  MainWindowMenuRules::Inputs in;
  const ArabicTextClass& area = *window.ArabicTextArea();
  in.typingAreaHasSelection = area.textCursor().hasSelection();
  in.typingAreaHasText = !area.IsEmpty();
  in.jobOpened = DocumentModule::JobOpened;
  in.jobNotSaved = DocumentModule::JobNotSaved;
  in.temporaryDocument = DocumentModule::TemporaryDocument;
  in.undoEnabled = DocumentModule::UndoEnabled;
  in.redoEnabled = DocumentModule::RedoEnabled;
  in.arabicInputEnabled = DocumentModule::ArabicInputEnabled;
  in.inputMethod = SettingConvert::toInt32(
      DictionaryModule::GetvaluefromPreferences(QStringLiteral("InputMethodPopupMenu")));
  in.macMode = Globals::TargetMacOSMode;
  in.developerViews = DeveloperViews::enabled();
  const MainWindowMenuRules::States s = MainWindowMenuRules::menuStates(in);

  item("EditPreferences").setEnabled(s.editPreferences);
  item("EditPreferences").setVisible(true);
  item("FileOpen").setEnabled(s.fileOpen);
  item("EditView").setEnabled(s.editView);
  item("HelpResetArabicKalvo").setEnabled(s.helpReset);
  item("EditRedoMenu").setEnabled(s.editRedo);
  item("EditUndoMenu").setEnabled(s.editUndo);
  apply("KeyboardsUStoMacArabic", s.macArabic);
  apply("KeyboardsUStoPcArabic", s.pcArabic);
  apply("KeyboardsSystemKeyboard", s.systemKeyboard);
  apply("KeyboardEnableArabic", s.enableArabic);
  item("FileNew").setEnabled(s.fileNew);
  item("FileSave").setEnabled(s.fileSave);
  item("FileSaveAs").setEnabled(s.fileSaveAs);
  item("FileClose").setEnabled(s.fileClose);
  item("EditCut").setEnabled(s.editCut);
  item("EditCopy").setEnabled(s.editCopy);
  item("EditClear").setEnabled(s.editClear);
  item("EditSelectAll").setEnabled(s.editSelectAll);
}

void AddMenuHandlers(MainWindow& window) {
  CommandRouter& router = CommandRouter::instance();
  QPointer<MainWindow> w(&window);
  // A handler of a window that is already gone leaves the command to the application.
  auto on = [&router, &window, w](const char* name, std::function<bool(MainWindow&)> body) {
    router.addWindowHandler(&window, QString::fromLatin1(name),
                            [w, body] { return w ? body(*w) : false; });
  };
  on("EditCut", [](MainWindow& m) { return m.EditCut_Action(); });
  on("EditCopy", [](MainWindow& m) { return m.EditCopy_Action(); });
  on("EditClear", [](MainWindow& m) { return m.EditClear_Action(); });
  on("EditPaste", [](MainWindow& m) { return m.EditPaste_Action(); });
  on("EditRedoMenu", [](MainWindow& m) { return m.EditRedoMenu_Action(); });
  on("EditSelectAll", [](MainWindow& m) { return m.EditSelectAll_Action(); });
  on("EditUndoMenu", [](MainWindow& m) { return m.EditUndoMenu_Action(); });
  // Its item shows only in a build with developer views.
  on("EditView", [](MainWindow&) { return DeveloperViews::EditView(); });
  on("FileAboutArabicKalvo", [](MainWindow&) {
    AppMenuCommands::showAboutBox();
    return true;
  });
  on("FileClose", [](MainWindow& m) { return m.FileClose_Action(); });
  on("FileNew", [](MainWindow& m) { return m.FileNew_Action(); });
  on("Fileopen", [](MainWindow& m) { return m.Fileopen_Action(); });
  on("FileSave", [](MainWindow& m) { return m.FileSave_Action(); });
  on("FileSaveAs", [](MainWindow& m) { return m.FileSaveAs_Action(); });
  on("HelpCheckforUpdate", [](MainWindow&) {
    UpdateEntry::checkOnRequest();
    return false;
  });
  on("KeyboardEnableArabic", [](MainWindow& m) {
    return m.KeyboardEnableArabic_Action(item("KeyboardEnableArabic").checked());
  });
  on("KeyboardsSystemKeyboard", [](MainWindow& m) { return m.chooseInputMethod(2); });
  on("KeyboardsUStoMacArabic", [](MainWindow& m) { return m.chooseInputMethod(0); });
  on("KeyboardsUStoPcArabic", [](MainWindow& m) { return m.chooseInputMethod(1); });
  router.setWindowEnabler(&window, [w] {
    if (w) Event_EnableMenuItems(*w);
  });
}

}  // namespace MainWindowCommands
