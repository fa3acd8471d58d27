#include "engine/undo/UndoClass.h"

#include <algorithm>

#include "core/DocumentState.h"
#include "core/Errors.h"

int32_t UndoClass::makeRoom() {
  while (Undolist.size() - 1 >= kLastIndex) {
    Undolist.removeAt(1);
    SelStartlist.removeAt(1);
    // At index 0 the removed entry lay after the current one: the index stays on the first
    // entry, so the snapshot never lands before it.
    if (UndoListIndex > 0) --UndoListIndex;
  }
  const int32_t at = UndoListIndex + 1;
  if (at > Undolist.size() || at > SelStartlist.size())
    throw OutOfBoundsError("undo history index");
  return at;
}

void UndoClass::recorded(int32_t at, int32_t selStart) {
  SelStartlist.insert(at, selStart);
  ++UndoListIndex;
  RedoUndoEnable();
}

void UndoClass::SetUndoText(const QString& text, int32_t selStart) {
  const int32_t at = makeRoom();
  Undolist.insert(at, text);
  recorded(at, selStart);
}

void UndoClass::SetUndoEdit(int32_t position, const QString& removed, const QString& inserted,
                            int32_t selStart) {
  const int32_t at = makeRoom();
  Undolist.insertChanged(at, TextDelta::replacement(position, removed, inserted));
  recorded(at, selStart);
}

QString UndoClass::GetUndoText() {
  if (UndoListIndex <= 0) return QString();
  --UndoListIndex;
  RedoUndoEnable();
  return Undolist.at(UndoListIndex);
}

QString UndoClass::GetRedoText() {
  UndoListIndex = std::min<int32_t>(Undolist.size() - 1, UndoListIndex + 1);
  RedoUndoEnable();
  return Undolist.at(UndoListIndex);
}

int32_t UndoClass::GetSelStart() const {
  if (UndoListIndex < 0 || UndoListIndex >= SelStartlist.size())
    throw OutOfBoundsError("undo history index");
  return SelStartlist.at(UndoListIndex);
}

QString UndoClass::CurrentText() const { return Undolist.at(UndoListIndex); }

void UndoClass::RedoUndoEnable() const {
  DocumentModule::RedoEnabled = UndoListIndex <= Undolist.size() - 2;
  DocumentModule::UndoEnabled = UndoListIndex > 0;
}
