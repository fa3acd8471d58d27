/*
 * Drives CommandRouter::updateMenus over the shared MenuBar1 items and checks which items come out
 * enabled, visible or with which shortcut text. Enabling runs in two layers: the application's
 * pass, from the platform mode and DocumentModule state, then the enabler and handlers a window
 * registered with the router, applied only while that window is active. Further tests check that a
 * shortcut or a dispatch of a disabled item does nothing even when the state changed after the
 * last update, that the edit items follow the focused text control, and that a failure during
 * enabling is reported without blocking the next update.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include "app/CommandRouter.h"
#include "app/MenuBar1.h"
#include "storage/settings/JobGlobals.h"
#include "tests/app/MenuFixture.h"

namespace {

using MenuEnablingTest = MenuFixture;

// Store is a Mac edition: setMode sets TargetMacOSMode for every mode but Windows, so Store gives
// Mac true, Windows false, Store true.
enum class Mode { Mac, Windows, Store };

void setMode(Mode mode) {
  Globals::TargetMacOSMode = mode != Mode::Windows;
  Globals::TargetWin_32Mode = mode == Mode::Windows;
  Globals::TargetMacAppStoreMode = mode == Mode::Store;
}

struct DocumentCase {
  const char* name;
  // Values written into DocumentModule before each update: open, unsaved, undo history, redo
  // history.
  bool opened, changed, undo, redo;
};

// The application's enabling alone, with no window in front, over every platform mode, document
// state and input method (which it never reads).
TEST_F(MenuEnablingTest, TheApplicationsEnablingFollowsModeAndDocumentState) {
  const DocumentCase documents[] = {
      {"no document", false, false, false, false},
      {"unchanged", true, false, false, false},
      {"changed, undo only", true, true, true, false},
      {"changed, undo and redo", true, true, true, true},
      {"changed, redo only", true, true, false, true},
  };
  // A fresh settings dictionary, so InputMethodPopupMenu can be written; the expectations below
  // never change across 0, 1 and 2.
  JobGlobals::Preferences = makeSettingsDict();
  for (Mode mode : {Mode::Mac, Mode::Windows, Mode::Store}) {
    for (const DocumentCase& d : documents) {
      for (int inputMethod : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << int(mode) << ", " << d.name << ", input method " << inputMethod);
        setMode(mode);
        JobGlobals::Preferences->set("InputMethodPopupMenu", inputMethod);
        DocumentModule::JobOpened = d.opened;
        DocumentModule::JobNotSaved = d.changed;
        DocumentModule::UndoEnabled = d.undo;
        DocumentModule::RedoEnabled = d.redo;
        router().updateMenus();

        EXPECT_TRUE(item("HelpResetArabicKalvo").enabled());
        EXPECT_TRUE(item("EditPreferences").enabled());
        EXPECT_TRUE(item("EditPreferences").visible());
        EXPECT_FALSE(item("EditView").enabled());
        EXPECT_TRUE(item("FileQuit").enabled());
        // Enabled by its AutoEnable flag from the table, not by any document state.
        EXPECT_TRUE(item("KeyboardEnableArabic").enabled());  // AutoEnable

        // Document state.
        EXPECT_EQ(item("EditUndoMenu").enabled(), d.opened && d.undo);
        // Undo and Redo need an open document as well as history: in "changed, redo only" Undo
        // stays disabled and Redo is enabled.
        EXPECT_EQ(item("EditRedoMenu").enabled(), d.opened && d.redo);
        // With a document open this layer leaves New and Open disabled; the next test shows a
        // front window's enabler turning New on.
        EXPECT_EQ(item("FileNew").enabled(), !d.opened);  // otherwise the main window's to enable
        EXPECT_EQ(item("FileOpen").enabled(), !d.opened);
        // These come only from a front window or a focused text control, and neither exists here.
        for (const char* name : {"FileSave", "FileSaveAs", "FileClose", "EditSelectAll"})
          EXPECT_FALSE(item(name).enabled()) << name;

        // Platform mode and edition.
        const char* expectedShortcut = mode == Mode::Store     ? ","
                                       : mode == Mode::Windows ? "K"
                                                               : "Cmd+,";
        // Store gives "," and Mac "Cmd+,", which the parser reads as the same Ctrl+Comma, while
        // Windows gives "K", read as Ctrl+K.
        EXPECT_EQ(item("EditPreferences").shortcutText(), expectedShortcut);
        EXPECT_EQ(item("HelpCheckforUpdate").visible(), mode != Mode::Store);
        // No window in front can check: the item is never offered enabled and silent.
        EXPECT_FALSE(item("HelpCheckforUpdate").enabled());
        // Each separator shows in a fixed set of modes; FileSeparator3 (Mac, Store) and
        // FileSeparator4 (Windows only) never show together, so File holds exactly one of the two.
        EXPECT_EQ(item("FileSeparator3").visible(), mode != Mode::Windows);
        EXPECT_EQ(item("FileSeparator4").visible(), mode == Mode::Windows);
        EXPECT_EQ(item("EditSeparator3").visible(), mode != Mode::Store);
        EXPECT_EQ(item("HelpSeparator1").visible(), mode != Mode::Store);
        EXPECT_EQ(item("AHelpSeparator2").visible(), mode != Mode::Mac);
        EXPECT_EQ(item("HelpSeparator3").visible(), mode == Mode::Windows);
        EXPECT_EQ(item("UntitledSeparator0").visible(), mode != Mode::Windows);
        EXPECT_EQ(item("HelpSeparator4").visible(), mode != Mode::Windows);
      }
      // A fresh bar for each case: the settings of a mode persist once made.
      MenuBar1::discardInstance();
      // Installs a new bar as SetUp does, so the next document case starts from the initial
      // settings.
      AppMenuCommands::installApplicationMenus();
    }
  }
}

TEST_F(MenuEnablingTest, TheFrontWindowsEnablingRunsAfterTheApplicationsAndOnlyWhileInFront) {
  QMainWindow main, other;
  main.setMenuBar(MenuBar1::instance().makeMenuBar());
  // The window's enabler runs after the application's pass: it turns New on although the open
  // document made the application disable it.
  router().setWindowEnabler(&main, [] {
    FileSave()->setEnabled(DocumentModule::JobNotSaved);
    FileNew()->setEnabled(true);
  });
  // Registering a handler for the update item is what lets it be enabled while this window is in
  // front.
  router().addWindowHandler(&main, "HelpCheckforUpdate", [] { return false; });
  DocumentModule::JobOpened = true;
  DocumentModule::JobNotSaved = true;

  activate(main);
  router().updateMenus();
  EXPECT_TRUE(item("FileSave").enabled());
  EXPECT_TRUE(item("FileNew").enabled());
  EXPECT_TRUE(item("HelpCheckforUpdate").enabled());  // the main window checks for an update

  // With another window in front neither the enabler nor the handler applies, so New and Save fall
  // back to the application's values, disabled here because a document is open.
  activate(other);
  router().updateMenus();
  EXPECT_FALSE(item("FileSave").enabled());
  EXPECT_FALSE(item("FileNew").enabled());
  EXPECT_FALSE(item("HelpCheckforUpdate").enabled());
}

TEST_F(MenuEnablingTest, ShortcutsNeverFireWhileTheirItemIsDisabledEvenWhenTheStateChangedUnseen) {
  QMainWindow main;
  main.setMenuBar(MenuBar1::instance().makeMenuBar());
  int undos = 0;
  // The counter is captured by reference so the test can see each run; the handler returns true to
  // report the command as handled.
  router().addWindowHandler(&main, "EditUndoMenu", [&undos] {
    ++undos;
    return true;
  });
  activate(main);
  DocumentModule::JobOpened = true;

  DocumentModule::UndoEnabled = true;
  router().updateMenus();  // the menu was drawn with Undo enabled...
  ASSERT_TRUE(item("EditUndoMenu").enabled());
  DocumentModule::UndoEnabled = false;  // ...then the history emptied without a menu update
  // The shortcut checks the current state when the key arrives instead of trusting the enabled
  // flag from the last update.
  QTest::keyClick(&main, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(undos, 0);

  DocumentModule::UndoEnabled = true;  // and the other way round
  // Undo is now allowed although no menu update ran since the history emptied, so the key press
  // reaches the handler.
  QTest::keyClick(&main, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(undos, 1);

  // A disabled item's command does nothing when it is triggered by other means either.
  DocumentModule::UndoEnabled = false;
  // dispatch refuses the disabled command, returns false and never calls the handler.
  EXPECT_FALSE(router().dispatch("EditUndoMenu"));
  EXPECT_EQ(undos, 1);
}

TEST_F(MenuEnablingTest, EditingItemsFollowTheFocusedTextControl) {
  QMainWindow main;
  main.setMenuBar(MenuBar1::instance().makeMenuBar());
  auto* field = new QLineEdit(&main);
  main.setCentralWidget(field);
  activate(main);

  // The field exists but has no focus yet, so no edit item has a text control to act on.
  router().updateMenus();  // no text control has the focus
  for (const char* name : {"EditCut", "EditCopy", "EditClear", "EditSelectAll"})
    EXPECT_FALSE(item(name).enabled()) << name;

  field->setFocus();
  field->setText("abc");
  field->setSelection(0, 2);
  router().updateMenus();
  for (const char* name : {"EditCut", "EditCopy", "EditClear", "EditSelectAll"})
    EXPECT_TRUE(item(name).enabled()) << name;
  EXPECT_TRUE(router().dispatch("EditClear"));
  EXPECT_EQ(field->text(), "c");

  // A read-only field keeps Copy, which only reads the selection, and loses Cut and Clear, which
  // would change the text.
  field->setReadOnly(true);
  field->selectAll();
  router().updateMenus();
  EXPECT_FALSE(item("EditCut").enabled());
  EXPECT_FALSE(item("EditClear").enabled());
  EXPECT_TRUE(item("EditCopy").enabled());
}

TEST_F(MenuEnablingTest, AFailureInTheEnablingIsReportedAndTheNextUpdateRunsAgain) {
  // Every accessor now throws NilObjectError; updateMenus catches it and records a report with the
  // error code and kind.
  setApplicationMenuBar(nullptr);  // every accessor now fails
  router().updateMenus();
  EXPECT_TRUE(Globals::LastExceptionReport().contains("Menu Engine-002"));
  EXPECT_TRUE(Globals::LastExceptionReport().contains("Nil Object"));

  setApplicationMenuBar(&MenuBar1::instance());
  // Switched on by hand so the next update shows the full enabling ran again and turned it back
  // off.
  item("EditView").setEnabled(true);
  router().updateMenus();
  EXPECT_FALSE(item("EditView").enabled());
}

}  // namespace
