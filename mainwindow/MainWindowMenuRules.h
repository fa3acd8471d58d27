#pragma once
// What the main window's menu items show, worked out from the document flags, the input method
// and the platform mode alone, so the rule is checked without a menu bar.
#include <cstdint>
#include <optional>

namespace MainWindowMenuRules {

struct Inputs {
  bool jobOpened = false;
  bool jobNotSaved = false;
  bool temporaryDocument = false;
  bool undoEnabled = false;
  bool redoEnabled = false;
  bool arabicInputEnabled = false;
  int32_t inputMethod = 0;  // 0 Mac Arabic layout, 1 PC Arabic layout, 2 system layouts
  bool macMode = true;
  // The typing area, wherever the keyboard focus is.
  bool typingAreaHasSelection = false;
  bool typingAreaHasText = false;
  // A build with developer views: the dictionary window's command works.
  bool developerViews = false;
};

// An item's state; an empty field leaves what the earlier updates gave it.
struct ItemState {
  std::optional<bool> enabled;
  std::optional<bool> checked;
};

struct States {
  bool fileOpen = true;
  bool editPreferences = true;
  bool editView = false;
  bool helpReset = true;
  bool fileNew = false, fileSave = false, fileSaveAs = false, fileClose = false;
  bool editUndo = false, editRedo = false;
  // Cut, Copy and Clear work on the typing area's selection, Select All on its text.
  bool editCut = false, editCopy = false, editClear = false, editSelectAll = false;
  ItemState macArabic, pcArabic, systemKeyboard, enableArabic;
};

States menuStates(const Inputs& in);

}  // namespace MainWindowMenuRules
