// The Preferences window in a real run: the alignment chosen shows on every paragraph of the
// typing area, old and new, and in new documents once saved as the default; the document is
// marked changed only when one of its own settings changed in meaning; and the layout warning
// comes at start-up when the system layout is not U.S.
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

#include "controls/LocalSettingsCheckBoxClass.h"
#include "controls/LocalSettingsTabPanelClass.h"
#include "controls/OKCancelControls.h"
#include "controls/PreferencesCheckBoxClass.h"
#include "controls/PreferencesPopupClass.h"
#include "controls/PreferencesPopupNameMatchClass.h"
#include "preferences/PreferencesWindow.h"
#include "storage/preferences/PreferencesDatabase.h"
#include "storage/settings/JobGlobals.h"
#include "tests/app/LiveRunFixture.h"
#include "tests/support/FakeKeyboard.h"

namespace {

enum class Shown { Left, Centre, Right };

const char* nameOf(Shown s) {
  switch (s) {
    case Shown::Left: return "left";
    case Shown::Centre: return "centre";
    case Shown::Right: return "right";
  }
  return "?";
}

// Where each paragraph's first line stands in the width the area gives it, as laid out for the
// screen.
QList<Shown> shownAlignments(ArabicTextClass* area) {
  QList<Shown> shown;
  QTextDocument* doc = area->document();
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    doc->documentLayout()->blockBoundingRect(block);  // lays the block out
    const QTextLine line = block.layout()->lineAt(0);
    const QRectF text = line.naturalTextRect();
    const qreal before = text.left(), after = line.width() - text.right();
    if (qAbs(before - after) <= 2)
      shown << Shown::Centre;
    else
      shown << (before < after ? Shown::Left : Shown::Right);
  }
  return shown;
}

class PreferencesApplied : public LiveRunFixture {
 protected:
  // Opens Preferences from the menu; change works on the window, then OK or Cancel closes it.
  void preferences(const std::function<void(PreferencesWindow&)>& change, bool ok) {
    modal->onRun = [&](QDialog& dialog) {
      auto* window = qobject_cast<PreferencesWindow*>(&dialog);
      EXPECT_TRUE(window);
      if (!window) return int(QDialog::Rejected);
      if (change) change(*window);
      QAbstractButton* button =
          ok ? static_cast<QAbstractButton*>(window->OKCancelControlSmall1()->OKButton())
             : window->OKCancelControlSmall1()->CancelButton();
      button->click();
      return window->result();
    };
    app->OpenGlobalPreferences();
    modal->onRun = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void expectShown(Shown expected, const char* when) {
    const QList<Shown> shown = shownAlignments(area());
    ASSERT_FALSE(shown.isEmpty()) << when;
    for (int i = 0; i < shown.size(); ++i)
      EXPECT_EQ(nameOf(shown[i]), nameOf(expected)) << when << ", paragraph " << i;
  }
};

TEST_F(PreferencesApplied, TheAlignmentChosenShowsOnEveryParagraphOldAndNewAndInNewDocuments) {
  type(QStringLiteral("سطر أول\nسطر ثان"));
  expectShown(Shown::Right, "as the program starts (Default)");

  struct Case {
    int row;
    Shown shown;
  };
  for (const Case& c : {Case{1, Shown::Left}, Case{2, Shown::Centre}, Case{3, Shown::Right},
                        Case{0, Shown::Right}, Case{1, Shown::Left}}) {
    SCOPED_TRACE(c.row);
    preferences([&](PreferencesWindow& w) { w.AlignmentPopupMenu()->setCurrentIndex(c.row); },
                true);
    expectShown(c.shown, "after OK");
    // A paragraph typed afterwards, the way the user ends a line, takes the same alignment.
    area()->moveCursor(QTextCursor::End);
    QTest::keyClick(area(), Qt::Key_Return);
    type(QStringLiteral("سطر جديد"));
    expectShown(c.shown, "after typing a new paragraph");
  }

  // Centre saved as the default holds in the next new document.
  preferences(
      [](PreferencesWindow& w) {
        w.AlignmentPopupMenu()->setCurrentIndex(2);
        w.GlobalPrefsBevelButton()->click();
      },
      true);
  messages->queueAnswer(kDontSave);
  run("FileClose");
  run("FileNew");
  window = MainWindow::existing();
  ASSERT_TRUE(window);
  type(QStringLiteral("نص\nجديد"));
  expectShown(Shown::Centre, "in a new document");
}

// Only a change of the document's own settings in meaning marks it; its settings hold every
// kind of value, some loaded from the stored form (Int32 rows as Doubles) and some as a control
// writes them.
TEST_F(PreferencesApplied, OnlyAChangeOfTheDocumentsOwnSettingsMarksItChanged) {
  SettingsDict& prefs = *JobGlobals::Preferences;
  prefs.set("ProbeInt32", int32_t{32});
  prefs.set("ProbeDouble", 0.25);
  prefs.set("ProbeTrue", true);
  prefs.set("ProbeFalse", false);
  prefs.set("ProbeText", QStringLiteral("Job 7"));
  prefs.set("ProbeColour", SettingColour{255, 0, 128});
  prefs.set("LigatureCheckBox", false);
  prefs.set("WrapCheckBox", true);

  using Change = std::function<void(PreferencesWindow&)>;
  const Change nothing;
  const Change everything = [](PreferencesWindow& w) {
    w.AlignmentPopupMenu()->setCurrentIndex(2);
    w.LigatureCheckBox()->setChecked(true);
    w.WrapCheckBox()->setChecked(false);
    w.TextFontPopupMenu()->setCurrentIndex(w.TextFontPopupMenu()->count() - 1);
    w.CheckUpdateweeklyCheck()->setChecked(!w.CheckUpdateweeklyCheck()->isChecked());
  };
  struct Case {
    const char* what;
    Change change;
    bool ok, changed;
  };
  const Case cases[] = {
      {"Cancel, nothing touched", nothing, false, false},
      {"Cancel after changing every kind", everything, false, false},
      {"OK, nothing touched", nothing, true, false},
      {"OK, only the weekly check (a user setting)",
       [](PreferencesWindow& w) {
         w.CheckUpdateweeklyCheck()->setChecked(!w.CheckUpdateweeklyCheck()->isChecked());
       },
       true, false},
      {"OK, only another tab",
       [](PreferencesWindow& w) { w.PreferecesTabPanel()->setCurrentIndex(2); }, true, false},
      {"OK, a row index (Int32)",
       [](PreferencesWindow& w) {
         w.AlignmentPopupMenu()->setCurrentIndex((w.AlignmentPopupMenu()->currentIndex() + 1) % 4);
       },
       true, true},
      {"OK, a box turned on (Boolean True)",
       [](PreferencesWindow& w) { w.LigatureCheckBox()->setChecked(true); }, true, true},
      {"OK, a box turned off (Boolean False)",
       [](PreferencesWindow& w) { w.WrapCheckBox()->setChecked(false); }, true, true},
      {"OK, another font (text)",
       [](PreferencesWindow& w) {
         QComboBox* fonts = w.TextFontPopupMenu();
         fonts->setCurrentIndex(fonts->currentIndex() == 0 ? fonts->count() - 1 : 0);
       },
       true, true},
      {"OK again, nothing touched", nothing, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentModule::MarkDocumentUnchanged();
    const SettingsDict before = *JobGlobals::Preferences;
    preferences(c.change, c.ok);
    EXPECT_EQ(DocumentModule::JobNotSaved, c.changed);
    EXPECT_EQ(shownTitle(), c.changed ? QStringLiteral("Untitled Arabic Text*")
                                      : QStringLiteral("Untitled Arabic Text"));
    // Cancel gives back every value in its own kind; the document's other settings stay as
    // they were after OK as well.
    const SettingsDict& after = *JobGlobals::Preferences;
    if (!c.ok) {
      EXPECT_TRUE(after == before);
    }
    for (const char* key :
         {"ProbeInt32", "ProbeDouble", "ProbeTrue", "ProbeFalse", "ProbeText", "ProbeColour"})
      EXPECT_EQ(after.value(key), before.value(key)) << key;
  }

  // Nothing changed: the quit asks nothing, and a reset is not refused.
  DocumentModule::MarkDocumentUnchanged();
  preferences(nothing, false);
  messages->recorded.clear();
  EXPECT_TRUE(app->requestQuit());
  EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
  window = nullptr;
}

class StartUpLayout : public LiveRunFixture {};

// The check at start-up runs as the main window will have Arabic input: on in Mac mode, so a
// wrong layout is told before the first key.
TEST_F(StartUpLayout, ANonUSLayoutIsWarnedAboutAtStartUp) {
  JobGlobals::Preferences->set("DefaultKeyboardPreferencesSaved", true);
  JobGlobals::Preferences->set("InputMethodPopupMenu", int32_t{0});
  ASSERT_TRUE(PreferenceModule::SaveGlobalPreferences());
  struct Case {
    QStringList layouts;
    int warnings;
  };
  for (const Case& c : {Case{{"German"}, 1}, Case{{"U.S."}, 0}}) {
    SCOPED_TRACE(c.layouts.join(",").toStdString());
    endRun();
    ScopedFakeKeyboard keyboard;
    keyboard->layouts = c.layouts;
    modal->shown.clear();
    startRun();
    EXPECT_EQ(modal->shown.count("KeyboardPrefsWindow"), c.warnings);
    EXPECT_NE(modal->shown.count("KeyboardSelectionWindow"), 1);
    EXPECT_TRUE(DocumentModule::ArabicInputEnabled);  // as the main window opened it
    endRun();
  }
  startRun();
}

}  // namespace
