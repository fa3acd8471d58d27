#pragma once
// The whole-text undo history of one typing area: snapshots of the text, each with its selection
// start, and the index of the snapshot shown. After every move it publishes whether an undo and a
// redo step exist (DocumentModule::UndoEnabled, RedoEnabled). The snapshots read as whole texts;
// what the history holds is one text and the changes between neighbours (SnapshotList).
#include <QList>
#include <QString>
#include <cstdint>

#include "engine/undo/SnapshotList.h"

class UndoClass {
 public:
  // Indices 0 to 251: a full history trims before it takes another snapshot.
  static constexpr int32_t kLastIndex = 251;

  // Records a snapshot after the current one; entries after it (redo steps) move up and stay.
  void SetUndoText(const QString& text, int32_t selStart);
  // The same for the current snapshot with `removed` replaced by `inserted` at `position`,
  // without handing the whole text over.
  void SetUndoEdit(int32_t position, const QString& removed, const QString& inserted,
                   int32_t selStart);
  // Steps back and gives that snapshot; the empty text, and no change, at index 0.
  QString GetUndoText();
  // Steps forward, never past the last entry, and gives that snapshot.
  QString GetRedoText();
  // The selection start of the current snapshot.
  int32_t GetSelStart() const;
  void RedoUndoEnable() const;
  // The text of the current snapshot.
  QString CurrentText() const;

  SnapshotList Undolist;
  QList<int32_t> SelStartlist;
  int32_t UndoListIndex = 0;

 private:
  // Trims a full history and checks where the next snapshot goes.
  int32_t makeRoom();
  void recorded(int32_t at, int32_t selStart);
};
