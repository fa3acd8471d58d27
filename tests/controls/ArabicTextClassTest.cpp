#include <gtest/gtest.h>

#include <QTest>
#include <QTextDocument>
#include <QTextOption>
#include <functional>

#include "controls/ArabicTextClass.h"
#include "controls/TypingCapacity.h"
#include "core/DocumentState.h"
#include "core/Errors.h"
#include "core/Globals.h"
#include "engine/export/EngineSetup.h"
#include "engine/tables/EngineTables.h"
#include "engine/tables/KeyCodeSystemModule.h"
#include "engine/tables/ScrambleModule.h"
#include "engine/typing/KeyboardMapping.h"
#include "storage/preferences/EnginePreferences.h"
#include "storage/settings/JobGlobals.h"
#include "tests/support/FakeKeyboard.h"
#include "tests/support/RecordingMessageService.h"
#include "tests/support/RepeatedText.h"

namespace {

namespace Keys = KeyCodeSystemModule;

QString cp(char32_t c) { return QString::fromUcs4(&c, 1); }

// Records what the area tells its holder; KeyDown does what the main window's handler does.
class RecordingHolder final : public ArabicTextHolder {
 public:
  void InitialKeyValue(ArabicTextClass&, const QString& text) override { initial << text; }
  bool KeyDown(ArabicTextClass& area, const QString& text) override {
    keyDowns << text;
    return TypingAreaKeyDown(area, text);
  }
  void TextChange(ArabicTextClass&) override { ++changes; }
  QStringList initial;
  QStringList keyDowns;
  int changes = 0;
};

class TypingAreaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ScrambleModule::SetKeyPiecesFromBuild();
    JobGlobals::Preferences = makeSettingsDict();
    Keys::SetupArabicCodeDicts(EnginePreferences::allLigatures());
  }

  void SetUp() override {
    DocumentModule::ResetDocumentState();
    DocumentModule::ArabicInputEnabled = true;
    DocumentModule::NumberFormatValue = 1;
    DocumentModule::TextAlignmentValue = 1;
    useMethod(Keys::MacArabicMethod);
    area.setHolder(&holder);
    area.setBeep([this] { ++beeps; });
  }

  void TearDown() override {
    DocumentModule::ResetDocumentState();
    Keys::SetupArabicCodeDicts(EnginePreferences::allLigatures());
  }

  void useMethod(int32_t method) {
    JobGlobals::Preferences = makeSettingsDict();
    JobGlobals::Preferences->set("InputMethodPopupMenu", SettingValue(method));
    Keys::SetKeyboardPreferences(EnginePreferences::inputMethod());
  }

  void type(const QString& keys) {
    for (QChar key : keys) QTest::keyClick(&area, key.toLatin1());
  }

  void select(int start, int end) {
    QTextCursor cursor = area.textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    area.setTextCursor(cursor);
  }

  ScopedFakeKeyboard keyboard;  // U.S., Caps Lock off
  ScopedLayoutWarning warning;
  ScopedRecordingMessages messages;
  RecordingHolder holder;
  ArabicTextClass area;
  int beeps = 0;
};

TEST_F(TypingAreaTest, KeysGiveTheCharactersOfTheChosenLayout) {
  struct Row {
    int32_t method;
    bool arabicInput;
    char key;
    bool shift;
    QString expected;
  };
  const Row rows[] = {
      // Mac Arabic, as the published chart gives it.
      {0, true, 'q', false, cp(0x0636)},
      {0, true, 'h', false, cp(0x0627)},
      {0, true, 'b', false, cp(0x0632)},
      {0, true, 'v', false, cp(0x062F)},
      {0, true, 'Q', true, cp(0x064E)},
      {0, true, 'H', true, cp(0x0622)},
      {0, true, 'B', true, cp(0x0623)},
      {0, true, '?', true, cp(0x061F)},
      // PC Arabic.
      {1, true, 'q', false, cp(0x0636)},
      {1, true, 'b', false, cp(0xFEFB)},
      {1, true, 'x', false, cp(0x0621)},
      {1, true, 'm', false, cp(0x0629)},
      {1, true, 'H', true, cp(0x0623)},
      {1, true, 'B', true, cp(0xFEF5)},
      {1, true, 'N', true, cp(0x0622)},
      {1, true, 'T', true, cp(0xFEF9)},
      // The system keyboard, and Arabic input off: the key as typed.
      {2, true, 'q', false, "q"},
      {2, true, 'Q', true, "Q"},
      {0, false, 'q', false, "q"},
      {0, false, 'Q', true, "Q"},
      {1, false, 'b', false, "b"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(QString("method %1, Arabic %2, key %3")
                     .arg(row.method)
                     .arg(row.arabicInput)
                     .arg(row.key)
                     .toStdString());
    useMethod(row.method);
    DocumentModule::ArabicInputEnabled = row.arabicInput;
    area.SetText("");
    QTest::keyClick(&area, row.key, row.shift ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(area.Text(), row.expected);
  }
  EXPECT_EQ(warning->shown, 0);
}

TEST_F(TypingAreaTest, AMappedKeyGoesToTheCaretOrAfterTheWholeTextWhenTextIsSelected) {
  area.SetText("ab");
  area.SetSelStart(1);
  type("h");
  EXPECT_EQ(area.Text(), "a" + cp(0x0627) + "b");
  EXPECT_EQ(area.SelStart(), 2);

  area.SetText("abcd");
  select(1, 3);
  type("h");
  EXPECT_EQ(area.Text(), "abcd" + cp(0x0627));
  EXPECT_EQ(area.textCursor().selectedText(), "bc");
}

TEST_F(TypingAreaTest, TypedDigitsFollowTheNumberFormatWithEitherLayout) {
  const QString latin = QStringLiteral("0123456789");
  QString arabicIndic;
  for (char32_t d = 0x0660; d <= 0x0669; ++d) arabicIndic += cp(d);
  for (const int32_t method : {Keys::MacArabicMethod, Keys::PcArabicMethod}) {
    for (const int32_t format : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "method " << method << ", format " << format);
      useMethod(method);
      DocumentModule::NumberFormatValue = format;
      area.SetText("");
      type(latin);
      EXPECT_EQ(area.Text(), format == 1 ? arabicIndic : latin);
      // The keypad's digits are the same typed digits.
      area.SetText("");
      QTest::keyClick(&area, Qt::Key_7, Qt::KeypadModifier);
      EXPECT_EQ(area.Text(), format == 1 ? cp(0x0667) : "7");
      // Shift on the digit row still gives the layout's own characters.
      area.SetText("");
      QTest::keyClick(&area, '%', Qt::ShiftModifier);
      EXPECT_EQ(area.Text(), method == Keys::MacArabicMethod ? cp(0x066A) : "%");
    }
  }
  EXPECT_TRUE(holder.keyDowns.isEmpty());
}

TEST_F(TypingAreaTest, ATableEntryOfZeroIsNoMapping) {
  // The key passes to the text area as typed, never as U+0000.
  Keys::OutputKeyDict.insert(Keys::lookup(Keys::InputKeyDict, 'g'), 0);
  type("g");
  EXPECT_EQ(area.Text(), "g");
}

TEST_F(TypingAreaTest, KeysWithoutAMappingPassWithoutTellingTheHolder) {
  area.SetText("ab");
  area.SetSelStart(2);
  QTest::keyClick(&area, Qt::Key_Backspace);
  EXPECT_EQ(area.Text(), "a");
  QTest::keyClick(&area, Qt::Key_Home);
  EXPECT_EQ(area.SelStart(), 0);
  QTest::keyClick(&area, Qt::Key_Right);  // arrows have no text to look up
  EXPECT_EQ(area.Text(), "a");
  EXPECT_TRUE(holder.keyDowns.isEmpty());
  EXPECT_EQ(holder.initial.size(), 3);
}

TEST_F(TypingAreaTest, ReturnAlignsTellsTheHolderAndBreaksTheLine) {
  DocumentModule::TextAlignmentValue = 0;
  type("h");
  QTest::keyClick(&area, Qt::Key_Return);
  EXPECT_EQ(holder.keyDowns, QStringList{Globals::Enter});
  EXPECT_EQ(area.Text(), cp(0x0627) + Globals::Enter);
  EXPECT_EQ(area.document()->defaultTextOption().alignment(), Qt::AlignLeft | Qt::AlignAbsolute);

  // An area without a holder (the import area) breaks the line too.
  ArabicTextClass bare;
  QTest::keyClick(&bare, Qt::Key_Return);
  EXPECT_EQ(bare.Text(), Globals::Enter);
}

TEST_F(TypingAreaTest, ShiftReturnBreaksTheLineWithTheProgramsOwnLineEnd) {
  struct Row {
    int32_t method;
    bool arabicInput;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Row rows[] = {
      {Keys::MacArabicMethod, true, Qt::Key_Return, Qt::ShiftModifier},
      {Keys::PcArabicMethod, true, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier},
      {Keys::MacArabicMethod, false, Qt::Key_Return, Qt::ShiftModifier},
      {Keys::SystemKeyboardMethod, true, Qt::Key_Return, Qt::ShiftModifier},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "method " << row.method << ", Arabic " << row.arabicInput
                                    << ", key " << row.key);
    useMethod(row.method);
    DocumentModule::ArabicInputEnabled = row.arabicInput;
    area.SetText("ab");
    area.SetSelStart(1);
    QTest::keyClick(&area, row.key, row.modifiers);
    EXPECT_EQ(area.Text(), "a" + Globals::Enter + "b");
    EXPECT_EQ(area.document()->blockCount(), 2);
    EXPECT_EQ(area.SelStart(), 2);
  }
  ArabicTextClass bare;
  QTest::keyClick(&bare, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(bare.Text(), Globals::Enter);
}

TEST_F(TypingAreaTest, CapsLockWarnsAndDiscardsTheKeyWhileCtrlPasses) {
  keyboard->capsLock = true;
  area.SetText("ab");
  type("h");
  QTest::keyClick(&area, Qt::Key_Return);
  EXPECT_EQ(area.Text(), "ab");
  ASSERT_EQ(messages->recorded.size(), 2);
  EXPECT_EQ(messages->recorded[0].message, "Capslock Key is down!");
  EXPECT_EQ(messages->recorded[0].explanation, "Please disable the Capslock Key");

  QTest::keyClick(&area, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(area.SelLength(), 2);
  // Neither Caps Lock itself nor a modifier alone is a typed key.
  QTest::keyClick(&area, Qt::Key_CapsLock);
  QTest::keyClick(&area, Qt::Key_Shift);
  EXPECT_EQ(messages->recorded.size(), 2);
  EXPECT_TRUE(holder.keyDowns.isEmpty());
}

TEST_F(TypingAreaTest, ALayoutThatBecomesUsDuringTheRereadsPassesWithoutAWarning) {
  keyboard->layouts = {"ara", "ara", "ara", "U.S."};
  type("h");
  EXPECT_EQ(area.Text(), cp(0x0627));
  EXPECT_EQ(warning->shown, 0);
}

TEST_F(TypingAreaTest, ALayoutThatNeverBecomesUsWarnsOnEveryKeyAndInsertsNothing) {
  keyboard->layouts = {"ara"};
  type("hjk");
  EXPECT_EQ(area.Text(), "");
  EXPECT_EQ(warning->shown, 3);
  EXPECT_EQ(keyboard->reads, 33);
}

TEST_F(TypingAreaTest, KeysThatPassThroughKeepTheSelectedText) {
  Keys::KeyboardLayoutisOK = false;
  DocumentModule::ArabicInputEnabled = false;
  area.SetText("abcd");
  select(1, 3);
  QTest::keyClick(&area, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(&area, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(area.Text(), "abcd");
  EXPECT_EQ(area.textCursor().selectedText(), "bcd");
  EXPECT_EQ(holder.keyDowns.size(), 2);
}

TEST_F(TypingAreaTest, UndoAndRedoWalkTheTypedAndPastedText) {
  type("hj");
  area.insertPlainText(" pasted");
  const QString typed = cp(0x0627) + cp(0x062A);
  ASSERT_EQ(area.Text(), typed + " pasted");
  EXPECT_TRUE(DocumentModule::UndoEnabled);

  area.Undo();
  EXPECT_EQ(area.Text(), typed);
  EXPECT_EQ(area.SelStart(), 2);
  EXPECT_TRUE(DocumentModule::RedoEnabled);
  area.Undo();
  area.Undo();
  EXPECT_EQ(area.Text(), "");
  EXPECT_FALSE(DocumentModule::UndoEnabled);
  area.Undo();  // nothing left to undo
  EXPECT_EQ(beeps, 1);

  area.Redo();
  area.Redo();
  area.Redo();
  EXPECT_EQ(area.Text(), typed + " pasted");
  EXPECT_FALSE(DocumentModule::RedoEnabled);
  area.Redo();  // at the last entry: the same text again
  EXPECT_EQ(area.Text(), typed + " pasted");
  // Undo and redo change the text without recording it.
  EXPECT_EQ(area.history().Undolist.size(), 4);

  // The undo keys reach the area's own history.
  QTest::keyClick(&area, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(area.Text(), typed);
}

TEST_F(TypingAreaTest, UndoAfterAResetReturnsToTheOpenedText) {
  for (const QString& opened : {QString("ab"), QString("a longer text")}) {
    SCOPED_TRACE(opened.toStdString());
    area.SetText(opened);
    area.ResetUndoEngine();
    EXPECT_FALSE(DocumentModule::UndoEnabled);
    beeps = 0;
    area.Undo();
    EXPECT_EQ(area.Text(), opened);
    EXPECT_EQ(beeps, 1);

    type("h");
    area.Undo();
    EXPECT_EQ(area.Text(), opened);
  }
}

TEST_F(TypingAreaTest, AFullHistoryKeepsItsFirstEntryAndTheLast251) {
  DocumentModule::ArabicInputEnabled = false;
  for (int i = 0; i < 300; ++i) QTest::keyClick(&area, 'x');
  ASSERT_EQ(area.history().Undolist.size(), 252);
  for (int i = 0; i < 250; ++i) area.Undo();
  EXPECT_EQ(area.Text(), QString(50, 'x'));
  area.Undo();
  EXPECT_EQ(area.Text(), "");
  EXPECT_EQ(beeps, 0);
}

// The history keeps what changed between snapshots, read from the document's reports: after
// every kind of edit each snapshot is still exactly the text it was taken from.
TEST_F(TypingAreaTest, EveryKindOfEditLeavesSnapshotsThatAreTheTextExactly) {
  DocumentModule::ArabicInputEnabled = false;
  QStringList texts{area.Text()};
  const int changesBefore = holder.changes;
  const auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    if (area.Text() != texts.last()) texts << area.Text();
    ASSERT_EQ(area.history().Undolist.toStringList(), texts);
    EXPECT_EQ(area.history().CurrentText(), area.Text());
    EXPECT_EQ(holder.changes, changesBefore + texts.size() - 1);  // one report per change
  };
  for (const char* key : {"a", "b", "c"}) {
    type(key);
    check("a key");
  }
  // Line ends, a no-break space and a line separator, pasted in the middle.
  area.SetSelStart(1);
  area.insertPlainText(QStringLiteral("x\ny") + QChar(0x00A0) + QChar(0x2028) + "z\n");
  check("pasted lines");
  select(2, 7);
  QTest::keyClick(&area, Qt::Key_Delete);
  check("a selection over a line end removed");
  area.SetSelStart(2);
  QTest::keyClick(&area, Qt::Key_Backspace);
  check("two paragraphs joined");
  QTest::keyClick(&area, Qt::Key_Return);
  check("a paragraph broken");
  area.SetText(QStringLiteral("first\nsecond"));
  check("the whole text replaced");
  area.ReplaceAll(QStringLiteral("first\nthird"));
  check("replaced through the selection");

  // Undo walks back through the same texts; a snapshot after it keeps the redo entries.
  area.Undo();
  area.Undo();
  EXPECT_EQ(area.Text(), texts.at(texts.size() - 3));
  EXPECT_EQ(area.history().CurrentText(), area.Text());
  area.SetSelStart(0);
  type("q");
  texts.insert(texts.size() - 2, area.Text());
  EXPECT_EQ(area.history().Undolist.toStringList(), texts);
  area.Redo();
  EXPECT_EQ(area.Text(), texts.at(texts.size() - 2));
}

// What the layout cannot hold never reaches it: a paste, an append, a typed key and a larger font
// are each refused with a message, and nothing changes. An undo step is never refused.
class TypingAreaCapacityTest : public TypingAreaTest {
 protected:
  void SetUp() override {
    TypingAreaTest::SetUp();
    DocumentModule::ArabicInputEnabled = false;
    area.resize(910, 419);
    setPoints(32);
  }
  void setPoints(int points) {
    QFont font = area.font();
    font.setFamily(QStringLiteral("KacstBook"));
    font.setPointSize(points);
    ASSERT_TRUE(area.SetTypingFont(font));
  }
  // Lines the area can just lay out at the size it shows.
  qsizetype linesThatFit() const {
    return qsizetype(TypingCapacity::kHeightBudget /
                     TypingCapacity::lineHeight(area.document()->defaultFont()));
  }
  void expectRefused(const char* what) {
    ASSERT_EQ(messages->recorded.size(), 1) << what;
    EXPECT_EQ(messages->recorded[0].message, TypingCapacity::refusalHeadline()) << what;
    messages->recorded.clear();
  }
};

TEST_F(TypingAreaCapacityTest, ATextAtTheLimitGoesInAndOneCharacterMoreIsRefused) {
  const QString prose =
      repeated(QString::fromUtf8(u8"كتب الطالب درسه في المكتبة ثم عاد إلى البيت مساء اليوم\n"),
               TypingCapacity::kCharacterLimit - 1);
  ASSERT_TRUE(area.PutInText(prose));
  EXPECT_TRUE(messages->recorded.isEmpty());
  const qsizetype entries = area.history().Undolist.size();

  ASSERT_TRUE(area.AppendText(QStringLiteral("x")));
  EXPECT_EQ(area.Text().size(), TypingCapacity::kCharacterLimit);
  EXPECT_FALSE(area.AppendText(QStringLiteral("y")));
  expectRefused("append");
  area.SetSelStart(10);
  EXPECT_FALSE(area.PutInText(QStringLiteral("z")));
  expectRefused("paste");
  EXPECT_EQ(area.Text().size(), TypingCapacity::kCharacterLimit);
  EXPECT_EQ(area.history().Undolist.size(), entries + 1);
  // A paste that replaces a selection by as much stays within the limit.
  select(0, 1);
  EXPECT_TRUE(area.PutInText(QStringLiteral("q")));
}

TEST_F(TypingAreaCapacityTest, LinesBeyondWhatTheLayoutHoldsAreRefusedHoweverTheyArrive) {
  setPoints(100);
  const qsizetype lines = linesThatFit();
  // Fits at 60 pt, too tall at 100 pt.
  const QString tall(lines * 3 / 2, '\n');
  const auto larger = [this] {
    QFont font = area.document()->defaultFont();
    font.setPointSize(100);
    return font;
  };
  // Each row starts from an empty area at its size, with no history, so that one failure does
  // not hide the others.
  struct Case {
    const char* name;
    int points;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"a paste of too many lines", 100,
       [&] {
         EXPECT_FALSE(area.PutInText(QString(lines + 100, '\n')));
         expectRefused("paste");
         EXPECT_TRUE(area.IsEmpty());
       }},
      {"a typed Return past the last line that fits", 100,
       [&] {
         ASSERT_TRUE(area.PutInText(QString(lines - 2, '\n')));
         QTest::keyClick(&area, Qt::Key_Return);
         EXPECT_TRUE(messages->recorded.isEmpty());
         QTest::keyClick(&area, Qt::Key_Return);
         expectRefused("Return");
         EXPECT_EQ(area.Text().size(), lines - 1);
       }},
      {"a key that takes text out of a full area", 100,
       [&] {
         ASSERT_TRUE(area.PutInText(QString(lines - 2, '\n')));
         QTest::keyClick(&area, Qt::Key_Return);
         ASSERT_EQ(area.Text().size(), lines - 1);
         QTest::keyClick(&area, Qt::Key_Backspace);
         EXPECT_TRUE(messages->recorded.isEmpty());
         EXPECT_EQ(area.Text().size(), lines - 2);
       }},
      {"a larger font for a text it makes too tall", 60,
       [&] {
         area.SetText(tall);
         EXPECT_FALSE(area.SetTypingFont(larger()));
         expectRefused("font");
         EXPECT_EQ(area.document()->defaultFont().pointSize(), 60);
         EXPECT_EQ(area.font().pointSize(), 60);
       }},
      {"a larger font while Undo can bring back such a text", 60,
       [&] {
         area.SetText(tall);
         area.SetText(QString());
         EXPECT_FALSE(area.SetTypingFont(larger()));
         ASSERT_EQ(messages->recorded.size(), 1);
         EXPECT_TRUE(messages->recorded[0].explanation.contains(QStringLiteral(
             "An earlier state of the text, which Undo can bring back, is that large.")))
             << qPrintable(messages->recorded[0].explanation);
         expectRefused("font, with the tall text in the history");
         EXPECT_EQ(area.document()->defaultFont().pointSize(), 60);
       }},
      {"undo and redo steps, which are never refused", 60,
       [&] {
         area.SetText(tall);
         area.SetText(QString());
         EXPECT_FALSE(area.SetTypingFont(larger()));
         messages->recorded.clear();
         area.Undo();
         EXPECT_TRUE(messages->recorded.isEmpty());
         EXPECT_EQ(area.Text(), tall);
         area.Redo();
         EXPECT_TRUE(area.IsEmpty());
         EXPECT_TRUE(messages->recorded.isEmpty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    area.SetText(QString());
    area.ResetUndoEngine();
    setPoints(c.points);
    messages->recorded.clear();
    c.run();
  }
}

// Lines by the hundred thousand cost the layout a paragraph each: what would hold the window
// over a second is refused before it goes in, however it arrives, and Undo still brings back
// such a text that was there before.
TEST_F(TypingAreaCapacityTest, ManyShortLinesAreRefusedInAdvanceAndUndoStillBringsThemBack) {
  const QString lines = repeated(QStringLiteral("ب\n"), 2 * 100000);
  EXPECT_FALSE(area.PutInText(lines + lines));
  expectRefused("paste");
  EXPECT_TRUE(area.IsEmpty());
  ASSERT_TRUE(area.PutInText(lines));
  EXPECT_TRUE(messages->recorded.isEmpty());
  EXPECT_FALSE(area.AppendText(lines));
  expectRefused("append");
  EXPECT_EQ(area.Text(), lines);

  // A text already there (put in past the check) comes back with Undo once deleted.
  area.SetText(lines + lines);
  area.ResetUndoEngine();
  select(0, int(area.Text().size()));
  QTest::keyClick(&area, Qt::Key_Backspace);
  ASSERT_TRUE(area.IsEmpty());
  area.Undo();
  EXPECT_TRUE(messages->recorded.isEmpty());
  EXPECT_EQ(area.Text(), lines + lines);
}

// Qt's layout used to put the page bottom of a text without pages at 8,388,607 px and run for
// ever below it; the area keeps pages, so a taller text is laid out, resized and shown larger.
TEST_F(TypingAreaCapacityTest, ATextTallerThanTheOldPageBottomIsLaidOutAndResized) {
  setPoints(100);
  area.show();
  const QString tall(qsizetype(9e6 / TypingCapacity::lineHeight(area.document()->defaultFont())),
                     '\n');
  ASSERT_TRUE(area.PutInText(tall));
  area.moveCursor(QTextCursor::End);
  EXPECT_GT(area.document()->size().height(), 9e6);
  area.resize(700, 419);
  QFont smaller = area.document()->defaultFont();
  smaller.setPointSize(90);
  ASSERT_TRUE(area.SetTypingFont(smaller));
  EXPECT_GT(area.document()->size().height(), 8e6);
  EXPECT_EQ(area.document()->pageSize().height(), TypingCapacity::kPageHeight);
}

TEST_F(TypingAreaCapacityTest, TheTextIsNeverLaidOutNarrowerThanItFits) {
  // Fits at full width; a letter or two to a line it would pass the layout's ceiling.
  setPoints(100);
  QString prose;
  while (prose.size() < 300000)
    prose += QString::fromUtf8(u8"كتب الطالب درسه في المكتبة ثم عاد إلى البيت مساء اليوم\n");
  area.show();
  ASSERT_TRUE(area.PutInText(prose));
  const double full = area.layoutWidth();
  area.resize(60, 419);
  EXPECT_EQ(area.lineWrapMode(), QTextEdit::FixedPixelWidth);
  EXPECT_EQ(area.layoutWidth(), full);
  area.resize(910, 419);
  EXPECT_EQ(area.lineWrapMode(), QTextEdit::WidgetWidth);
  // A short text follows the area however narrow.
  area.SetText(QStringLiteral("قصير"));
  area.resize(60, 419);
  EXPECT_EQ(area.lineWrapMode(), QTextEdit::WidgetWidth);
  EXPECT_TRUE(messages->recorded.isEmpty());
}

TEST_F(TypingAreaTest, AlignmentChangesNeitherMarkTheTextChangedNorTakeASnapshot) {
  area.SetText("abc");
  const int changes = holder.changes;
  const qsizetype entries = area.history().Undolist.size();
  for (int32_t code : {0, 2, 1}) {
    DocumentModule::TextAlignmentValue = code;
    area.SetAlignment();
  }
  EXPECT_EQ(holder.changes, changes);
  EXPECT_EQ(area.history().Undolist.size(), entries);
}

TEST_F(TypingAreaTest, AFailureWhileHandlingAKeyIsReportedAndTheKeyDropped) {
  struct ThrowingHolder final : ArabicTextHolder {
    bool KeyDown(ArabicTextClass&, const QString&) override { throw OutOfBoundsError(); }
  } throwing;
  area.setHolder(&throwing);
  DocumentModule::ArabicInputEnabled = false;
  type("x");
  EXPECT_EQ(area.Text(), "");
  EXPECT_TRUE(Globals::LastExceptionReport().startsWith("Critical Error"));
}

TEST_F(TypingAreaTest, TheAreaShowsRightToLeftAndLeavesTheKeysToTheMapping) {
  EXPECT_EQ(area.document()->defaultTextOption().textDirection(), Qt::RightToLeft);
  EXPECT_FALSE(area.isUndoRedoEnabled());
  type("h");
  EXPECT_FALSE(area.testAttribute(Qt::WA_InputMethodEnabled));
  useMethod(Keys::SystemKeyboardMethod);
  type("h");
  EXPECT_TRUE(area.testAttribute(Qt::WA_InputMethodEnabled));
}

}  // namespace
