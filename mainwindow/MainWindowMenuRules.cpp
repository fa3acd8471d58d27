#include "mainwindow/MainWindowMenuRules.h"

namespace MainWindowMenuRules {

States menuStates(const Inputs& in) {
  States s;
  const int32_t m = in.inputMethod;
  if (in.macMode) {
    s.macArabic.checked = m == 0;
    s.pcArabic.checked = m == 1;
    s.systemKeyboard.checked = m == 2;
  }
  if (in.jobOpened) {
    s.editUndo = in.undoEnabled;
    s.editRedo = in.redoEnabled;
    if (in.macMode) {
      s.macArabic.enabled = s.pcArabic.enabled = s.systemKeyboard.enabled = true;
      if (m == 2) {
        s.enableArabic = {false, false};
      } else {
        s.enableArabic = {true, in.arabicInputEnabled};
      }
    }
  } else if (in.macMode) {
    s.macArabic.enabled = s.pcArabic.enabled = s.systemKeyboard.enabled = false;
    s.enableArabic = {false, false};
  }
  // With no document open both flags read false, as for a saved, unchanged document.
  const bool temporary = in.jobOpened && in.temporaryDocument;
  const bool changed = in.jobOpened && in.jobNotSaved;
  s.fileSave = changed;
  s.fileClose = changed;
  s.fileSaveAs = !temporary;
  s.fileNew = !temporary && !changed;
  s.editCut = s.editCopy = s.editClear = in.typingAreaHasSelection;
  s.editSelectAll = in.typingAreaHasText;
  s.editView = in.developerViews;
  return s;
}

}  // namespace MainWindowMenuRules
