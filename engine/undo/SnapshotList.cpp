/*
 * Keeps the undo list as one whole text (text_, at entry at_) plus deltas between neighbours. Each
 * read and insert first walks text_ with moveTo, applying deltas forward or their inverses
 * backward. Inserts and removals splice the deltas so that deltas_[i] still leads from entry i to
 * entry i + 1. An insert in the middle splits one delta into the step into the new entry and the
 * step out of it. A removal in the middle joins two deltas into one with then.
 */
#include "engine/undo/SnapshotList.h"

#include "core/Errors.h"

void SnapshotList::requireIndex(qsizetype index, qsizetype size) const {
  if (index < 0 || index >= size) throw OutOfBoundsError("undo history index");
}

void SnapshotList::moveTo(qsizetype index) const {
  // text_ and at_ are mutable, so reads through const methods still move the held text.
  for (; at_ < index; ++at_) deltas_.at(at_).applyTo(text_);
  for (; at_ > index; --at_) deltas_.at(at_ - 1).inverted().applyTo(text_);
}

QString SnapshotList::at(qsizetype index) const {
  requireIndex(index, size());
  moveTo(index);
  return text_;
}

QStringList SnapshotList::toStringList() const {
  QStringList texts;
  for (qsizetype i = 0; i < size(); ++i) texts.append(at(i));
  return texts;
}

void SnapshotList::insert(qsizetype index, const QString& text) {
  requireIndex(index, size() + 1);
  // The first entry is stored whole and has no delta.
  if (empty_) {
    text_ = text;
    at_ = 0;
    empty_ = false;
    return;
  }
  if (index == 0) {
    moveTo(0);
    // The new front delta leads from the new text to the old entry 0, which moveTo has just made
    // text_.
    deltas_.prepend(TextDelta::between(text, text_));
  } else {
    moveTo(index - 1);
    insertAfterHeld(index, TextDelta::between(text_, text));
  }
  // The caller's text is shared rather than rebuilt.
  text_ = text;
  at_ = index;
}

void SnapshotList::insertChanged(qsizetype index, const TextDelta& delta) {
  // The delta is applied to entry index - 1, so there has to be one.
  if (empty_ || index < 1) throw OutOfBoundsError("undo history index");
  requireIndex(index, size() + 1);
  moveTo(index - 1);
  insertAfterHeld(index, delta);
  delta.applyTo(text_);
  at_ = index;
}

void SnapshotList::insertAfterHeld(qsizetype index, const TextDelta& delta) {
  if (index < size()) {
    // The entry that stood here now follows the new one.
    deltas_[index - 1] = delta.inverted().then(deltas_.at(index - 1));
  }
  deltas_.insert(index - 1, delta);
}

void SnapshotList::removeAt(qsizetype index) {
  requireIndex(index, size());
  // A list with one entry has no deltas, so removing that entry empties the list.
  if (deltas_.isEmpty()) return clear();
  if (index == 0) {
    // If the held text is the entry being removed, it first moves to entry 1, while the delta that
    // leads there still exists; afterwards every index shifts down by one.
    if (at_ == 0) moveTo(1);
    deltas_.removeFirst();
    --at_;
    return;
  }
  if (index == deltas_.size()) {
    if (at_ == index) moveTo(index - 1);
    deltas_.removeLast();
    return;
  }
  if (at_ == index) moveTo(index - 1);
  // The steps entry index - 1 to index, and index to index + 1, become one step that skips the
  // removed entry.
  deltas_[index - 1] = deltas_.at(index - 1).then(deltas_.at(index));
  deltas_.removeAt(index);
  if (at_ > index) --at_;
}

void SnapshotList::clear() {
  deltas_.clear();
  text_.clear();
  at_ = 0;
  empty_ = true;
}

qsizetype SnapshotList::heldCharacters() const {
  qsizetype held = text_.size();
  for (const TextDelta& delta : deltas_) held += delta.heldCharacters();
  return held;
}
