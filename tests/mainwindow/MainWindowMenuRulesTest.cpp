/*
 * Tests MainWindowMenuRules::menuStates as a pure mapping from an Inputs record to a States record
 * of menu flags. Each test fills only the Inputs fields it cares about, leaves the rest at their
 * defaults, calls menuStates and checks the matching States fields. Tests that loop over cases
 * build a fresh Inputs each time, so no case carries over into the next. The keyboard items hold
 * optional enabled and checked values, so a test can tell a flag set to false apart from one
 * menuStates left unset.
 */
#include <gtest/gtest.h>

#include "mainwindow/MainWindowMenuRules.h"

namespace {

using namespace MainWindowMenuRules;

TEST(MainWindowMenuRules, FileItemsFollowTheDocumentState) {
  struct Case {
    const char* state;
    bool opened, temporary, changed;
    bool fileNew, save, saveAs, close;
  };
  // In this table Save and Close are on exactly when the document is changed, Save As is off for a
  // temporary document, and New is on only with no document or a saved, unchanged one.
  const Case cases[] = {
      {"temporary, changed", true, true, true, false, true, false, true},
      {"temporary, unchanged", true, true, false, false, false, false, false},
      {"saved, changed", true, false, true, false, true, true, true},
      {"saved, unchanged", true, false, false, true, false, true, false},
      {"none open", false, false, false, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Inputs in;
    in.jobOpened = c.opened;
    in.temporaryDocument = c.temporary;
    in.jobNotSaved = c.changed;
    const States s = menuStates(in);
    EXPECT_EQ(s.fileNew, c.fileNew);
    EXPECT_EQ(s.fileSave, c.save);
    EXPECT_EQ(s.fileSaveAs, c.saveAs);
    EXPECT_EQ(s.fileClose, c.close);
    EXPECT_TRUE(s.fileOpen);
    EXPECT_FALSE(s.editView);
    // The same inputs with developer views added turn Edit View on in every case, whatever the
    // document state.
    in.developerViews = true;
    EXPECT_TRUE(menuStates(in).editView);  // a build with developer views
  }
}

TEST(MainWindowMenuRules, TheInputMethodChecksItsLayoutItemAndGovernsEnableArabic) {
  struct Case {
    int32_t method;
    bool mac, pc, system;
    bool arabicEnabled;
  };
  // Methods 0, 1 and 2 check the Mac, PC and system items in turn; 7 and -1 check none of them.
  // Only method 2 turns Enable Arabic off.
  for (const Case& c : {Case{0, true, false, false, true}, Case{1, false, true, false, true},
                        Case{2, false, false, true, false}, Case{7, false, false, false, true},
                        Case{-1, false, false, false, true}}) {
    SCOPED_TRACE(c.method);
    Inputs in;
    in.jobOpened = true;
    in.arabicInputEnabled = true;
    in.inputMethod = c.method;
    const States s = menuStates(in);
    EXPECT_EQ(s.macArabic.checked, c.mac);
    EXPECT_EQ(s.pcArabic.checked, c.pc);
    EXPECT_EQ(s.systemKeyboard.checked, c.system);
    EXPECT_EQ(s.enableArabic.enabled, c.arabicEnabled);
    // Checked exactly when Arabic typing is on, and never while the system layouts are used.
    EXPECT_EQ(s.enableArabic.checked, c.arabicEnabled);
    EXPECT_EQ(s.macArabic.enabled, true);
  }
}

TEST(MainWindowMenuRules, WithoutADocumentTheHistoryAndKeyboardItemsAreOff) {
  Inputs in;
  // All three flags are set, but with jobOpened still false menuStates ignores them.
  in.undoEnabled = in.redoEnabled = in.arabicInputEnabled = true;
  const States none = menuStates(in);
  EXPECT_FALSE(none.editUndo);
  EXPECT_FALSE(none.editRedo);
  EXPECT_EQ(none.macArabic.enabled, false);
  EXPECT_EQ(none.enableArabic.enabled, false);
  EXPECT_EQ(none.enableArabic.checked, false);

  in.jobOpened = true;
  in.redoEnabled = false;
  const States open = menuStates(in);
  EXPECT_TRUE(open.editUndo);
  EXPECT_FALSE(open.editRedo);

  // Outside Mac mode the Keyboards menu is left to the rest of the update.
  in.macMode = false;
  const States windows = menuStates(in);
  // An empty optional means menuStates set nothing for that item, which is not the same as setting
  // it to false.
  EXPECT_FALSE(windows.macArabic.checked.has_value());
  EXPECT_FALSE(windows.enableArabic.enabled.has_value());
}

TEST(MainWindowMenuRules, TheEditingItemsFollowTheTypingArea) {
  struct Case {
    bool selection, text;
    bool cutCopyClear, selectAll;
  };
  // Select All needs only text, while Cut, Copy and Clear also need a selection; a selection
  // without text is not among the cases.
  for (const Case& c : {Case{false, false, false, false}, Case{false, true, false, true},
                        Case{true, true, true, true}}) {
    Inputs in;
    in.typingAreaHasSelection = c.selection;
    in.typingAreaHasText = c.text;
    const States s = menuStates(in);
    EXPECT_EQ(s.editCut, c.cutCopyClear) << c.selection << c.text;
    EXPECT_EQ(s.editCopy, c.cutCopyClear) << c.selection << c.text;
    EXPECT_EQ(s.editClear, c.cutCopyClear) << c.selection << c.text;
    EXPECT_EQ(s.editSelectAll, c.selectAll) << c.selection << c.text;
  }
}

}  // namespace
