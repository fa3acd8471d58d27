/*
 * Checks the window's rules without opening a window. It covers how stored menu rows map to
 * alignment and digit codes, and where the wrap mark puts the typing area and its guide. It also
 * covers which input buttons are enabled and pressed, which export rows count, how a title becomes
 * a settings key, and how anchored controls follow a resized parent. Each test runs a table of
 * cases and prints the input when one fails.
 */
#include <gtest/gtest.h>

#include "mainwindow/AnchorLayout.h"
#include "mainwindow/MainWindowRules.h"
#include "storage/settings/SettingsDict.h"
#include "storage/settings/TypedLineText.h"

namespace {

using namespace MainWindowRules;

// Rows 0, 3, 7 and -1 all give alignment 1 and one digit, so any row other than 1 or 2 reads like
// row 0.
TEST(MainWindowRules, AlignmentAndDigitFormFollowTheirRows) {
  struct Case {
    int32_t row, alignment, digits;
  };
  // Row 0 is also what a missing key reads as.
  for (const Case& c : {Case{0, 1, 1}, Case{1, 0, 2}, Case{2, 2, 1}, Case{3, 1, 1}, Case{7, 1, 1},
                        Case{-1, 1, 1}}) {
    EXPECT_EQ(alignmentCode(c.row), c.alignment) << c.row;
    EXPECT_EQ(numberFormat(c.row), c.digits) << c.row;
  }
}

TEST(MainWindowRules, WrapLayoutPutsTheAreaAtThePositionAndTheGuideThreeLeft) {
  struct Case {
    int32_t position;
    int width;
    WrapLayout expected;
  };
  // The area is width - position - 3 wide but never under 2: 961 - 48 - 3 = 910 and 961 - 956 - 3
  // = 2, and 5000 also gives 2 rather than a negative width. In every case the guide is position -
  // 3.
  for (const Case& c :
       {Case{48, 961, {48, 910, 45}}, Case{20, 961, {20, 938, 17}}, Case{919, 961, {919, 39, 916}},
        Case{956, 961, {956, 2, 953}}, Case{5000, 961, {5000, 2, 4997}}}) {
    const WrapLayout l = wrapLayout(c.position, c.width);
    EXPECT_EQ(l.areaLeft, c.expected.areaLeft) << c.position;
    EXPECT_EQ(l.areaWidth, c.expected.areaWidth) << c.position;
    EXPECT_EQ(l.guideLeft, c.expected.guideLeft) << c.position;
  }
}

TEST(MainWindowRules, InputButtonsShowTheInputInForce) {
  struct Case {
    int32_t method;
    bool arabicOn;
    InputButtons expected;
  };
  // Methods 0 and 1 enable the pair and press the button that matches the Arabic flag; method 2
  // disables both and presses neither, whatever the flag.
  for (const Case& c :
       {Case{0, true, {true, true, false}}, Case{1, true, {true, true, false}},
        Case{0, false, {true, false, true}}, Case{1, false, {true, false, true}},
        Case{2, true, {false, false, false}}, Case{2, false, {false, false, false}}}) {
    const InputButtons b = inputButtonsFor(c.method, c.arabicOn);
    EXPECT_EQ(b.enabled, c.expected.enabled) << c.method << c.arabicOn;
    EXPECT_EQ(b.arabicPressed, c.expected.arabicPressed) << c.method << c.arabicOn;
    EXPECT_EQ(b.latinPressed, c.expected.latinPressed) << c.method << c.arabicOn;
  }
}

TEST(MainWindowRules, OnlyARowWithAnExportCodeIsExported) {
  struct Case {
    const char* text;
    int32_t tag;
    bool valid;
  };
  // Tag 0 is accepted like any other code, but a blank text is rejected even with tag 11.
  for (const Case& c : {Case{"QuarkXpress - Unicode Fonts", 21, true},
                        Case{"Unicode Applications - Unicode Fonts", 0, true},
                        Case{"Any Applications - VAV Fonts", 301, true}, Case{" ", -999, false},
                        Case{" ", 11, false}, Case{"", -999, false}, Case{"", -1000, false}}) {
    EXPECT_EQ(isValidExportChoice(QString::fromUtf8(c.text), c.tag), c.valid) << c.text << c.tag;
  }
}

TEST(MainWindowRules, AWindowTitleNeverBreaksTheStoredSettingsText) {
  // In the expected keys below, each line break, and the run of brackets and ampersands, becomes
  // one space, so writing and reading the settings text keeps exactly three entries.
  const QString title = QStringLiteral("a\nb<<<&&>>>c\rd.qvdf");
  SettingsDict local;
  local.set(positionKey(title, QStringLiteral("Left")), int32_t(12));
  local.set(positionKey(title, QStringLiteral("Top")), int32_t(34));
  local.set(QStringLiteral("After"), QStringLiteral("kept"));

  SettingsDict back;
  TypedLineText::read(TypedLineText::write(local), back);
  ASSERT_EQ(back.count(), 3);
  EXPECT_EQ(SettingConvert::toInt32(back.value(QStringLiteral("a b c d.qvdfLeft"))), 12);
  EXPECT_EQ(SettingConvert::toInt32(back.value(QStringLiteral("a b c d.qvdfTop"))), 34);
  EXPECT_EQ(SettingConvert::toText(back.value(QStringLiteral("After"))), QStringLiteral("kept"));
  // A title without such characters just gets the side appended.
  EXPECT_EQ(positionKey(QStringLiteral("Untitled Arabic Text*"), QStringLiteral("Left")),
            QStringLiteral("Untitled Arabic Text*Left"));
}

TEST(MainWindowRules, UnusableFontSizesFallBackToTheAreasOwn) {
  EXPECT_EQ(typingAreaPointSize(32), 32);
  EXPECT_EQ(typingAreaPointSize(0), TypingAreaDefaultSize);
  EXPECT_EQ(typingAreaPointSize(-4), TypingAreaDefaultSize);
}

TEST(AnchorLayout, ControlsKeepTheDistancesToTheirAnchoredEdges) {
  const QRect r(100, 50, 200, 80);
  const QSize from(961, 554), to(1161, 654);  // 200 wider, 100 higher
  struct Case {
    Anchors anchors;
    QRect expected;
  };
  // An anchored edge keeps its distance to the parent's edge. With Right alone the control moves
  // 200 right; with Left and Right it grows 200 wider; on an axis with no anchored edge it keeps
  // its position.
  for (const Case& c :
       {Case{Anchor::Left | Anchor::Top, QRect(100, 50, 200, 80)},
        Case{Anchor::Right | Anchor::Bottom, QRect(300, 150, 200, 80)},
        Case{Anchor::Left | Anchor::Right | Anchor::Bottom, QRect(100, 150, 400, 80)},
        Case{Anchor::Left | Anchor::Top | Anchor::Right | Anchor::Bottom, QRect(100, 50, 400, 180)},
        Case{Anchor::Top | Anchor::Bottom, QRect(100, 50, 200, 180)}}) {
    EXPECT_EQ(AnchorLayout::place(r, from, c.anchors, to), c.expected) << int(c.anchors);
  }
  // Shrunk past its size, a stretching control is empty rather than negative.
  EXPECT_EQ(AnchorLayout::place(r, from, Anchor::Left | Anchor::Right, QSize(700, 554)).width(), 0);
}

}  // namespace
