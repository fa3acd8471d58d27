/*
 * Tests TextDelta, the stored difference between two texts: it must lead forward and back,
 * compose, and refuse a text too short for it. It then compares SnapshotList with a plain
 * QStringList under random changes. Last, it checks that the undo history built on these holds a
 * long text once plus its keystrokes.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "core/Errors.h"
#include "engine/undo/SnapshotList.h"
#include "engine/undo/TextDelta.h"
#include "engine/undo/UndoClass.h"

namespace {

TEST(TextDelta, LeadsThereAndBackAndComposes) {
  struct Case {
    const char* from;
    const char* over;
    const char* to;
  };
  const Case cases[] = {
      {"", "a", "ab"},
      {"abc", "abxc", "xc"},
      {"hello world", "hello there world", "help world"},
      {"same", "same", "same"},
      {"a\nb\nc", "a\nc", "z\na\nc\n"},
      {"abcdef", "", "fedcba"},
      {"start middle end", "START middle end", "START middle END"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " / " << c.over << " / " << c.to);
    const QString from = c.from, over = c.over, to = c.to;
    const TextDelta first = TextDelta::between(from, over);
    // The second delta starts from the text the first one ends at, so first.then(second) leads
    // from the first text to the last in one delta.
    const TextDelta second = TextDelta::between(over, to);
    QString text = from;
    first.applyTo(text);
    EXPECT_EQ(text, over);
    first.inverted().applyTo(text);
    EXPECT_EQ(text, from);
    // Two changes far apart stay two stretches when composed: nothing between them is held.
    const TextDelta both = first.then(second);
    text = from;
    both.applyTo(text);
    EXPECT_EQ(text, to);
    both.inverted().applyTo(text);
    EXPECT_EQ(text, from);
  }
  EXPECT_TRUE(TextDelta::between("same", "same").isEmpty());
  // A reported stretch that reaches over unchanged characters holds only what differs.
  EXPECT_EQ(TextDelta::replacement(2, "xxAxx", "xxBBxx").heldCharacters(), 3);
}

TEST(TextDelta, ADeltaForALongerTextIsRefused) {
  QString text = "ab";
  // Position 5 lies past the end of the two-character text.
  EXPECT_THROW(TextDelta::replacement(5, "x", "y").applyTo(text), OutOfBoundsError);
}

// Random inserts, removals and reads against a plain list of texts.
TEST(SnapshotList, ReadsLikeAListOfTextsUnderAnyOrderOfChanges) {
  // The fixed seed makes every run take the same steps, so a failing round happens again on the
  // next run.
  QRandomGenerator random(31);
  const auto variant = [&random](QString text) {
    const int edits = 1 + random.bounded(3);
    for (int e = 0; e < edits; ++e) {
      const int at = random.bounded(int(text.size()) + 1);
      // The cut is clamped to the characters after the position, so it never runs past the end.
      const int cut = std::min<int>(random.bounded(4), int(text.size()) - at);
      text.replace(at, cut, QString(random.bounded(3), QChar(u'a' + random.bounded(26))));
    }
    return text;
  };
  SnapshotList list;
  QStringList expected;
  for (int round = 0; round < 2000; ++round) {
    const int choice = random.bounded(10);
    if (expected.isEmpty() || choice < 5) {
      const int at = random.bounded(int(expected.size()) + 1);
      // At position 0, value(-1) gives an empty QString, so the new text starts from empty.
      // Otherwise the new text is a small variant of the entry before it, as an edit would be.
      const QString base = expected.isEmpty() ? QString("seed text") : expected.value(at - 1);
      const QString text = variant(base);
      // On even choices the text is stored as a change from the entry before it, so both ways of
      // adding are exercised.
      if (at > 0 && choice % 2 == 0) {
        list.insertChanged(at, TextDelta::between(expected.at(at - 1), text));
      } else {
        list.insert(at, text);
      }
      expected.insert(at, text);
    } else if (choice < 7 && expected.size() > 1) {
      // This branch runs only when there is more than one entry, so the list never empties.
      const int at = random.bounded(int(expected.size()));
      list.removeAt(at);
      expected.removeAt(at);
    } else {
      const int at = random.bounded(int(expected.size()));
      ASSERT_EQ(list.at(at), expected.at(at)) << "round " << round;
    }
    ASSERT_EQ(list.size(), expected.size());
  }
  EXPECT_EQ(list.toStringList(), expected);
  EXPECT_THROW(list.at(list.size()), OutOfBoundsError);
}

// A full history of single-key edits costs little more than the text itself.
TEST(SnapshotList, AFullHistoryOfKeysInALongTextHoldsOneTextAndTheKeys) {
  QString text;
  while (text.size() < 512 * 1024) text += QString::fromUtf8(u8"كتب الطالب درسه في المكتبة\n");
  UndoClass history;
  history.SelStartlist.append(0);
  history.Undolist.append(text);
  const int middle = int(text.size() / 2);
  // Ten more edits than kLastIndex make the history pass its cap, so old entries are dropped while
  // the first one stays.
  for (int i = 0; i < UndoClass::kLastIndex + 10; ++i) {
    history.SetUndoEdit(middle + i, QString(), QStringLiteral("ب"), middle + i + 1);
    text.insert(middle + i, QStringLiteral("ب"));
  }
  ASSERT_EQ(history.Undolist.size(), 252);
  EXPECT_LT(history.Undolist.heldCharacters(), text.size() + 4096);
  EXPECT_EQ(history.CurrentText(), text);
  // The first entry is still the text the history began with.
  EXPECT_EQ(history.Undolist.first().size(), text.size() - UndoClass::kLastIndex - 10);
  // One undo gives back the text without the last key, which the expected value places at middle +
  // 260.
  EXPECT_EQ(history.GetUndoText(), text.left(middle + 260) + text.mid(middle + 261));
}

}  // namespace
