// The export end to end on a real main window offscreen: the clipboard is read back.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>

#include "controls/LocalSettingsCheckBoxClass.h"
#include "controls/PreferencesExportMenuClass.h"
#include "controls/ProgressBarWindowClass.h"
#include "engine/export/ExportCodeTable.h"
#include "engine/export/ExportLigate.h"
#include "engine/export/ExportModule.h"
#include "engine/tables/EngineTables.h"
#include "engine/tables/KeyCodeSystemModule.h"
#include "engine/tables/ScrambleModule.h"
#include "engine/typing/ParseArabic.h"
#include "mainwindow/ExportNotices.h"
#include "mainwindow/ExportPipeline.h"
#include "mainwindow/ExportTargetChoiceWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/WrapCanvasClass.h"
#include "storage/preferences/PreferencesDatabase.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/DictionaryModule.h"
#include "tests/mainwindow/WindowFixture.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/RecordingMessageService.h"
#include "tests/support/TempFolder.h"

namespace {

const QString Before = QStringLiteral("what the clipboard held");

QString clipboardText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasFormat(QStringLiteral("text/plain"))) return QString();
  return QString::fromUtf8(data->data(QStringLiteral("text/plain")));
}

// Selects the first row of the menu that carries the code (a row is added when none does).
void chooseCode(PreferencesExportMenuClass& menu, int32_t code) {
  for (int row = 0; row < menu.count(); ++row) {
    if (menu.itemData(row).toInt() == code && !menu.itemText(row).isEmpty()) {
      menu.setCurrentIndex(row);
      return;
    }
  }
  menu.addItem(QStringLiteral("Legacy encoding %1").arg(code), QVariant(int(code)));
  menu.setCurrentIndex(menu.count() - 1);
}

// Records the text of every wait notice as it is shown.
class WaitNoticeWatcher : public QObject {
 public:
  WaitNoticeWatcher() { qApp->installEventFilter(this); }
  ~WaitNoticeWatcher() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* notice = qobject_cast<ProgressBarWindowClass*>(watched))
        shown.append(notice->StaticText1()->text());
    return false;
  }
  QStringList shown;
};

class ExportTest : public SettingsFixture {
 protected:
  static void SetUpTestSuite() { setUpProgramEngineTables(); }

  void SetUp() override {
    SettingsFixture::SetUp();
    ASSERT_TRUE(home_.isValid());
    DatabaseGlobal::ReleaseDatabaseGlobals();
    DatabaseGlobal::LocalDatabaseFolder = home_.path();
    DatabaseGlobal::LocalDatabaseFile = home_.path() + QStringLiteral("/QVPreferences.ispf");
    Globals::DoNotSaveSettings = false;
    savedAdmin_ = JobGlobals::AdminSettings;
    savedDocument_ = JobGlobals::DocumentSettingsDictionary;
    JobGlobals::AdminSettings = makeSettingsDict();
    JobGlobals::DocumentSettingsDictionary = makeSettingsDict();
    ASSERT_TRUE(
        PreferenceModule::CreateLocalPreferences(PreferenceModule::LocalPreferencesTableList));
    ASSERT_TRUE(PreferenceModule::SetLocalDefaults());
    setPreference("ExportApplicationSelected", true);
    setPreference("WrapCheckBox", false);
    setPreference("NumberConvertPopupMenu", int32_t(0));

    ProgressBarWindowClass::setCloseDelay(0);
    ExportTargetChoice::setPresenter([this](ExporMenuSelectionWindow& w) {
      ++choicesShown;
      waitNoticeOpenAtChoice = ProgressBarWindowClass::isOpen();
      if (answerChoice) answerChoice(w);
      w.PushButton1()->click();
    });
    window = MainWindow::instance();
    window->show();
    area()->show();
    QGuiApplication::clipboard()->setText(Before);
  }

  void TearDown() override {
    ExportTargetChoice::setPresenter({});
    if (ExportDoneWindowplain* n = ExportDoneWindowplain::existing()) delete n;
    if (ExportAIDoneWindowplain* n = ExportAIDoneWindowplain::existing()) delete n;
    delete window;
    ProgressBarWindowClass::setCloseDelay(ProgressBarWindowClass::DefaultCloseDelayMs);
    DatabaseGlobal::ReleaseDatabaseGlobals();
    DatabaseGlobal::LocalDatabaseFolder.clear();
    DatabaseGlobal::LocalDatabaseFile.clear();
    JobGlobals::AdminSettings = savedAdmin_;
    JobGlobals::DocumentSettingsDictionary = savedDocument_;
    SettingsFixture::TearDown();
  }

  void setPreference(const char* key, SettingValue value) {
    JobGlobals::Preferences->set(QString::fromLatin1(key), std::move(value));
  }
  ArabicTextClass* area() const { return window->ArabicTextArea(); }

  void exportWith(int32_t code, const QString& text) {
    area()->SetText(text);
    chooseCode(*window->EXPORTPopupMenu(), code);
    window->Export();
  }

  // Gives the typing area a fixed font and a width that holds one of the words and a blank,
  // never two words.
  void fitOneWordPerLine(const QString& word) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(20);
    area()->setFont(font);
    const QFontMetricsF metrics(font);
    const qreal one = metrics.horizontalAdvance(word + QLatin1Char(' '));
    const qreal two = metrics.horizontalAdvance(word + QLatin1Char(' ') + word);
    const int margins = int(2 * area()->document()->documentMargin()) + 2 * area()->frameWidth() +
                        area()->verticalScrollBar()->sizeHint().width();
    area()->resize(int((one + two) / 2) + margins, 300);
    QCoreApplication::processEvents();
  }

  int visualLines() const {
    int lines = 0;
    for (QTextBlock b = area()->document()->begin(); b.isValid(); b = b.next()) {
      area()->document()->documentLayout()->blockBoundingRect(b);
      lines += b.layout()->lineCount();
    }
    return lines;
  }

  SettingsDictPtr savedAdmin_, savedDocument_;
  QTemporaryDir home_;
  ScopedTempFolder temp_;
  ScopedRecordingMessages messages;
  MainWindow* window = nullptr;
  int choicesShown = 0;
  bool waitNoticeOpenAtChoice = false;
  std::function<void(ExporMenuSelectionWindow&)> answerChoice;
};

// Each code of the menu, and every code it could carry, through the Export command: a served
// code puts its conversion on the clipboard (what each conversion is, ExportProfile.SwitchesByCode
// in the engine's tests says); a refused one says so and leaves the clipboard as it was.
class ExportCodeTable : public ExportTest {};

TEST_F(ExportCodeTable, EveryCodeTheDispatchTellsApart) {
  const QString typed =
      QStringLiteral("\u0639\u0631\u0628 \u0644\u0627\u0645\n\u0643\u0644\u0628\n");
  const struct {
    int32_t code;
    bool served;
  } cases[] = {
      {0, true},    {1, true},    {2, true},   {3, true},     {4, true},      {11, true},
      {21, true},   {99, true},   {100, true}, {200, true},   {201, false},   {202, false},
      {250, false}, {299, false}, {300, true}, {301, true},   {302, false},   {350, false},
      {399, false}, {400, true},  {-1, false}, {-999, false}, {-1000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    messages->recorded.clear();
    QGuiApplication::clipboard()->setText(Before);
    exportWith(c.code, typed);
    ASSERT_EQ(window->EXPORTPopupMenu()->getRowTag(), c.code);
    if (c.served) {
      EXPECT_TRUE(messages->recorded.isEmpty());
      EXPECT_EQ(clipboardText(), ExportModule::ConvertForExport(typed, c.code, 0, u"\r"));
      EXPECT_NE(clipboardText(), Before);
    } else {
      EXPECT_EQ(messages->texts(), QStringList{ExportPipeline::InvalidChoiceText});
      EXPECT_EQ(clipboardText(), Before);
    }
  }
}

TEST(WrapAtLines, ABlankOrLineEndBecomesTheBreakAndABrokenWordKeepsItsLetter) {
  const struct {
    QString text;
    std::vector<int> starts;
    QString wrapped;
  } cases[] = {
      {"ab cd", {0, 3}, "ab\rcd"},
      {"abcd", {0, 2}, "ab\rcd"},                // broken inside the word
      {"a\u00A0bc", {0, 2}, "a\u00A0\rbc"},      // a no-break space is no blank
      {"ab\r\rc", {0, 3, 4}, "ab\r\rc"},         // hard breaks, one empty line
      {"ab\r", {0, 3}, "ab\r"},                  // an empty last line
      {"ab\u2028cd e", {0, 3, 6}, "ab\rcd\re"},  // a line separator ends a line
      {"", {0}, ""},
  };
  for (const auto& c : cases) {
    const ExportPipeline::WrappedText w = ExportPipeline::wrapAtLines(c.text, c.starts);
    EXPECT_EQ(w.text, c.wrapped) << c.text.toStdString();
    EXPECT_EQ(w.positionOf.back(), w.text.size());
  }
  // A selection maps through the same positions; a break after its last character stays out.
  const ExportPipeline::WrappedText broken = ExportPipeline::wrapAtLines("abcd ef", {0, 2, 5});
  ASSERT_EQ(broken.text, QStringLiteral("ab\rcd\ref"));
  EXPECT_EQ(ExportPipeline::wrappedPart(broken, 1, 2), QStringLiteral("b\rc"));
  EXPECT_EQ(ExportPipeline::wrappedPart(broken, 0, 2), QStringLiteral("ab"));
  EXPECT_EQ(ExportPipeline::wrappedPart(broken, 2, 4), QStringLiteral("cd\re"));
  EXPECT_EQ(ExportPipeline::wrappedPart(broken, 6, 9), QStringLiteral("f"));
}

TEST_F(ExportTest, RefusedChoicesLeaveTheClipboardAndShowNoNotice) {
  for (const int32_t code : {-999, -1000, 201, 250, 350}) {
    messages->recorded.clear();
    area()->SetText(QStringLiteral("\u0628\u064A\u062A"));
    if (code == -1000)
      window->EXPORTPopupMenu()->setCurrentIndex(-1);
    else if (code == -999)
      window->EXPORTPopupMenu()->setCurrentIndex(3);  // the separator after the office rows
    else
      chooseCode(*window->EXPORTPopupMenu(), code);
    ASSERT_EQ(window->EXPORTPopupMenu()->getRowTag(), code);
    window->Export();
    EXPECT_EQ(messages->texts(), QStringList{ExportPipeline::InvalidChoiceText}) << code;
    EXPECT_EQ(clipboardText(), Before) << code;
    EXPECT_EQ(ExportDoneWindowplain::existing(), nullptr) << code;
  }
}

TEST_F(ExportTest, AnEngineFailureFailsTheExportVisiblyAndKeepsTheClipboard) {
  KeyCodeSystemModule::EngineTables& tables = KeyCodeSystemModule::Tables();
  const auto saved = tables.Facts;
  tables.Facts.clear();
  exportWith(11, QStringLiteral("\u0628\u064A\u062A\n\u0643\u0644\u0628"));
  tables.Facts = saved;
  EXPECT_EQ(messages->texts(), QStringList{ExportPipeline::FailedText});
  EXPECT_EQ(Globals::CurrentExceptonNo, QStringLiteral("Export Engine-002"));
  EXPECT_EQ(clipboardText(), Before);
  EXPECT_EQ(ExportDoneWindowplain::existing(), nullptr);
}

TEST_F(ExportTest, TheWaitNoticeComesFirstAndARefusalShowsNone) {
  WaitNoticeWatcher watcher;
  exportWith(0, QStringLiteral("\u0628"));
  EXPECT_EQ(watcher.shown, QStringList{"Processing export..  Copying to Clipboard"});
  exportWith(250, QStringLiteral("\u0628"));
  EXPECT_EQ(watcher.shown.size(), 1);
}

TEST_F(ExportTest, CodeZeroChangesOnlyLineEndsDigitsAndNuls) {
  const QString typed = QString::fromUtf16(u"\u0628\u064A 12\r\nA\u00A0b \u0661\n\0x\r", 16);
  const struct {
    int32_t numbers;
    QString out;
  } cases[] = {
      {0, QString::fromUtf16(u"\u0628\u064A 12\rA\u00A0b \u0661\rx\r")},
      {1, QString::fromUtf16(u"\u0628\u064A \u0661\u0662\rA\u00A0b \u0661\rx\r")},
      {2, QString::fromUtf16(u"\u0628\u064A 12\rA\u00A0b 1\rx\r")},
  };
  for (const auto& c : cases) {
    setPreference("NumberConvertPopupMenu", c.numbers);
    exportWith(0, typed);
    EXPECT_EQ(clipboardText(), c.out) << c.numbers;
  }
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/plain")));
}

// Each line shaped in VAV mode, the lines joined last to first (the empty last line first), then
// the font encoding turns the whole text around: the lines come back in their order, each running
// right to left, and the empty line ends the text. Arabic letters only, with a lam-alef ligature.
TEST_F(ExportTest, VavFontsConvertTheLinesLastToFirstWithTheEmptyLineFirst) {
  // "Arab lam\n\nKalb\n"
  const QString typed =
      QStringLiteral("\u0639\u0631\u0628 \u0644\u0627\u0645\n\n\u0643\u0644\u0628\n");
  exportWith(301, typed);
  EXPECT_EQ(clipboardText(),
            QStringLiteral("\u0645\uFEFB \u0628\uFEAE\uFECB\r\r\uFE90\uFEE0\uFEDB\r"));
  // Without the empty last line.
  exportWith(301, QStringLiteral("\u0643\u0644\u0628\n\u0644\u0627\u0645"));
  EXPECT_EQ(clipboardText(), QStringLiteral("\uFE90\uFEE0\uFEDB\r\u0645\uFEFB"));
}

TEST_F(ExportTest, WithoutWrapTheSelectionAloneIsExported) {
  area()->SetText(QStringLiteral("\u0628\u064A\u062A \u0643\u0644\u0628"));
  QTextCursor cursor = area()->textCursor();
  cursor.setPosition(4);
  cursor.setPosition(7, QTextCursor::KeepAnchor);
  area()->setTextCursor(cursor);
  chooseCode(*window->EXPORTPopupMenu(), 11);
  window->Export();
  EXPECT_EQ(clipboardText(),
            ExportModule::ConvertForExport(QStringLiteral("\u0643\u0644\u0628"), 11, 0, u"\r"));
}

TEST_F(ExportTest, WrappedLinesExportAsShownOnScreen) {
  setPreference("WrapCheckBox", true);
  const QString word = QStringLiteral("\u0628\u0628\u0628\u0628");
  fitOneWordPerLine(word);
  const QString paragraph = QStringLiteral(
      "\u0628\u0628\u0628\u0628 \u062A\u062A\u062A\u062A "
      "\u062B\u062B\u062B\u062B");
  area()->SetText(paragraph);
  ASSERT_EQ(visualLines(), 3);
  const QString asShown = QStringLiteral(
      "\u0628\u0628\u0628\u0628\r\u062A\u062A\u062A\u062A\r"
      "\u062B\u062B\u062B\u062B");
  EXPECT_EQ(window->GetWrapedText(), asShown);

  for (const int32_t code : {0, 11, 301}) {
    exportWith(code, paragraph);
    EXPECT_EQ(clipboardText(), ExportModule::ConvertForExport(asShown, code, 0, u"\r")) << code;
  }

  // With a selection, only the selected characters, broken where they wrapped.
  QTextCursor cursor = area()->textCursor();
  cursor.setPosition(2);
  cursor.setPosition(12, QTextCursor::KeepAnchor);
  area()->setTextCursor(cursor);
  EXPECT_EQ(window->GetWrapedText(),
            QStringLiteral("\u0628\u0628\r\u062A\u062A\u062A\u062A\r\u062B\u062B"));
  window->Export();
  EXPECT_EQ(
      clipboardText(),
      ExportModule::ConvertForExport(
          QStringLiteral("\u0628\u0628\r\u062A\u062A\u062A\u062A\r\u062B\u062B"), 301, 0, u"\r"));
}

// Pasted text can hold the line and paragraph separators; each exports as one line end.
TEST_F(ExportTest, LineAndParagraphSeparatorsExportAsLineEnds) {
  const QString pasted =
      QStringLiteral("\u0628\u064A\u062A\u2028\u0643\u0644\u0628 12\u2029abc\u2028\u2028\u0645");
  const QString asLines =
      QStringLiteral("\u0628\u064A\u062A\r\u0643\u0644\u0628 12\rabc\r\r\u0645");
  for (const bool wrap : {false, true}) {
    setPreference("WrapCheckBox", wrap);
    for (const int32_t code : {0, 1, 2, 11, 21, 301}) {
      SCOPED_TRACE(testing::Message() << "wrap " << wrap << ", code " << code);
      exportWith(code, pasted);
      ASSERT_EQ(area()->Text().count(QChar(0x2028)), 3);  // kept in the typing area as pasted
      EXPECT_EQ(clipboardText(), ExportModule::ConvertForExport(asLines, code, 0, u"\r"));
      EXPECT_EQ(clipboardText().count(QLatin1Char('\r')), 4);
    }
  }
  // Code 0 puts the text as it is, its line ends as CR.
  setPreference("WrapCheckBox", false);
  exportWith(0, pasted);
  EXPECT_EQ(clipboardText(), asLines);
  // Each separator is a line end of its own, also next to CR or LF.
  EXPECT_EQ(ExportPipeline::withLineBreaks(QStringLiteral("a\u2028\nb\r\nc\u2029\rd\n\re")),
            QStringLiteral("a\r\rb\rc\r\rd\r\re"));
}

TEST_F(ExportTest, AWordBrokenByTheWrapKeepsAllItsLetters) {
  setPreference("WrapCheckBox", true);
  fitOneWordPerLine(QStringLiteral("abcd"));
  const QString word = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
  exportWith(0, word);
  const QString exported = clipboardText();
  ASSERT_GT(visualLines(), 2);
  EXPECT_EQ(exported.count(QLatin1Char('\r')), visualLines() - 1);
  EXPECT_EQ(QString(exported).remove(QLatin1Char('\r')), word);
}

// A window shrunk past the wrap mark: the mark comes back onto the ruler, the typing area is laid
// out again at the narrowest width and the wrapped export follows it, while the stored wanted
// position stays.
TEST_F(ExportTest, AWindowShrunkPastTheMarkKeepsTheMarkOnTheRulerAndExportsAsShown) {
  setPreference("WrapCheckBox", true);
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setPixelSize(10);
  area()->setFont(font);
  window->resize(1400, 654);
  QCoreApplication::processEvents();
  window->WrapCanvas()->SetPosition(1200);
  ASSERT_EQ(area()->geometry().left(), 1200);

  window->resize(961, 554);
  QCoreApplication::processEvents();
  const WrapCanvasClass* ruler = window->WrapCanvas();
  ASSERT_EQ(ruler->width(), 969);
  // The mark's last place: the ruler's width less what keeps a letter in view (at least 50).
  const int last = ruler->width() - ruler->ruler().RightReserve;
  ASSERT_LE(last, 919);
  EXPECT_EQ(ruler->ruler().WrapPosition, last);
  EXPECT_LE(ruler->ruler().WrapMarkRect.right(), ruler->width() - 1);
  EXPECT_EQ(area()->geometry(), QRect(last, 55, 961 - last - 3, 419));
  EXPECT_EQ(window->GuideCanvas()->x(), last - 3);
  EXPECT_EQ(SettingConvert::toInt32(JobGlobals::Preferences->value("WrapPosition")), 1200);
  EXPECT_EQ(SettingConvert::toInt32(JobGlobals::Preferences->value("GuidePosition")), last);

  // A word of two letters fits a line: the text breaks at blanks only, never between letters.
  const QString text = QStringLiteral("ab cd ef gh");
  exportWith(0, text);
  const QStringList lines = clipboardText().split(QLatin1Char('\r'));
  EXPECT_GT(lines.size(), 1);
  EXPECT_EQ(lines.join(QLatin1Char(' ')), text) << qPrintable(clipboardText());

  // Growing again leaves the mark where it is.
  window->resize(1100, 554);
  QCoreApplication::processEvents();
  EXPECT_EQ(ruler->ruler().WrapPosition, last);
  EXPECT_EQ(area()->geometry(), QRect(last, 55, 1100 - last - 3, 419));
}

TEST_F(ExportTest, TheFirstExportAsksForTheTargetAndUsesTheChoice) {
  setPreference("ExportApplicationSelected", false);
  answerChoice = [](ExporMenuSelectionWindow& w) {
    PreferencesExportMenuClass& menu = *w.EXPORTPopupMenu();
    menu.setCurrentIndex(menu.findText(QStringLiteral("Any Applications - VAV Fonts")));
  };
  const QString typed = QStringLiteral("\u0628\u064A\u062A 12");
  exportWith(0, typed);  // the row shown before the choice
  EXPECT_EQ(choicesShown, 1);
  EXPECT_FALSE(waitNoticeOpenAtChoice);  // before the wait notice
  EXPECT_EQ(window->EXPORTPopupMenu()->currentText(),
            QStringLiteral("Any Applications - VAV Fonts"));
  ASSERT_NE(ExportModule::ConvertForExport(typed, 301, 0, u"\r"),
            ExportModule::ConvertForExport(typed, 0, 0, u"\r"));
  EXPECT_EQ(clipboardText(), ExportModule::ConvertForExport(typed, 301, 0, u"\r"));
  EXPECT_TRUE(SettingConvert::toBool(preference("ExportApplicationSelected")));
  EXPECT_EQ(SettingConvert::toInt32(preference("EXPORTPopupMenuRowTag")), 301);

  // Both went into the defaults that new documents start from.
  JobGlobals::Preferences = makeSettingsDict();
  ASSERT_TRUE(DictionaryModule::LoadDictionaryFromLocalDB(QStringLiteral("GlobalPreferences")));
  EXPECT_TRUE(SettingConvert::toBool(preference("ExportApplicationSelected")));
  EXPECT_EQ(SettingConvert::toText(preference("EXPORTPopupMenu")),
            QStringLiteral("Any Applications - VAV Fonts"));

  // Asked once only.
  window->Export();
  EXPECT_EQ(choicesShown, 1);
}

TEST_F(ExportTest, OkWithoutAChoiceKeepsTheStoredRow) {
  setPreference("ExportApplicationSelected", false);
  setPreference("EXPORTPopupMenu", QStringLiteral("QuarkXpress - Unicode Fonts"));
  window->EXPORTPopupMenu()->Update();
  area()->SetText(QStringLiteral("\u0628\u064A\u062A"));
  window->Export();
  EXPECT_EQ(choicesShown, 1);
  EXPECT_EQ(ExporMenuSelectionWindow::existing(), nullptr);  // OK closed it
  EXPECT_EQ(window->EXPORTPopupMenu()->currentText(),
            QStringLiteral("QuarkXpress - Unicode Fonts"));
  EXPECT_EQ(clipboardText(),
            ExportModule::ConvertForExport(QStringLiteral("\u0628\u064A\u062A"), 21, 0, u"\r"));
}

TEST_F(ExportTest, TheTargetChoiceClosesByOkAlone) {
  ExporMenuSelectionWindow* w = ExporMenuSelectionWindow::instance();
  w->show();
  w->reject();
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(ExporMenuSelectionWindow::instance(), w);
  QPointer<ExporMenuSelectionWindow> shown(w);
  w->PushButton1()->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(ExporMenuSelectionWindow::existing(), nullptr);
  EXPECT_TRUE(SettingConvert::toBool(preference("ExportApplicationSelected")));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.isNull());  // destroyed: the next use builds a fresh one
}

TEST_F(ExportTest, TheNoticeFollowsUntilSilencedAndStaysSilencedAfterARestart) {
  exportWith(21, QStringLiteral("\u0628\u064A\u062A"));
  ExportDoneWindowplain* notice = ExportDoneWindowplain::existing();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->isVisible());
  EXPECT_EQ(notice->windowTitle(), QStringLiteral("Export Done"));
  EXPECT_EQ(notice->size(), QSize(536, 265));
  EXPECT_FALSE(notice->ExportInfoWindowCheckBox()->isChecked());

  window->Export();  // the open notice again, no second one
  EXPECT_EQ(ExportDoneWindowplain::existing(), notice);

  notice->ExportInfoWindowCheckBox()->click();
  EXPECT_TRUE(notice->close());  // the close box, not OK
  EXPECT_EQ(ExportDoneWindowplain::existing(), nullptr);
  EXPECT_FALSE(ExportNotices::aiDoneSilenced());  // the other notice's key is its own

  // A restart: the local settings saved, then read back from the preferences file.
  ASSERT_TRUE(PreferenceModule::SaveLocalSettings());
  DatabaseGlobal::ReleaseDatabaseGlobals();
  DatabaseGlobal::LocalDatabaseFolder = home_.path();
  DatabaseGlobal::LocalDatabaseFile = home_.path() + QStringLiteral("/QVPreferences.ispf");
  JobGlobals::LocalSettings = makeSettingsDict();
  ASSERT_TRUE(
      PreferenceModule::CreateLocalPreferences(PreferenceModule::LocalPreferencesTableList));
  ASSERT_TRUE(DictionaryModule::LoadDictionaryFromLocalDB(QStringLiteral("LocalSettings")));

  QGuiApplication::clipboard()->setText(Before);
  window->Export();
  EXPECT_EQ(ExportDoneWindowplain::existing(), nullptr);
  EXPECT_EQ(clipboardText(),
            ExportModule::ConvertForExport(QStringLiteral("\u0628\u064A\u062A"), 21, 0, u"\r"));
}

TEST_F(ExportTest, TheDrawingApplicationNoticeOpensTheInputSettingsAndStaysOpen) {
  int opened = 0;
  ExportNotices::setInputSourceSettingsOpener([&] { ++opened; });
  ExportNotices::showAIDone();
  ExportAIDoneWindowplain* notice = ExportAIDoneWindowplain::existing();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->size(), QSize(649, 368));
  notice->BevelButton1()->click();
  notice->BevelButton1()->click();
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(ExportAIDoneWindowplain::existing(), notice);
  notice->ExportInfoWindowCheckBoxForAI()->click();
  EXPECT_TRUE(ExportNotices::aiDoneSilenced());
  EXPECT_FALSE(ExportNotices::exportDoneSilenced());
  ExportNotices::setInputSourceSettingsOpener({});
}

// The notice names the main window as its owner, so that the window manager keeps it in front;
// shown again while it does, it stays on screen rather than being shown anew.
TEST_F(ExportTest, TheNoticeStandsInFrontOfTheMainWindow) {
  ExportNotices::showExportDone();
  ExportDoneWindowplain* notice = ExportDoneWindowplain::existing();
  ASSERT_NE(notice, nullptr);
  ASSERT_NE(window->windowHandle(), nullptr);
  EXPECT_EQ(notice->windowHandle()->transientParent(), window->windowHandle());

  QSignalSpy visibility(notice->windowHandle(), &QWindow::visibleChanged);
  ExportNotices::showExportDone();
  EXPECT_EQ(ExportDoneWindowplain::existing(), notice);
  EXPECT_TRUE(notice->isVisible());
  EXPECT_EQ(visibility.count(), 0);
}

}  // namespace
