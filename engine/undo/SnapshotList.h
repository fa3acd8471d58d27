#pragma once
// The texts of an undo history, read like a list of whole texts. It holds one whole text, the
// entry last read, and between neighbouring entries only what changed: a history of small edits
// costs little more than one copy of the text. Reading an entry walks there from the last one
// read, so neighbours are cheap and the first read far away costs a walk.
#include <QList>
#include <QString>
#include <QStringList>

#include "engine/undo/TextDelta.h"

class SnapshotList {
 public:
  qsizetype size() const { return empty_ ? 0 : deltas_.size() + 1; }
  bool isEmpty() const { return empty_; }

  QString at(qsizetype index) const;
  QString first() const { return at(0); }
  QString last() const { return at(size() - 1); }
  QStringList toStringList() const;

  void append(const QString& text) { insert(size(), text); }
  void insert(qsizetype index, const QString& text);
  // Inserts the entry before `index` changed by `delta`.
  void insertChanged(qsizetype index, const TextDelta& delta);
  void removeAt(qsizetype index);
  void clear();

  // The characters held: the one whole text and every change.
  qsizetype heldCharacters() const;

  friend bool operator==(const SnapshotList& list, const QStringList& texts) {
    return list.toStringList() == texts;
  }

 private:
  void requireIndex(qsizetype index, qsizetype size) const;
  // Walks the held text to the entry.
  void moveTo(qsizetype index) const;
  // Puts the delta in as the step into `index`, the held text standing at `index` - 1.
  void insertAfterHeld(qsizetype index, const TextDelta& delta);

  QList<TextDelta> deltas_;  // deltas_[i] leads from entry i to entry i + 1
  mutable QString text_;     // the text of entry at_
  mutable qsizetype at_ = 0;
  bool empty_ = true;
};
