// The built program as a user meets it: first start on a display of its own, Arabic typed on the
// U.S. keys through the X server, an export with every row of the export-format menu read back
// from the clipboard, a save, a quit, a second start and the document opened again; and a start a
// week later whose update check finds a newer release on a local server.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <functional>
#include <vector>

#include "controls/PreferencesExportMenuClass.h"
#include "mainwindow/ExportPipeline.h"
#include "tests/e2e/ServerThread.h"
#include "tests/e2e/WindowNames.h"
#include "tests/e2e/XSessionTest.h"
#include "tests/support/EngineSetup.h"
#include "tests/update/VersionFileText.h"

namespace {

// Keys on the U.S. keyboard, and the Arabic the built-in Mac layout (the first start's choice)
// makes of them: three lines, the second with digits and the Arabic comma, the third begun with
// Shift+Return.
const QString kFirstLineKeys = QStringLiteral("lhv fodv");
const QString kSecondLineKeys = QStringLiteral("12 ,");
const QString kThirdLineKeys = QStringLiteral("hg");
const QString kTypedArabic = QStringLiteral("ماد بخيد\r١٢ ،\rال");

const QString kSentinel = QStringLiteral("clipboard before the export");

struct FormatRow {
  QString text;
  int32_t code;
  int keyDowns;  // Down presses from the first row; separators are passed over
};

// The export-format menu's rows as the program builds them.
std::vector<FormatRow> formatRows() {
  PreferencesExportMenuClass menu;
  menu.LoadMenus();
  std::vector<FormatRow> rows;
  for (int i = 0; i < menu.count(); ++i) {
    const int32_t code = menu.itemData(i).toInt();
    if (code == PreferencesExportMenuClass::SeparatorTag) continue;
    rows.push_back({menu.itemText(i), code, int(rows.size())});
  }
  return rows;
}

class EndToEndTest : public XSessionTest {
 protected:
  static void SetUpTestSuite() { setUpProgramEngineTables(); }

  void startProgram(const QString& program = QStringLiteral(AK_PROGRAM),
                    const QStringList& args = {}) {
    QString error;
    ASSERT_TRUE(x.startProgram(program, &error, args)) << qPrintable(error);
  }

  // The first start's layout choice, answered with its default.
  void chooseDefaultLayout() {
    const QString choice = x.waitForWindow(WindowNames::FirstStartChoice, 60000);
    ASSERT_FALSE(choice.isEmpty()) << "no layout choice at the first start:\n"
                                   << qPrintable(x.programLog());
    x.run(QStringLiteral("xdotool"),
          {QStringLiteral("windowfocus"), QStringLiteral("--sync"), choice});
    x.key({QStringLiteral("Return")});
  }

  // Whether the window comes to name the owner as its own (the offer may show before the main
  // window and be tied to it once that is there).
  bool ownedBy(const QString& window, const QString& owner) {
    QDeadlineTimer deadline(15000);
    while (x.transientFor(window) != owner) {
      if (deadline.hasExpired()) return false;
      QThread::msleep(100);
    }
    return true;
  }

  // Waits for the main window with the name; on failure says what the program wrote.
  QString mainWindow(const QString& namePattern) {
    const QString window = x.waitForWindow(namePattern, 60000);
    EXPECT_FALSE(window.isEmpty())
        << "no window named " << qPrintable(namePattern) << "; program output:\n"
        << qPrintable(x.programLog());
    return window;
  }

  // A click in the typing area: the window takes the keys again (there is no window manager to
  // give it back after a dialog).
  void focusTypingArea(const QString& window) { x.click(window, 400, 200); }

  // Chooses a row of the main window's export-format menu through its pop-up list, by keys.
  void chooseFormat(const QString& window, const FormatRow& row) {
    const XSession::Size size = x.windowSize(window);
    const QSet<QString> before = x.visibleWindows();
    x.click(window, size.width - 241, size.height - 31);
    const QString popup = x.waitForNewWindow(before);
    ASSERT_FALSE(popup.isEmpty()) << "the export-format list did not open";
    QStringList keys{QStringLiteral("Home")};
    for (int i = 0; i < row.keyDowns; ++i) keys << QStringLiteral("Down");
    keys << QStringLiteral("Return");
    x.key(keys);
    ASSERT_TRUE(x.waitUntilWindowGone(popup)) << "the export-format list stayed open";
  }

  // Clicks Export and returns what the clipboard then holds. The first export asks for the
  // target application first and shows the notice afterwards (atNotice sees it); the notice is
  // silenced there unless atNotice closed it.
  QString exportNow(const QString& window, bool firstExport,
                    const std::function<void(const QString&)>& atNotice = {}) {
    x.setClipboard(kSentinel);
    EXPECT_EQ(x.clipboard(), kSentinel);
    const XSession::Size size = x.windowSize(window);
    x.click(window, size.width - 61, size.height - 31);
    if (firstExport) {
      const QString choice = x.waitForWindow(WindowNames::ExportChoice);
      EXPECT_FALSE(choice.isEmpty()) << "the first export did not ask for the application";
      if (!choice.isEmpty()) {
        const XSession::Size s = x.windowSize(choice);
        x.click(choice, s.width - 64, s.height - 31);  // OK
      }
    }
    QString text;
    QDeadlineTimer deadline(30000);
    while ((text = x.clipboard()) == kSentinel && !deadline.hasExpired()) QThread::msleep(100);
    if (firstExport) {
      const QString notice = x.waitForWindow(WindowNames::ExportDone);
      EXPECT_FALSE(notice.isEmpty()) << "no notice after the first export";
      if (!notice.isEmpty() && atNotice) atNotice(notice);
      if (!notice.isEmpty() && x.windowShown(WindowNames::ExportDone)) {
        const XSession::Size s = x.windowSize(notice);
        x.click(notice, 26, s.height - 31);            // "Do not show this message again"
        x.click(notice, s.width - 72, s.height - 31);  // OK
        EXPECT_TRUE(x.waitUntilGone(WindowNames::ExportDone));
      }
    }
    return text;
  }

  // Types the path into the open file dialog's name field and accepts it.
  void answerFileDialog(const QString& dialogPattern, const QString& path) {
    ASSERT_FALSE(x.waitForWindow(dialogPattern).isEmpty())
        << "no dialog " << qPrintable(dialogPattern);
    x.type(path);
    x.key({QStringLiteral("Return")});
    ASSERT_TRUE(x.waitUntilGone(dialogPattern));
  }

  void quitProgram(const QString& window) {
    focusTypingArea(window);
    x.key({QStringLiteral("ctrl+q")});
    EXPECT_EQ(x.waitForProgramExit(30000), 0) << qPrintable(x.programLog());
  }
};

TEST_F(EndToEndTest, TypesExportsEveryFormatSavesAndReopensAfterARestart) {
  const std::vector<FormatRow> rows = formatRows();
  ASSERT_GE(rows.size(), 2u);
  ASSERT_EQ(rows.back().code, 0);  // the last row leaves the text as typed
  const QString document = x.home() + QStringLiteral("/Documents/Letter");

  // First start: the layout choice comes first; its default (Mac Arabic) is saved with Return.
  startProgram();
  chooseDefaultLayout();
  ASSERT_FALSE(HasFatalFailure());
  const QString window = mainWindow(WindowNames::Untitled);
  ASSERT_FALSE(window.isEmpty());

  focusTypingArea(window);
  x.type(kFirstLineKeys);
  x.key({QStringLiteral("Return")});
  x.type(kSecondLineKeys);
  x.key({QStringLiteral("shift+Return")});
  x.type(kThirdLineKeys);

  QString lastExport;
  for (const FormatRow& row : rows) {
    SCOPED_TRACE(qPrintable(row.text));
    chooseFormat(window, row);
    ASSERT_FALSE(HasFatalFailure());
    lastExport = exportNow(window, &row == &rows.front());
    ASSERT_NE(lastExport, kSentinel) << "nothing reached the clipboard";
    EXPECT_EQ(lastExport, ExportPipeline::convertForTarget(kTypedArabic, row.code, 0))
        << "clipboard: " << qPrintable(lastExport);
  }
  // The keys made the Arabic the layout promises.
  EXPECT_EQ(lastExport, kTypedArabic) << "clipboard: " << qPrintable(lastExport);

  focusTypingArea(window);
  x.key({QStringLiteral("ctrl+s")});
  answerFileDialog(WindowNames::SaveDialog, document);
  ASSERT_FALSE(mainWindow(WindowNames::Letter).isEmpty());
  EXPECT_TRUE(QFileInfo(document + QStringLiteral(".qvdf")).isFile());
  quitProgram(window);
  ASSERT_FALSE(HasFatalFailure());

  // Second start: no layout choice any more, a new untitled document, then the saved one.
  startProgram();
  const QString again = mainWindow(WindowNames::Untitled);
  ASSERT_FALSE(again.isEmpty());
  EXPECT_FALSE(x.windowShown(WindowNames::FirstStartChoice));
  focusTypingArea(again);
  x.key({QStringLiteral("ctrl+o")});
  answerFileDialog(WindowNames::OpenDialog, document + QStringLiteral(".qvdf"));
  ASSERT_FALSE(mainWindow(WindowNames::Letter).isEmpty());

  // The document brings back its text and its export format: the same export as before.
  EXPECT_EQ(exportNow(again, false), lastExport);
}

// The weekly check at start-up finds a newer release: the offer, and the notice after an export,
// are windows of the main window's own (the window manager is told so and keeps them in front
// of it), and the main window opens where it opens without the check. Return closes the notice.
TEST_F(EndToEndTest, TheUpdateOfferAndTheExportNoticeBelongToTheMainWindowWhichOpensInItsPlace) {
  ServerThread server(
      {{kVersionPath,
        {200, "<Version><;>9.9.9<;;><urllinux><;>http://127.0.0.1:1/rel.tar.gz<;;>"}}});
  const QString program = QStringLiteral(AK_UPDATING_PROGRAM);

  // The first start only notes the date of the check.
  startProgram(program);
  chooseDefaultLayout();
  ASSERT_FALSE(HasFatalFailure());
  const QString first = mainWindow(WindowNames::Untitled);
  ASSERT_FALSE(first.isEmpty());
  // The program places the main window itself, so that a window manager keeps it there.
  const QPoint withoutCheck = x.windowPosition(first);
  EXPECT_EQ(x.askedPosition(first), std::optional<QPoint>(withoutCheck));
  quitProgram(first);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(server.requests(), 0);

  // Eight days later the start checks, and the offer comes up.
  startProgram(program, {QStringLiteral("--update-server"), server.base(),
                         QStringLiteral("--days-later"), QStringLiteral("8")});
  const QString window = mainWindow(WindowNames::Untitled);
  ASSERT_FALSE(window.isEmpty());
  const QString offer = x.waitForWindow(WindowNames::UpdateCheck);
  ASSERT_FALSE(offer.isEmpty()) << "no offer; requests: " << server.requests() << "\n"
                                << qPrintable(x.programLog());
  EXPECT_TRUE(ownedBy(offer, window))
      << "the offer names " << qPrintable(x.transientFor(offer))
      << " as its owner, not the main window " << qPrintable(window);
  EXPECT_EQ(x.windowPosition(window), withoutCheck);
  EXPECT_EQ(x.askedPosition(window), std::optional<QPoint>(withoutCheck));

  x.click(offer, 257 + 68, 127 + 10);  // Remind me Later
  ASSERT_TRUE(x.waitUntilGone(WindowNames::UpdateCheck));
  focusTypingArea(window);
  x.type(kFirstLineKeys);
  const QString exported = exportNow(window, true, [&](const QString& notice) {
    EXPECT_TRUE(ownedBy(notice, window))
        << "the notice names " << qPrintable(x.transientFor(notice)) << " as its owner";
    // The keyboard's way out: the focus starts on OK, which Return presses.
    x.run(QStringLiteral("xdotool"),
          {QStringLiteral("windowfocus"), QStringLiteral("--sync"), notice});
    x.key({QStringLiteral("Return")});
    EXPECT_TRUE(x.waitUntilGone(WindowNames::ExportDone, 10000)) << "Return left the notice open";
  });
  EXPECT_NE(exported, kSentinel);
}

}  // namespace
