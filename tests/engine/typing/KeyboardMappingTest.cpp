/*
 * Tests how SetKeyboardPreferences turns the key lists of EngineTables into two kinds of table:
 * one maps a typed key to its position, the other maps a position to its output. It also tests how
 * the layout checks read the system keyboard. Before each test the fixture sets fresh preferences,
 * Mac mode and Arabic input on. After each test it resets the globals and the document state,
 * because every test shares them. smallTables gives three-key lists whose PC lists are one key
 * short, so a test can see that switching layouts leaves a position untouched.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/DocumentState.h"
#include "core/Errors.h"
#include "core/Globals.h"
#include "engine/typing/KeyboardMapping.h"
#include "storage/preferences/EnginePreferences.h"
#include "storage/settings/JobGlobals.h"
#include "tests/support/FakeKeyboard.h"

namespace {

using namespace KeyCodeSystemModule;

// Three keys: 'a', 'b' and 'c' typed, 'A', 'B', 'C' with Shift.
EngineTables smallTables() {
  EngineTables t;
  t.KeyListMc = t.KeyListPc = t.KeyboardKeyList = {'a', 'b', 'c'};
  t.KeyListMcSh = t.KeyListPcSh = {'A', 'B', 'C'};
  // The third shifted on-screen key 'x' is not in the shifted input list, so the lookup of its
  // position gives -1.
  t.KeyboardKeyShList = {'A', 'B', 'x'};
  t.KeyListMcAr = {0x0634, 0x0644, 0x0624};
  // -1 marks a key that types nothing.
  t.KeyListMcArSh = {0x0650, 0x0623, -1};
  t.KeyListPcAr = {0x0634, 0xFEFB};
  t.KeyListPcArSh = {0x0650, 0xFEF7};
  return t;
}

class KeyboardMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JobGlobals::Preferences = makeSettingsDict();
    Globals::TargetMacOSMode = true;
    Globals::TargetWin_32Mode = false;
    DocumentModule::ArabicInputEnabled = true;
  }
  void TearDown() override {
    Globals::InitialiseRunGlobals();
    DocumentModule::ResetDocumentState();
  }
  void preferMethod(int32_t method) {
    JobGlobals::Preferences->set("InputMethodPopupMenu", SettingValue(method));
  }
};

TEST_F(KeyboardMappingTest, MacArabicFillsBothPairsAndTheOnScreenKeys) {
  EngineTables t = smallTables();
  preferMethod(MacArabicMethod);
  QSignalSpy changed(&keyTablesNotifier(), &KeyTablesNotifier::keyTablesChanged);
  SetKeyboardPreferences(t, EnginePreferences::inputMethod());

  EXPECT_EQ(t.KeyBoardInputMethod, 0);
  // Trace: 'b' is at position 1 of KeyListMc, and position 1 of KeyListMcAr is 0x0644, so typing b
  // gives 0x0644 through the two tables.
  EXPECT_EQ(lookup(t.InputKeyDict, 'b'), 1);
  EXPECT_EQ(lookup(t.InputKeyShDict, 'C'), 2);
  EXPECT_EQ(lookup(t.OutputKeyDict, 1), 0x0644);
  EXPECT_EQ(lookup(t.OutputKeyShDict, 2), -1);
  // On-screen position 2 holds 'c', which is also at input position 2.
  EXPECT_EQ(lookup(t.KeyboardKeyDict, 2), 2);
  // An on-screen key whose code the input table does not know.
  EXPECT_EQ(lookup(t.KeyboardKeyShiftDict, 2), -1);
  // A single call sends keyTablesChanged exactly once.
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(KeyboardMappingTest, SystemKeyboardKeepsTheOutputsOfTheLastLayout) {
  EngineTables t = smallTables();
  preferMethod(SystemKeyboardMethod);
  SetKeyboardPreferences(t, EnginePreferences::inputMethod());
  // The system keyboard fills the input tables but writes no outputs of its own.
  EXPECT_TRUE(t.OutputKeyDict.isEmpty());  // first start with the system keyboard
  EXPECT_EQ(lookup(t.InputKeyDict, 'a'), 0);

  preferMethod(MacArabicMethod);
  SetKeyboardPreferences(t, EnginePreferences::inputMethod());
  preferMethod(SystemKeyboardMethod);
  SetKeyboardPreferences(t, EnginePreferences::inputMethod());
  // The stored method is the preference, 2, while the outputs stay the ones Mac Arabic wrote.
  EXPECT_EQ(t.KeyBoardInputMethod, 2);
  EXPECT_EQ(lookup(t.OutputKeyDict, 2), 0x0624);
}

TEST_F(KeyboardMappingTest, SwitchingLayoutsOverwritesOnlyThePositionsTheNewListsHold) {
  EngineTables t = smallTables();
  preferMethod(MacArabicMethod);
  SetKeyboardPreferences(t, EnginePreferences::inputMethod());
  preferMethod(PcArabicMethod);
  SetKeyboardPreferences(t, EnginePreferences::inputMethod());
  EXPECT_EQ(lookup(t.OutputKeyDict, 1), 0xFEFB);
  EXPECT_EQ(lookup(t.OutputKeyShDict, 1), 0xFEF7);
  // The shorter PC lists leave position 2 as the Mac layout wrote it: never cleared.
  EXPECT_EQ(lookup(t.OutputKeyDict, 2), 0x0624);
}

TEST_F(KeyboardMappingTest, WindowsModeAlwaysUsesThePcLayoutButKeepsThePreference) {
  EngineTables t = smallTables();
  Globals::TargetMacOSMode = false;
  Globals::TargetWin_32Mode = true;
  preferMethod(MacArabicMethod);
  SetKeyboardPreferences(t, EnginePreferences::inputMethod());
  EXPECT_EQ(t.KeyBoardInputMethod, 0);
  // Windows mode writes the PC outputs even though the stored method stays 0, the Mac preference.
  EXPECT_EQ(lookup(t.OutputKeyDict, 1), 0xFEFB);
}

TEST_F(KeyboardMappingTest, AShiftListShorterThanItsPartnerIsAnError) {
  EngineTables t = smallTables();
  t.KeyListMcArSh.removeLast();
  // The shifted Arabic list now has two entries against the three of KeyListMcSh, and this
  // mismatch throws.
  EXPECT_THROW(SetCurrentKeyLists(t, 0, 0), OutOfBoundsError);
}

TEST_F(KeyboardMappingTest, LayoutCheck) {
  struct Row {
    const char* what;
    int32_t method;
    bool arabicInput;
    bool windowsMode;
    QStringList layouts;  // the reads in order; empty: the layout cannot be read
    bool ok;
    int reads;
  };
  // This one-entry list is never U.S. The rows that end at 11 reads show that the check stops
  // after a first read and ten re-reads.
  const QStringList never{"ara"};
  // Method 2, the system keyboard, needs no read, and neither does Arabic input turned off. The
  // letter case of the name does not count. An unreadable layout passes after one read. In Windows
  // mode only the identifier is accepted, not the name.
  const Row rows[] = {
      {"system keyboard", 2, true, false, never, true, 0},
      {"Arabic input off", 0, false, false, never, true, 0},
      {"U.S. at once", 0, true, false, {"U.S."}, true, 1},
      {"letter case ignored", 1, true, false, {"u.s."}, true, 1},
      {"becomes U.S. on the sixth read",
       0,
       true,
       false,
       {"ara", "ara", "ara", "ara", "ara", "U.S."},
       true,
       6},
      {"U.S. on the last re-read", 0, true, false, QStringList(10, "ara") << "U.S.", true, 11},
      {"never U.S.", 0, true, false, never, false, 11},
      {"layout unknown", 0, true, false, {}, true, 1},
      {"Windows identifier", 1, true, true, {"00000409"}, true, 1},
      {"Windows mode wants the identifier", 1, true, true, {"U.S."}, false, 11},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row gets a fresh fake keyboard and warning counter, so the reads and warnings belong to
    // that row alone.
    ScopedFakeKeyboard keyboard;
    ScopedLayoutWarning warning;
    keyboard->layouts = row.layouts;
    preferMethod(row.method);
    DocumentModule::ArabicInputEnabled = row.arabicInput;
    Globals::TargetMacOSMode = !row.windowsMode;
    Globals::TargetWin_32Mode = row.windowsMode;
    EngineTables t;
    EXPECT_EQ(CheckForCurrentKeyboardLayout(t, EnginePreferences::inputMethod()), row.ok);
    EXPECT_EQ(t.KeyboardLayoutisOK, row.ok);
    EXPECT_EQ(keyboard->reads, row.reads);
    // A failed check shows exactly one warning, and a passing one shows none.
    EXPECT_EQ(warning->shown, row.ok ? 0 : 1);
  }
}

// At start-up Arabic input is still off; the check runs as the main window will open it: on in
// Mac mode, off in Windows mode. Arabic input itself is left as it was.
TEST_F(KeyboardMappingTest, TheStartUpCheckRunsWithArabicInputAsTheMainWindowOpensIt) {
  struct Row {
    const char* what;
    bool windowsMode;
    QStringList layouts;
    bool ok;
  };
  const Row rows[] = {
      {"Mac mode, not U.S.", false, {"German"}, false},
      {"Mac mode, U.S.", false, {"U.S."}, true},
      {"Windows mode, Arabic input starts off", true, {"00000401"}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ScopedFakeKeyboard keyboard;
    ScopedLayoutWarning warning;
    keyboard->layouts = row.layouts;
    preferMethod(0);
    DocumentModule::ArabicInputEnabled = false;
    Globals::TargetMacOSMode = !row.windowsMode;
    Globals::TargetWin_32Mode = row.windowsMode;
    EngineTables t;
    EXPECT_EQ(CheckForCurrentKeyboardLayoutAtStartUp(t, 0), row.ok);
    EXPECT_EQ(warning->shown, row.ok ? 0 : 1);
    // The start-up check must leave the flag as it was, which is off.
    EXPECT_FALSE(DocumentModule::ArabicInputEnabled);
  }
}

}  // namespace
