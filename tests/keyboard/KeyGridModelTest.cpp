#include <QTextEdit>

#include "core/Globals.h"
#include "keyboard/KeyGridModel.h"
#include "keyboard/KeyGridPainter.h"
#include "keyboard/LinkedTypingArea.h"
#include "tests/keyboard/KeyGridFixture.h"
#include "tests/support/FakeLeftShift.h"

namespace {

namespace Keys = KeyCodeSystemModule;
using KeyGrid::Mode;

// Keys of 50 x 50 from 100 x 100 pictures: key 1 spans x and y from 8 to 58, the preview box
// starts at 616.
class KeyGridModelTest : public KeyTablesTest {
 protected:
  void SetUp() override {
    useMethod(Keys::MacArabicMethod);
    open(model);
  }

  void open(KeyGridModel& grid) {
    grid.Event_Open(QSize(100, 100));
    grid.setLinkedTextArea(&area);
    grid.Update(0, 0, 0, Mode::Redraw);
  }

  // The keys highlighted in the latest drawing, numbered from 1.
  QList<int> highlighted() const {
    QList<int> keys;
    for (int i = 0; i < KeyGrid::kKeyCount; ++i)
      if (model.frame().keys[static_cast<size_t>(i)].highlighted) keys << i + 1;
    return keys;
  }

  QString label(int key) const { return model.frame().keys[static_cast<size_t>(key - 1)].label; }

  void click(int x, int y) {
    model.Update(0, x, y, Mode::MouseDown);
    model.Update(0, x, y, Mode::MouseUp);
  }

  FakeLeftShift shift;
  KeyGridModel model{Keys::Tables(), shift};
  QTextEdit edit;
  TextEditTypingArea area{&edit};
};

TEST_F(KeyGridModelTest, APointerOnAnEdgeAMarginOrThePreviewBoxHitsNoKey) {
  struct Row {
    int x, y, key;
  };
  const Row rows[] = {
      {9, 9, 1},      {57, 57, 1},   {8, 30, 0},   {30, 8, 0},    // key 1 and its edges
      {58, 30, 0},    {59, 30, 2},   {30, 58, 0},  {30, 59, 13},  // between keys
      {4, 30, 0},     {30, 4, 0},    {30, 158, 0}, {30, 200, 0},  // margins
      {607, 157, 36}, {608, 130, 0}, {616, 60, 0}, {700, 80, 0},  // Return, preview box
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
    EXPECT_EQ(model.keyAt(row.x, row.y), row.key);
    ASSERT_TRUE(model.Update(0, row.x, row.y, Mode::MouseMoved));
    EXPECT_EQ(highlighted(), row.key ? QList<int>{row.key} : QList<int>{});
    // A press off every key types nothing and draws every key up.
    if (row.key == 0) {
      click(row.x, row.y);
      EXPECT_EQ(edit.toPlainText(), QString());
      for (const KeyGrid::KeyFace& face : model.frame().keys) EXPECT_FALSE(face.pressed);
    }
  }
}

TEST_F(KeyGridModelTest, TheLabelsFollowTheInputMethodAndTheLeftShiftKey) {
  struct Row {
    int32_t method;
    bool shift;
    int key;
    QString label;
  };
  const Row rows[] = {
      {Keys::MacArabicMethod, false, 1, cp(0x0636)},   // q
      {Keys::MacArabicMethod, false, 22, cp(0x0643)},  // ;
      {Keys::MacArabicMethod, false, 25, cp(0x0640)},  // `
      {Keys::MacArabicMethod, true, 1, cp(0x064E)},    // Q
      {Keys::MacArabicMethod, true, 17, "#"},          // G types nothing
      {Keys::PcArabicMethod, false, 12, cp(0x062F)},   // ]
      {Keys::PcArabicMethod, false, 25, cp(0x0630)},   // `
      {Keys::PcArabicMethod, true, 5, cp(0xFEF9)},     // T
      {Keys::PcArabicMethod, true, 19, cp(0x0640)},    // J
      {Keys::PcArabicMethod, true, 36, cp(0x23CE)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.method << " " << row.shift << " key " << row.key);
    useMethod(row.method);
    shift.down = row.shift;
    // A layout change relabels at once; Shift shows at the next tick at the latest.
    model.Update(0, 0, 0, Mode::Redraw);
    EXPECT_EQ(label(row.key), row.label);
    shift.down = !row.shift;
    ASSERT_TRUE(model.Update(0, 0, 0, Mode::TimerTick));
    if (row.key != KeyGrid::kReturnKey) {
      EXPECT_NE(label(row.key), row.label);
    }
  }
}

TEST_F(KeyGridModelTest, AKeyWithoutACodePointShowsAndTypesAHash) {
  Keys::EngineTables tables = Keys::Tables();
  tables.OutputKeyDict.remove(Keys::lookup(tables.InputKeyDict, 's'));
  tables.KeyboardKeyNameDict.remove('#');
  KeyGridModel grid(tables, shift);
  open(grid);
  grid.Update(0, 80, 80, Mode::MouseDown);
  EXPECT_EQ(grid.frame().keys[13].label, "#");
  EXPECT_EQ(edit.toPlainText(), "#");
  EXPECT_EQ(grid.KeyNameInfo, "not found");
}

TEST_F(KeyGridModelTest, ClickingAKeyTypesItsCharacterAndReturnTypesTheLineEnd) {
  click(80, 80);  // key 14, s
  EXPECT_EQ(edit.toPlainText(), cp(0x0633));
  EXPECT_EQ(model.PressedKeyString, cp(0x0633));
  EXPECT_EQ(model.frame().previewText, cp(0x0633));
  EXPECT_FALSE(model.KeyNameInfo.isEmpty());
  EXPECT_NE(model.KeyNameInfo, "not found");

  click(600, 150);  // key 36
  EXPECT_EQ(edit.toPlainText(), cp(0x0633) + Globals::Enter);
  EXPECT_EQ(model.KeyNameInfo, "Enter");
  EXPECT_EQ(label(36), cp(0x23CE));
  // Its label sits 5 pixels below the others' baseline (25 + 18 / 3).
  const KeyGrid::Frame& frame = model.frame();
  EXPECT_EQ(KeyGridPainter::labelOrigin(frame.keys[0], frame).y(), 31);
  EXPECT_EQ(KeyGridPainter::labelOrigin(frame.keys[35], frame).y(), 36);

  // Pressed, the key sits 2 pixels lower with the pressed cap; released, only the lower place.
  model.Update(0, 80, 80, Mode::MouseDown);
  EXPECT_TRUE(model.frame().keys[13].pressed);
  EXPECT_EQ(model.frame().keys[13].rect, QRect(58, 60, 50, 50));
  model.Update(0, 80, 80, Mode::MouseUp);
  EXPECT_FALSE(model.frame().keys[13].pressed);
  EXPECT_EQ(model.frame().keys[14].rect, QRect(108, 58, 50, 50));
}

TEST_F(KeyGridModelTest, TheSpecialKeysEditTheLinkedAreaWithoutDrawing) {
  struct Row {
    QString text;
    int start, end;
    int32_t key;
    QString expected;
  };
  const Row rows[] = {
      {"abc", 3, 3, 13, "abc\n"}, {"abc", 1, 1, 10, "a\nbc"},   // Return and line feed
      {"abcd", 2, 2, 8, "acd"},   {"abcd", 1, 3, 8, "bcd"},     // backspace, with a selection
      {"abcd", 0, 0, 8, "abcd"},  {"abcd", 0, 2, 8, "abcd"},    // nothing before the start
      {"abcd", 1, 3, 127, "acd"}, {"abcd", 4, 4, 127, "abcd"},  // forward delete
      {"ab", 1, 1, 32, "a b"},    {"ab", 0, 2, 32, " "},        // space
      {"ab", 1, 1, 9, "a\tb"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.text.toStdString() << " key " << row.key);
    edit.setPlainText(row.text);
    area.select(row.start, row.end - row.start);
    EXPECT_FALSE(model.Update(row.key, 0, 0, Mode::KeyDown));
    model.Update(0, 0, 0, Mode::KeyUp);
    EXPECT_EQ(edit.toPlainText(), row.expected);
  }
}

TEST_F(KeyGridModelTest, WithoutALinkedAreaTheKeysEditNothing) {
  QTextEdit* gone = new QTextEdit;
  TextEditTypingArea goneArea(gone);
  delete gone;
  KeyGridModel unlinked(Keys::Tables(), shift);
  unlinked.Event_Open(QSize(100, 100));
  for (LinkedTypingArea* link :
       {static_cast<LinkedTypingArea*>(nullptr), static_cast<LinkedTypingArea*>(&goneArea)}) {
    unlinked.setLinkedTextArea(link);
    EXPECT_FALSE(unlinked.Update(8, 0, 0, Mode::KeyDown));
    EXPECT_FALSE(unlinked.Update(13, 0, 0, Mode::KeyDown));
    unlinked.Update(0, 80, 80, Mode::MouseDown);
    EXPECT_EQ(unlinked.PressedKeyString, cp(0x0633));
    unlinked.Update(0, 80, 80, Mode::MouseUp);
  }
}

TEST_F(KeyGridModelTest, AHeldButtonOrKeyIsTypedOnceWhileTheTimerTicks) {
  model.Update(0, 80, 80, Mode::MouseDown);
  for (int tick = 0; tick < 3; ++tick) EXPECT_FALSE(model.Update(0, 0, 0, Mode::TimerTick));
  EXPECT_EQ(edit.toPlainText(), cp(0x0633));
  model.Update(0, 80, 80, Mode::MouseUp);
  EXPECT_TRUE(model.Update(0, 0, 0, Mode::TimerTick));
  EXPECT_EQ(highlighted(), QList<int>{14});  // the last pointer position
  EXPECT_EQ(edit.toPlainText(), cp(0x0633));

  // A typed s presses its key and types its character once.
  edit.clear();
  EXPECT_TRUE(model.Update('s', 0, 0, Mode::KeyDown));
  EXPECT_EQ(highlighted(), QList<int>{14});
  EXPECT_TRUE(model.frame().keys[13].pressed);
  EXPECT_FALSE(model.Update(0, 0, 0, Mode::TimerTick));
  EXPECT_TRUE(model.Update(0, 0, 0, Mode::KeyUp));
  EXPECT_EQ(highlighted(), QList<int>{});  // a key event leaves no pointer position
  EXPECT_TRUE(model.Update(0, 0, 0, Mode::TimerTick));
  EXPECT_EQ(highlighted(), QList<int>{});
  EXPECT_EQ(edit.toPlainText(), cp(0x0633));

  // With the left Shift key down the shifted table tells the key.
  shift.down = true;
  model.Update('S', 0, 0, Mode::KeyDown);
  EXPECT_EQ(highlighted(), QList<int>{14});
  model.Update(0, 0, 0, Mode::KeyUp);
  EXPECT_EQ(edit.toPlainText(), cp(0x0633) + cp(0x00AB));
}

TEST_F(KeyGridModelTest, ATypedKeyOutsideTheTableHighlightsNothingAndTheLastPositionCounts) {
  model.Update(0x00E9, 0, 0, Mode::KeyDown);  // é has no key
  EXPECT_EQ(highlighted(), QList<int>{});
  EXPECT_EQ(edit.toPlainText(), QString());

  // The last key of the on-screen list is reached by its typed code too.
  Keys::EngineTables tables = Keys::Tables();
  ASSERT_EQ(tables.KeyboardKeyList.size(), KeyGrid::kKeyCount);
  tables.KeyboardKeyList.last() = 0x41 + 35;
  KeyGridModel grid(tables, shift);
  open(grid);
  grid.Update(0x41 + 35, 0, 0, Mode::KeyDown);
  EXPECT_TRUE(grid.frame().keys[35].highlighted);
  EXPECT_EQ(edit.toPlainText(), Globals::Enter);
}

TEST_F(KeyGridModelTest, TheDrawingSizesTheWindowAndThePreviewBox) {
  EXPECT_EQ(model.frame().ground, QSize(13 * 50 + 150, 200));
  EXPECT_EQ(model.frame().previewBox, QRect(616, 8, 150, 150));
  EXPECT_EQ(model.WinWidth, 774);
  EXPECT_EQ(model.WinHeight, 166);
  EXPECT_EQ(model.InfoX, 616);
  EXPECT_EQ(model.InfoWidth, 150);
  // The box lies inside the keyboard picture.
  EXPECT_TRUE(QRect(QPoint(0, 0), model.frame().ground).contains(model.frame().previewBox));
}

}  // namespace
