/*
 * Tests UndoClass, which keeps texts in Undolist, a caret position for each text in SelStartlist
 * and the current entry in UndoListIndex. It also sets the shared DocumentModule::UndoEnabled and
 * RedoEnabled flags as it moves. Each test starts from seeded, which resets those flags because
 * they are global and would otherwise carry over from the test before.
 */
#include <gtest/gtest.h>

#include "core/DocumentState.h"
#include "engine/undo/UndoClass.h"

namespace {

// A history as the typing area starts it: one entry, the given text at caret 0.
UndoClass seeded(const QString& base = QString()) {
  UndoClass history;
  history.SelStartlist.append(0);
  history.Undolist.append(base);
  DocumentModule::UndoEnabled = DocumentModule::RedoEnabled = false;
  return history;
}

void record(UndoClass& history, int count) {
  // Entry i has the text "i" and caret i, so a check can match a text with its caret.
  for (int i = 1; i <= count; ++i) history.SetUndoText(QString::number(i), i);
}

TEST(UndoClass, FreshHistoryHasNothingToUndoOrRedo) {
  UndoClass history = seeded();
  EXPECT_EQ(history.GetUndoText(), QString());
  EXPECT_EQ(history.UndoListIndex, 0);
  EXPECT_EQ(history.GetRedoText(), QString());
  EXPECT_EQ(history.UndoListIndex, 0);
  EXPECT_EQ(history.GetSelStart(), 0);
  EXPECT_FALSE(DocumentModule::UndoEnabled);
  EXPECT_FALSE(DocumentModule::RedoEnabled);
}

TEST(UndoClass, StepsBackAndForwardWithTheirSelectionStarts) {
  UndoClass history = seeded();
  record(history, 3);
  EXPECT_EQ(history.UndoListIndex, 3);
  EXPECT_TRUE(DocumentModule::UndoEnabled);
  EXPECT_FALSE(DocumentModule::RedoEnabled);

  EXPECT_EQ(history.GetUndoText(), "2");
  EXPECT_EQ(history.GetSelStart(), 2);
  EXPECT_EQ(history.GetUndoText(), "1");
  EXPECT_EQ(history.UndoListIndex, 1);
  EXPECT_TRUE(DocumentModule::UndoEnabled);
  EXPECT_TRUE(DocumentModule::RedoEnabled);

  EXPECT_EQ(history.GetRedoText(), "2");
  EXPECT_EQ(history.GetRedoText(), "3");
  EXPECT_FALSE(DocumentModule::RedoEnabled);
  // At the last entry Redo gives that entry again.
  EXPECT_EQ(history.GetRedoText(), "3");
  EXPECT_EQ(history.UndoListIndex, 3);
  EXPECT_FALSE(DocumentModule::RedoEnabled);
}

TEST(UndoClass, ASnapshotAfterUndoKeepsTheRedoEntriesAfterIt) {
  UndoClass history = seeded();
  record(history, 3);
  history.GetUndoText();
  history.GetUndoText();
  // Trace: with entries "", 1, 2 and 3 and the index at 1, the new text goes in at 2, and 2 and 3
  // stay after it as redo entries.
  history.SetUndoText("new", 9);
  EXPECT_EQ(history.Undolist, QStringList({"", "1", "new", "2", "3"}));
  EXPECT_EQ(history.SelStartlist, QList<int32_t>({0, 1, 9, 2, 3}));
  EXPECT_EQ(history.UndoListIndex, 2);
  EXPECT_TRUE(DocumentModule::RedoEnabled);
}

TEST(UndoClass, AFullHistoryDropsItsSecondEntryAndStaysAt252) {
  UndoClass history = seeded("base");
  record(history, 251);
  ASSERT_EQ(history.Undolist.size(), 252);
  // The 251 records plus the seed make 252 entries. The next record drops entry 1, so "2" moves up
  // and the seed stays first.
  history.SetUndoText("next", 0);
  EXPECT_EQ(history.Undolist.size(), 252);
  EXPECT_EQ(history.SelStartlist.size(), 252);
  EXPECT_EQ(history.Undolist.first(), "base");
  EXPECT_EQ(history.Undolist.at(1), "2");
  EXPECT_EQ(history.Undolist.last(), "next");
  EXPECT_EQ(history.UndoListIndex, 251);
}

TEST(UndoClass, AFullHistoryUndoneToItsFirstEntryNeverGoesBelowIt) {
  UndoClass history = seeded("base");
  record(history, 251);
  while (history.UndoListIndex > 0) history.GetUndoText();
  // Undone to index 0, the new entry goes in after the seed at index 1, not before it.
  history.SetUndoText("after", 0);
  EXPECT_EQ(history.UndoListIndex, 1);
  EXPECT_EQ(history.Undolist.size(), 252);
  EXPECT_EQ(history.Undolist.at(0), "base");
  EXPECT_EQ(history.Undolist.at(1), "after");
  EXPECT_EQ(history.GetUndoText(), "base");
  EXPECT_EQ(history.GetRedoText(), "after");
}

}  // namespace
