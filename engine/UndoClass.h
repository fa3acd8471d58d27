#pragma once
// The whole-text undo history of one typing area: snapshots of the text, each with its selection
// start, and the index of the snapshot shown. After every move it publishes whether an undo and a
// redo step exist (DocumentModule::UndoEnabled, RedoEnabled).
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class UndoClass {
 public:
  // Indices 0 to 251: a full history trims before it takes another snapshot.
  static constexpr int32_t kLastIndex = 251;

  // Records a snapshot after the current one; entries after it (redo steps) move up and stay.
  void SetUndoText(const QString& text, int32_t selStart);
  // Steps back and gives that snapshot; the empty text, and no change, at index 0.
  QString GetUndoText();
  // Steps forward, never past the last entry, and gives that snapshot.
  QString GetRedoText();
  // The selection start of the current snapshot.
  int32_t GetSelStart() const;
  void RedoUndoEnable() const;

  QStringList Undolist;
  QList<int32_t> SelStartlist;
  int32_t UndoListIndex = 0;
};
