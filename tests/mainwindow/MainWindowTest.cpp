/*
 * Drives a whole main window through its public actions and checks what it shows and stores. This
 * covers the layout at opening and after resizing, the wrap mark's drag and bounds, and how a
 * display refresh treats text, history and selection. It also covers the preferences it applies,
 * the input pair, the Export button, and the limits on paste and import. Each test gets a fresh
 * window over a fresh settings fixture, with messages recorded so refusals and questions can be
 * read back and answered. Tests that switch to Windows mode rebuild the window after setting the
 * mode flags, then restore the Mac flags.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include "controls/CanvasButtonClass.h"
#include "controls/CanvasIconClass.h"
#include "controls/PreferencesExportMenuClass.h"
#include "controls/TypingCapacity.h"
#include "engine/tables/KeyCodeSystemModule.h"
#include "engine/tables/ScrambleModule.h"
#include "mainwindow/BackdropCanvas.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowHooks.h"
#include "mainwindow/MainWindowRules.h"
#include "mainwindow/TypingFont.h"
#include "mainwindow/WrapCanvasClass.h"
#include "storage/documents/DocumentModule.h"
#include "tests/mainwindow/WindowFixture.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/KindsOfText.h"
#include "tests/support/RecordingMessageService.h"
#include "tests/support/RepeatedText.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedDocumentTextReader.h"

namespace {

// Counts the exports the Export button lets through.
class CountingWindow : public MainWindow {
 public:
  // Replaces the real export with a counter, so a test sees whether the button's checks let an
  // export through without running one.
  void Export() override { ++exports; }
  int exports = 0;
};

class MainWindowTest : public SettingsFixture {
 protected:
  // The engine tables are set once for the whole suite, before any window is made.
  static void SetUpTestSuite() { setUpProgramEngineTables(); }
  void SetUp() override {
    SettingsFixture::SetUp();
    // The window is made only after the settings fixture is up, since it reads and writes
    // preferences from construction on; the first test finds GuidePosition stored right after
    // opening. It is deleted before the fixture goes.
    window = new CountingWindow();
  }
  void TearDown() override {
    delete window;
    SettingsFixture::TearDown();
  }

  void setPreference(const char* key, SettingValue value) {
    // Writes straight into the global preferences; the window shows most of them only on its next
    // UpdateDisplay, which is why tests call it after setting one.
    JobGlobals::Preferences->set(QString::fromLatin1(key), std::move(value));
  }
  ArabicTextClass* area() const { return window->ArabicTextArea(); }
  // The typing area's line, beside its scroll bar when shown, holds the widest letter at the
  // area's size.
  void expectRoomForALetter() const {
    // Measures with the document's default font, the one the area lays text out in, and takes the
    // wider of two letters. The viewport width already leaves out a shown scroll bar, and the
    // document margin comes off both sides.
    const QFontMetrics metrics(area()->document()->defaultFont());
    const int letter = std::max(metrics.horizontalAdvance(QString::fromUtf16(u"\u0634")),
                                metrics.horizontalAdvance(QString::fromUtf16(u"\u0645")));
    const qreal line = area()->viewport()->width() - 2 * area()->document()->documentMargin();
    EXPECT_GE(line, letter) << "area " << area()->width() << " px at "
                            << area()->document()->defaultFont().pointSize() << " pt";
  }
  // History length, used to tell whether an action added an undo step.
  int snapshots() const { return area()->history().Undolist.size(); }

  // Records the message boxes raised during the test instead of showing them, so refusals and
  // questions can be checked and answered.
  ScopedRecordingMessages messages;
  CountingWindow* window = nullptr;
};

TEST_F(MainWindowTest, OpensWithTheTypingAreaGuideAndRulerAtTheWrapPosition) {
  // At the default content size of 961 x 554, the area sits at wrap position 48 and is 961 - 48 -
  // 3 = 910 wide, with the guide 3 to its left at 45. Its bottom at 474 leaves 80 px below.
  EXPECT_EQ(window->content()->size(), QSize(961, 554));
  EXPECT_EQ(area()->geometry(), QRect(48, 55, 910, 419));
  EXPECT_EQ(window->GuideCanvas()->geometry(), QRect(45, 55, 1, 419));
  // The ruler reaches 5 px past the left edge and 3 past the right (-5 + 969 = 964), and its mark
  // is 5 px wide at the wrap position.
  EXPECT_EQ(window->WrapCanvas()->geometry(), QRect(-5, 43, 969, 12));
  EXPECT_EQ(window->WrapCanvas()->ruler().WrapMarkRect, QRect(48, 0, 5, 12));
  EXPECT_EQ(SettingConvert::toInt32(preference("GuidePosition")), 48);
  EXPECT_EQ(SettingConvert::toInt32(preference("WrapPosition")), 48);
  // The Export button sits 20 px in from the right and bottom edges (861 + 80 = 941, 514 + 20 =
  // 534) and starts disabled.
  EXPECT_EQ(window->ExportButton()->geometry(), QRect(861, 514, 80, 20));
  EXPECT_FALSE(window->ExportButton()->isEnabled());
  EXPECT_TRUE(area()->isHidden());
  EXPECT_FALSE(DocumentModule::JobNotSaved);
  // Mac mode: Arabic input on, the pair coupled with Arabic pressed, no close icon.
  EXPECT_TRUE(DocumentModule::ArabicInputEnabled);
  EXPECT_TRUE(window->ArabicInputButton()->value);
  EXPECT_FALSE(window->LatinInputButton()->value);
  EXPECT_TRUE(window->CloseButtonCanvas()->isHidden());
  EXPECT_EQ(window->KeyboardButton()->Caption, QStringLiteral("Keyboard Assist"));
}

TEST_F(MainWindowTest, ResizingKeepsTheAnchoredDistancesAndTheMinimumSize) {
  window->show();
  // Growing by 200 x 100: controls anchored right or bottom move by that much, stretching ones
  // grow by it, and the rest stay where they were.
  window->resize(1161, 654);
  QCoreApplication::processEvents();
  ASSERT_EQ(window->content()->size(), QSize(1161, 654));
  EXPECT_EQ(area()->geometry(), QRect(48, 55, 1110, 519));  // right edge 3 from the window's
  EXPECT_EQ(window->GuideCanvas()->geometry(), QRect(45, 55, 1, 519));
  EXPECT_EQ(window->WrapCanvas()->width(), 1169);
  EXPECT_EQ(window->ExportButton()->geometry(), QRect(1061, 614, 80, 20));
  EXPECT_EQ(window->Label1()->geometry(), QRect(679, 615, 97, 20));
  EXPECT_EQ(window->KeyboardButton()->geometry(), QRect(173, 575, 115, 24));
  EXPECT_EQ(window->RibbonButton()->geometry(), QRect(531, 575, 631, 24));
  EXPECT_EQ(window->Canvas4()->geometry(), QRect(-3, -3, 1167, 50));

  // A size under the minimum is raised to it: 600 x 300 gives 800 x 500.
  window->resize(600, 300);
  QCoreApplication::processEvents();
  EXPECT_EQ(window->content()->size(), QSize(800, 500));
}

// However wide the window, the header and the bottom bar are drawn to its right edge.
TEST_F(MainWindowTest, TheHeaderAndBottomBarBackgroundsReachTheRightEdgeOfAWideWindow) {
  window->show();
  for (int width : {961, 1400, 2400}) {
    SCOPED_TRACE(width);
    window->resize(width, 654);
    QCoreApplication::processEvents();
    // Canvas3 and Canvas4 are the two strips; each needs a usable backdrop picture before its
    // shown pixels are compared with it.
    for (BackdropCanvas* strip : {window->Canvas3(), window->Canvas4()}) {
      ASSERT_TRUE(PictureTools::usable(strip->backdrop()));
      const QImage& picture = *strip->backdrop();
      const QImage shown = strip->grab().toImage();
      ASSERT_GE(strip->geometry().right(), width - 1);  // the strip itself spans the window
      // The window's last column in strip coordinates; for a strip at x -3, a width of 961 gives
      // 963.
      const int x = width - 1 - strip->x();             // the window's last column
      const int rows = std::min(picture.height(), strip->height());
      for (int y : {2, rows / 2, rows - 2})
        EXPECT_EQ(shown.pixelColor(x, y).rgb(),
                  picture.pixelColor(std::min(x, picture.width() - 1), y).rgb())
            << "row " << y;
    }
  }
}

// With the mark at its right bound, a letter at every size fits the line beside the scroll bar.
TEST_F(MainWindowTest, AtTheRightBoundTheTypingAreaShowsALetterAtEverySize) {
  window->show();
  QStringList lines;
  // Forty one-letter lines make the text taller than the area, so the scroll bar shows and takes
  // its share of the line.
  for (int i = 0; i < 40; ++i) lines << QString::fromUtf16(u"\u0634");
  window->UpdateDisplay(lines.join(u'\n'));  // tall enough for the scroll bar
  for (int32_t size : {12, 32, 60, 100}) {
    SCOPED_TRACE(size);
    setPreference("DisplayFontSizeField", size);
    // An empty text re-applies the preferences to the text already there; SetPosition(5000) then
    // asks for a mark far past the right bound.
    window->UpdateDisplay(QString());
    window->WrapCanvas()->SetPosition(5000);
    QCoreApplication::processEvents();
    ASSERT_TRUE(area()->verticalScrollBar()->isVisible());
    expectRoomForALetter();
    // The stored wish stays; the mark only stops short of it.
    EXPECT_EQ(SettingConvert::toInt32(preference("WrapPosition")), 5000);
  }
}

TEST_F(MainWindowTest, DraggingTheMarkMovesTheTypingAreaAndTheGuide) {
  window->show();
  // Pressing at x 50, inside the mark's 48..52, and dragging 30 right moves it to 78. The area
  // becomes 961 - 78 - 3 = 880 wide, and the guide moves to 75.
  dragBy(window->WrapCanvas(), QPoint(50, 6), 30);
  EXPECT_EQ(window->WrapCanvas()->ruler().WrapPosition, 78);
  EXPECT_EQ(area()->geometry(), QRect(78, 55, 880, 419));
  EXPECT_EQ(window->GuideCanvas()->x(), 75);
  EXPECT_EQ(SettingConvert::toInt32(preference("GuidePosition")), 78);

  // At the right bound the typing area is narrowest, yet shows a letter at its size beside its
  // scroll bar; at the left bound it is widest (window width - 23).
  dragBy(window->WrapCanvas(), QPoint(80, 6), 2000);
  EXPECT_GT(window->WrapCanvas()->ruler().WrapPosition, 850);
  expectRoomForALetter();
  // The press lands one pixel into the mark wherever it ended up, so this drag grabs the mark
  // again.
  dragBy(window->WrapCanvas(), QPoint(window->WrapCanvas()->ruler().WrapPosition + 1, 6), -2000);
  // The left bound is 20, and 961 - 20 - 3 = 938 is the widest the area gets.
  EXPECT_EQ(area()->x(), 20);
  EXPECT_EQ(area()->width(), 961 - 23);
}

// Re-inserting the text the area holds is no change of the document and no edit: it keeps its
// changed state, modified mark and undo history, whichever they were. Another text is a change.
TEST_F(MainWindowTest, UpdateDisplayReinsertsTheTextAndChangesTheDocumentOnlyForANewText) {
  for (const QString& text : {QStringLiteral("سلام"), QString()}) {
    // Both a non-empty and an empty text, each first with the document unchanged and then changed,
    // so neither state can pass by chance.
    area()->SetText(text);
    for (bool changed : {false, true}) {
      SCOPED_TRACE(changed ? "changed before" : "unchanged before");
      DocumentModule::JobNotSaved = changed;
      window->SetModifiedMark(changed);
      const int before = snapshots();
      // An empty argument re-inserts what the area already holds.
      window->UpdateDisplay(QString());
      EXPECT_EQ(DocumentModule::JobNotSaved, changed);
      EXPECT_EQ(window->isWindowModified(), changed);
      EXPECT_EQ(snapshots(), before);
      EXPECT_EQ(area()->Text(), text);
      EXPECT_TRUE(area()->isVisibleTo(window));
    }
  }
  DocumentModule::JobNotSaved = false;
  window->UpdateDisplay(QStringLiteral("كلام"));
  EXPECT_TRUE(DocumentModule::JobNotSaved);

  // A text replaces everything, whatever was selected, as one snapshot.
  area()->SetText(QStringLiteral("abc def"));
  QTextCursor cursor = area()->textCursor();
  cursor.setPosition(1);
  cursor.setPosition(3, QTextCursor::KeepAnchor);
  area()->setTextCursor(cursor);
  const int before = snapshots();
  window->UpdateDisplay(QStringLiteral("xyz"));
  EXPECT_EQ(area()->Text(), QStringLiteral("xyz"));
  EXPECT_EQ(snapshots(), before + 1);
  // The text is now non-empty, so Export is enabled.
  EXPECT_TRUE(window->ExportButton()->isEnabled());
}

// Preferences OK refreshes the display with the text as it is: the refresh is no edit of its own.
TEST_F(MainWindowTest, ARefreshThatKeepsTheTextLeavesTheHistoryCaretAndSelectionAlone) {
  window->UpdateDisplay(QString());
  window->show();
  area()->setFocus();
  // The text is read back rather than spelled out, since with Arabic input on the keys need not go
  // in as the Latin letters pressed.
  for (Qt::Key key : {Qt::Key_H, Qt::Key_J, Qt::Key_K}) QTest::keyClick(area(), key);
  const QString typed = area()->Text();
  ASSERT_EQ(typed.size(), 3);
  QTextCursor cursor = area()->textCursor();
  // Anchor 2 with position 1 is a backward selection, so the refresh must keep its direction and
  // not just the range.
  cursor.setPosition(2);
  cursor.setPosition(1, QTextCursor::KeepAnchor);
  area()->setTextCursor(cursor);
  const int before = snapshots();

  // Two sizes, so the second refresh starts from a font that has already been changed once.
  for (int32_t size : {40, 32}) {
    setPreference("DisplayFontSizeField", size);
    DocumentModule::JobNotSaved = false;
    window->UpdateDisplay(QString());
    EXPECT_EQ(area()->font().pointSize(), size);
    EXPECT_EQ(area()->Text(), typed);
    EXPECT_EQ(snapshots(), before) << size;
    EXPECT_EQ(area()->textCursor().anchor(), 2) << size;
    EXPECT_EQ(area()->textCursor().position(), 1) << size;
    EXPECT_FALSE(DocumentModule::JobNotSaved) << size;
  }

  // The first Undo takes back the last key.
  window->EditUndoMenu_Action();
  // Undo takes off one character, which shows the refreshes put no step between the last key and
  // the undo.
  EXPECT_EQ(area()->Text(), typed.left(2));
  window->EditRedoMenu_Action();
  EXPECT_EQ(area()->Text(), typed);
}

TEST_F(MainWindowTest, TheTypingAreaFollowsThePreferences) {
  setPreference("DisplayFontSizeField", int32_t(40));
  setPreference("TextFontPopupMenu", QStringLiteral("DejaVu Sans"));
  setPreference("EXPORTPopupMenu", QStringLiteral("QuarkXpress - Unicode Fonts"));
  // The export row shown must carry tag 21, the code the rules give that row.
  window->UpdateDisplay(QStringLiteral("نص"));
  EXPECT_EQ(area()->font().pointSize(), 40);
  EXPECT_EQ(area()->font().family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(window->EXPORTPopupMenu()->currentText(),
            QStringLiteral("QuarkXpress - Unicode Fonts"));
  EXPECT_EQ(window->EXPORTPopupMenu()->getRowTag(), 21);

  // A font this machine lacks, and no size, give an installed Arabic font at the area's size.
  setPreference("TextFontPopupMenu", QStringLiteral("Geeza Pro"));
  // Removing the key is the missing-size case; the fallback is the same default the rules give for
  // 0 or below.
  JobGlobals::Preferences->remove(QStringLiteral("DisplayFontSizeField"));
  window->UpdateDisplay(QString());
  ASSERT_FALSE(TypingFont::arabicFallback().isEmpty());
  EXPECT_EQ(area()->font().family(), TypingFont::arabicFallback());
  EXPECT_TRUE(
      QFontDatabase::writingSystems(area()->font().family()).contains(QFontDatabase::Arabic));
  EXPECT_EQ(area()->font().pointSize(), MainWindowRules::TypingAreaDefaultSize);

  struct Case {
    int32_t row;
    Qt::Alignment shown;
    int32_t digits;
  };
  // Rows 0 and 3 both show right alignment with one digit, as any row but 1 and 2 reads like row
  // 0.
  for (const Case& c : {Case{0, Qt::AlignRight, 1}, Case{1, Qt::AlignLeft, 2},
                        Case{2, Qt::AlignHCenter, 1}, Case{3, Qt::AlignRight, 1}}) {
    setPreference("AlignmentPopupMenu", c.row);
    setPreference("NumberPopupMenu", c.row);
    window->UpdateDisplay(QString());
    // Left and right are absolute: they do not swap under right-to-left.
    EXPECT_EQ(area()->document()->defaultTextOption().alignment() &
                  (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter),
              c.shown)
        << c.row;
    EXPECT_EQ(DocumentModule::NumberFormatValue, c.digits) << c.row;
  }
}

TEST_F(MainWindowTest, TheInputPairShowsTheInputMethodAndTheFlagAsTheyAre) {
  struct Case {
    int32_t method;
    bool arabicOn, enabled, arabicPressed, latinPressed;
  };
  // The last case turns the flag off under method 0, so the pair is seen to follow the flag and
  // not only the method.
  for (const Case& c : {Case{0, true, true, true, false}, Case{1, false, true, false, true},
                        Case{2, true, false, false, false}, Case{2, false, false, false, false},
                        Case{0, false, true, false, true}}) {
    setPreference("InputMethodPopupMenu", c.method);
    DocumentModule::ArabicInputEnabled = c.arabicOn;
    // UpdateDisplay only shows the flag: the last check finds it as set in every case.
    window->UpdateDisplay(QString());
    EXPECT_EQ(window->ArabicInputButton()->isEnabled(), c.enabled) << c.method << c.arabicOn;
    EXPECT_EQ(window->LatinInputButton()->isEnabled(), c.enabled) << c.method << c.arabicOn;
    EXPECT_EQ(window->ArabicInputButton()->value, c.arabicPressed) << c.method << c.arabicOn;
    EXPECT_EQ(window->LatinInputButton()->value, c.latinPressed) << c.method << c.arabicOn;
    EXPECT_EQ(DocumentModule::ArabicInputEnabled, c.arabicOn) << c.method;
  }
}

TEST_F(MainWindowTest, TheTogglePairSwitchesArabicInputBothWays) {
  window->UpdateDisplay(QString());
  window->show();
  // The click at (12, 12) lands inside the button. Each click flips the flag and swaps which
  // button of the pair is pressed.
  QTest::mouseClick(window->ArabicInputButton(), Qt::LeftButton, {}, QPoint(12, 12));
  EXPECT_FALSE(DocumentModule::ArabicInputEnabled);
  EXPECT_FALSE(window->ArabicInputButton()->value);
  EXPECT_TRUE(window->LatinInputButton()->value);
  QTest::mouseClick(window->LatinInputButton(), Qt::LeftButton, {}, QPoint(12, 12));
  EXPECT_TRUE(DocumentModule::ArabicInputEnabled);
  EXPECT_TRUE(window->ArabicInputButton()->value);
  EXPECT_FALSE(window->LatinInputButton()->value);
}

TEST_F(MainWindowTest, TheExportButtonFollowsTheText) {
  window->UpdateDisplay(QString());
  window->show();
  DocumentModule::ArabicInputEnabled = false;  // keys go in as typed
  area()->setFocus();
  // The flag is cleared before each key so that the check after it shows this key set it.
  DocumentModule::JobNotSaved = false;
  QTest::keyClick(area(), Qt::Key_A);
  EXPECT_EQ(area()->Text(), QStringLiteral("a"));
  EXPECT_TRUE(window->ExportButton()->isEnabled());
  EXPECT_TRUE(DocumentModule::JobNotSaved);
  DocumentModule::JobNotSaved = false;
  QTest::keyClick(area(), Qt::Key_Backspace);
  EXPECT_TRUE(area()->Text().isEmpty());
  // Deleting the only character disables Export again, yet still counts as a change to the
  // document.
  EXPECT_FALSE(window->ExportButton()->isEnabled());
  EXPECT_TRUE(DocumentModule::JobNotSaved);
}

TEST_F(MainWindowTest, TheExportRunsOnlyForARowWithAnExportCode) {
  PreferencesExportMenuClass* menu = window->EXPORTPopupMenu();
  // Looks for the first row whose item data is the separator tag; the test cannot go on without
  // one.
  int separator = -1;
  for (int i = 0; i < menu->count() && separator < 0; ++i)
    if (menu->itemData(i).toInt() == PreferencesExportMenuClass::SeparatorTag) separator = i;
  ASSERT_GE(separator, 0);
  struct Case {
    int row;
    bool runs;
  };
  // Row -1 is no selection at all, the separator is a row without an export code, and row 0 is a
  // real choice.
  for (const Case& c : {Case{-1, false}, Case{separator, false}, Case{0, true}}) {
    messages->recorded.clear();
    window->exports = 0;
    menu->setCurrentIndex(c.row);
    // A refused export shows exactly one message and runs nothing; an accepted one runs once and
    // shows nothing.
    window->ExportButton_Action();
    EXPECT_EQ(window->exports, c.runs ? 1 : 0) << c.row;
    EXPECT_EQ(
        messages->texts(),
        c.runs ? QStringList() : QStringList{QStringLiteral("Please select a valid Export option")})
        << c.row;
  }
}

TEST_F(MainWindowTest, AnImportIsAppendedAtTheEnd) {
  ScopedScriptedDialogs dialogs;
  ScopedDocumentTextReader reader;
  reader->answer = DocumentText::ReadResult::success(QStringLiteral("جديد"));
  window->UpdateDisplay(QStringLiteral("قديم نص"));
  // The selection over characters 1 to 4 does not decide where the import goes: the file's text
  // follows the last character with nothing in between.
  QTextCursor cursor = area()->textCursor();
  cursor.setPosition(1);
  cursor.setPosition(4, QTextCursor::KeepAnchor);
  area()->setTextCursor(cursor);
  // The scripted dialog answers the file question with this path, and the scripted reader answers
  // with the text set above, so no real file is read.
  dialogs->queueAnswer(QStringLiteral("/somewhere/notes.rtf"));
  window->PreferencesButton1_Action();
  EXPECT_EQ(area()->Text(), QStringLiteral("قديم نصجديد"));

  // Cancelled: nothing changes.
  dialogs->queueAnswer(QString());
  window->PreferencesButton1_Action();
  EXPECT_EQ(area()->Text(), QStringLiteral("قديم نصجديد"));
}

// A paste or an import that would take the text past what the typing area can lay out is
// refused with one message naming the limit; neither area changes.
TEST_F(MainWindowTest, APasteOrImportPastTheTypingAreasLimitIsRefusedAndChangesNothing) {
  ScopedScriptedDialogs dialogs;
  ScopedDocumentTextReader reader;
  window->UpdateDisplay(QStringLiteral("نص"));
  DocumentModule::JobNotSaved = false;
  const int before = snapshots();
  // The area ends at exactly kCharacterLimit below, which holds only if tooLong is kCharacterLimit
  // - 1 characters. With the 2 already there, both the paste and the import are one over.
  const QString tooLong =
      repeated(QStringLiteral("كتب الطالب درسه في المكتبة\n"), TypingCapacity::kCharacterLimit - 1);

  QGuiApplication::clipboard()->setText(tooLong);
  window->EditPaste_Action();
  reader->answer = DocumentText::ReadResult::success(tooLong);
  dialogs->queueAnswer(QStringLiteral("/somewhere/long.txt"));
  window->PreferencesButton1_Action();

  // One message for the paste and one for the import; 3 MB of two-byte characters is 3 × 1,048,576
  // / 2 = 1,572,864.
  ASSERT_EQ(messages->recorded.size(), 2);
  for (const auto& message : messages->recorded) {
    EXPECT_EQ(message.message, QStringLiteral("The text is too long for the typing area"));
    EXPECT_TRUE(message.explanation.contains(QStringLiteral("up to 3 MB (1,572,864 characters)")))
        << qPrintable(message.explanation);
  }
  EXPECT_EQ(area()->Text(), QStringLiteral("نص"));
  EXPECT_TRUE(window->ImportTextArea()->Text().isEmpty());
  EXPECT_EQ(snapshots(), before);
  EXPECT_FALSE(DocumentModule::JobNotSaved);

  // Up to the limit both go in.
  QGuiApplication::clipboard()->setText(tooLong.left(tooLong.size() - 2));
  window->EditPaste_Action();
  reader->answer = DocumentText::ReadResult::success(QStringLiteral("ب"));
  dialogs->queueAnswer(QStringLiteral("/somewhere/short.txt"));
  window->PreferencesButton1_Action();
  EXPECT_EQ(area()->Text().size(), TypingCapacity::kCharacterLimit);
  // Still only the two messages from before: nothing up to the limit is refused.
  EXPECT_EQ(messages->recorded.size(), 2);
}

// A refusal must show a single message with the shared headline and an explanation that starts
// with the reason given for that kind of text.
void expectRefusedWith(ScopedRecordingMessages& messages, const KindOfText& kind) {
  ASSERT_EQ(messages->recorded.size(), 1);
  EXPECT_EQ(messages->recorded[0].message, TypingCapacity::refusalHeadline());
  EXPECT_TRUE(messages->recorded[0].explanation.startsWith(kind.refusal))
      << qPrintable(messages->recorded[0].explanation);
}

TEST_F(MainWindowTest, EveryKindOfLegitimateTextIsPastedAndWhatWouldFreezeTheWindowIsRefused) {
  window->show();
  window->UpdateDisplay(QString());
  // Each kind names its text and, if it is to be refused, the expected reason; an empty reason
  // means the text must go in.
  for (const KindOfText& kind : kindsOfText()) {
    SCOPED_TRACE(kind.name);
    area()->SetText(QString());
    messages->recorded.clear();
    QGuiApplication::clipboard()->setText(kind.text);
    window->EditPaste_Action();
    if (kind.refusal.isEmpty()) {
      EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
      // The text that went in is compared as asTyped gives it, not as the raw clipboard text.
      EXPECT_EQ(area()->Text(), asTyped(kind.text));
    } else {
      expectRefusedWith(messages, kind);
      EXPECT_TRUE(area()->IsEmpty());
    }
    // A paste, refused or not, leaves the clipboard as it was.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kind.text);
  }
}

TEST_F(MainWindowTest, EveryKindOfLegitimateTextIsImportedAndWhatWouldFreezeTheWindowIsRefused) {
  ScopedScriptedDialogs dialogs;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  window->UpdateDisplay(QString());
  int number = 0;
  for (const KindOfText& kind : kindsOfText()) {
    SCOPED_TRACE(kind.name);
    const QString path = folder.filePath(QStringLiteral("kind%1.txt").arg(++number));
    // Each kind is written as UTF-8 to its own numbered file, so the import reads the same text
    // the paste test used.
    const QByteArray bytes = kind.text.toUtf8();
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The file's text follows directly: the line end keeps it out of the last word.
    area()->SetText(QStringLiteral("نص\n"));
    messages->recorded.clear();
    dialogs->queueAnswer(path);
    window->PreferencesButton1_Action();
    if (kind.refusal.isEmpty()) {
      EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
      EXPECT_EQ(area()->Text(), QStringLiteral("نص\n") + asTyped(kind.text));
    } else {
      expectRefusedWith(messages, kind);
      EXPECT_EQ(area()->Text(), QStringLiteral("نص\n"));
    }
    EXPECT_TRUE(window->ImportTextArea()->IsEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Importing only reads: the file keeps its bytes.
    EXPECT_EQ(file.readAll(), bytes);
  }
}

// A refused paste leaves the history as it was: Undo and Redo walk it as before.
TEST_F(MainWindowTest, UndoAfterARefusedPasteReturnsToTheTextBefore) {
  window->UpdateDisplay(QStringLiteral("قديم"));
  // Resetting the undo engine makes this text the bottom of the history, so the one Undo below has
  // exactly one step to take back.
  area()->ResetUndoEngine();
  area()->moveCursor(QTextCursor::End);
  QGuiApplication::clipboard()->setText(QStringLiteral("نص"));
  window->EditPaste_Action();
  ASSERT_EQ(area()->Text(), QStringLiteral("قديمنص"));
  // Forty thousand letters with no space or line end; the test needs only that this paste is
  // refused.
  QGuiApplication::clipboard()->setText(repeated(QStringLiteral("كتبالطلب"), 40000));
  window->EditPaste_Action();
  ASSERT_EQ(messages->recorded.size(), 1);
  EXPECT_EQ(area()->Text(), QStringLiteral("قديمنص"));
  // The refusal leaves Undo enabled, pointing at the good paste.
  EXPECT_TRUE(DocumentModule::UndoEnabled);

  window->EditUndoMenu_Action();
  EXPECT_EQ(area()->Text(), QStringLiteral("قديم"));
  window->EditRedoMenu_Action();
  EXPECT_EQ(area()->Text(), QStringLiteral("قديمنص"));
  EXPECT_EQ(messages->recorded.size(), 1);
}

// After a long paste the view shows the caret at the end of what went in, not the top.
TEST_F(MainWindowTest, AfterAPasteOfAMegabyteTheViewShowsTheCaret) {
  window->show();
  window->UpdateDisplay(QString());
  QGuiApplication::clipboard()->setText(repeated(
      QStringLiteral("كتب الطالب درسه في المكتبة ثم عاد إلى البيت مساء اليوم\n"), 512 * 1024));
  window->EditPaste_Action();
  QCoreApplication::processEvents();
  EXPECT_EQ(area()->SelStart(), 512 * 1024);
  EXPECT_GT(area()->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(area()->viewport()->rect().contains(area()->cursorRect().center()))
      << area()->cursorRect().y() << " in " << area()->viewport()->height();
}

// The size the Preferences would give the typing area is asked of the area with the font the
// settings name; a size its text does not fit says why, one that fits says nothing.
TEST_F(MainWindowTest, TheTypingFontRefusalAsksTheAreaAtTheSizeInTheSettings) {
  setPreference("DisplayFontSizeField", int32_t(60));
  window->UpdateDisplay(QString());
  // How many lines fit the height budget at 60 pt. Ten fewer empty lines fit with room to spare,
  // and at 40 pt they take less height still, while at 100 pt they go over.
  const qsizetype lines = qsizetype(TypingCapacity::kHeightBudget /
                                    TypingCapacity::lineHeight(area()->document()->defaultFont()));
  area()->SetText(QString(lines - 10, '\n'));
  // TypingFontRefusal reads the size from the settings at the time of the call, with no
  // UpdateDisplay between, and returns its reason as text without showing a message.
  EXPECT_EQ(window->TypingFontRefusal(), QString());
  setPreference("DisplayFontSizeField", int32_t(40));
  EXPECT_EQ(window->TypingFontRefusal(), QString());
  setPreference("DisplayFontSizeField", int32_t(100));
  EXPECT_TRUE(window->TypingFontRefusal().startsWith(QStringLiteral("At 100 pt the typing area")))
      << qPrintable(window->TypingFontRefusal());
  EXPECT_TRUE(messages->recorded.isEmpty());
}

TEST_F(MainWindowTest, KeyboardAssistFollowsTheInputMethod) {
  int shown = 0;
  // The hook stands in for opening the keyboard window and counts each opening.
  MainWindowHooks::hooks().showKeyboardWindow = [&] { ++shown; };
  setPreference("InputMethodPopupMenu", int32_t(1));
  window->KeyboardButton_Action();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(messages->recorded.isEmpty());
  // Method 2 is the system keyboard layouts: the assistant stays closed and one message says why.
  setPreference("InputMethodPopupMenu", int32_t(2));
  window->KeyboardButton_Action();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(messages->texts(),
            QStringList{QStringLiteral(
                "Keyboard Assistant not available with System Keyboard Input Layouts")});
  // Clearing the hooks keeps this test's local counter out of later tests.
  MainWindowHooks::hooks() = {};
}

TEST_F(MainWindowTest, AQuitCancelledInTheSaveQuestionKeepsTheChangedDocument) {
  window->SetTitle(QStringLiteral("Untitled Arabic Text*"));
  window->UpdateDisplay(QStringLiteral("نص"));
  window->SetModifiedMark(true);
  messages->queueAnswer(-1);  // Cancel
  // Asked to close, the window puts the save question. The Cancel answer refuses the close and
  // leaves the changed flag, the modified mark and the text untouched.
  EXPECT_FALSE(window->canClose(true));
  EXPECT_TRUE(DocumentModule::JobNotSaved);
  EXPECT_FALSE(DocumentModule::SafeForQuit);
  EXPECT_TRUE(window->isWindowModified());
  EXPECT_EQ(area()->Text(), QStringLiteral("نص"));
  ASSERT_EQ(messages->recorded.size(), 1);
  // The title is quoted with a space on each side, and "before" follows the closing quote with no
  // space.
  EXPECT_EQ(messages->recorded.first().message,
            QStringLiteral("Do you want to save changes to this document ' Untitled Arabic "
                           "Text* 'before closing?"));
  EXPECT_EQ(messages->recorded.first().buttons,
            (QStringList{QStringLiteral("Save"), QStringLiteral("Don't Save"),
                         QStringLiteral("Cancel")}));
}

TEST_F(MainWindowTest, ClosingStoresThePositionUnderTheTitleAndForgetsTheDocument) {
  // instance() returns the one window while it exists; the QPointer notices when that window is
  // destroyed.
  QPointer<MainWindow> closing = MainWindow::instance();
  EXPECT_EQ(MainWindow::instance(), closing.data());
  closing->SetTitle(QStringLiteral("Untitled Arabic Text*"));
  closing->show();
  DocumentModule::JobNotSaved = false;
  // Closing an unchanged document stores the window's left and top under keys built from the
  // title, as positionKey builds them, and clears JobOpened.
  EXPECT_TRUE(closing->close());
  EXPECT_TRUE(JobGlobals::LocalSettings->hasKey(QStringLiteral("Untitled Arabic Text*Left")));
  EXPECT_TRUE(JobGlobals::LocalSettings->hasKey(QStringLiteral("Untitled Arabic Text*Top")));
  EXPECT_FALSE(DocumentModule::JobOpened);
  // A closed window is gone; the next use makes a fresh one.
  EXPECT_EQ(MainWindow::existing(), nullptr);
  // The closed window is only scheduled for deletion; sending the deferred deletes is what
  // destroys it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closing.isNull());
  MainWindow* fresh = MainWindow::instance();
  EXPECT_FALSE(fresh->ReadyToClose);
  // The fresh window is not the fixture's, so the test deletes it itself.
  delete fresh;
}

TEST_F(MainWindowTest, PasteBringsPlainTextOnlyInEitherMode) {
  for (bool windowsMode : {false, true}) {
    // The mode flags are set before the window is made, so each mode gets its own window.
    delete window;
    Globals::TargetMacOSMode = !windowsMode;
    Globals::TargetWin_32Mode = windowsMode;
    window = new CountingWindow();
    window->UpdateDisplay(QStringLiteral("ab"));
    auto* mime = new QMimeData;
    // The clipboard offers bold 40 pt HTML beside the plain text; the area must take the plain
    // one.
    mime->setHtml(QStringLiteral("<b style=\"font-size:40pt\">كتب</b>"));
    mime->setText(QStringLiteral("كتب"));
    QGuiApplication::clipboard()->setMimeData(mime);
    area()->moveCursor(QTextCursor::End);
    area()->paste();
    EXPECT_EQ(area()->Text(), QStringLiteral("abكتب")) << windowsMode;
    QTextCursor pasted(area()->document());
    // A cursor at position 4 reports the format of the character before it, the second pasted
    // letter.
    pasted.setPosition(4);
    EXPECT_NE(pasted.charFormat().fontWeight(), QFont::Bold) << windowsMode;
  }
  // Restores the Mac mode the other tests expect.
  Globals::TargetMacOSMode = true;
  Globals::TargetWin_32Mode = false;
}

TEST_F(MainWindowTest, InWindowsModeThePairGivesWayToTheRibbon) {
  delete window;
  Globals::TargetMacOSMode = false;
  Globals::TargetWin_32Mode = true;
  window = new CountingWindow();
  EXPECT_TRUE(window->ArabicInputButton()->isHidden());
  EXPECT_TRUE(window->LatinInputButton()->isHidden());
  EXPECT_FALSE(window->CloseButtonCanvas()->isHidden());
  // Its right edge at 483 + 479 = 962 is one past the 961 content, just as 531 + 631 = 1162 is one
  // past 1161 in the resize test.
  EXPECT_EQ(window->RibbonButton()->geometry(), QRect(483, 475, 479, 24));
  EXPECT_FALSE(DocumentModule::ArabicInputEnabled);
  // Windows mode turns Arabic input off and stores input method 2, the system keyboard layouts.
  EXPECT_EQ(SettingConvert::toInt32(preference("InputMethodPopupMenu")), 2);
  Globals::TargetMacOSMode = true;
  Globals::TargetWin_32Mode = false;
}

}  // namespace
