/*
 * Checks how documents reach the program, against a recording shell and a fresh app per case.
 * Documents handed over by the desktop open only from the event loop, and only when start-up has
 * finished and the path is an existing file with the document extension. Hand-overs that come
 * during a modal run wait for it to end. Launch arguments become absolute paths. The preferences
 * command picks its window by whether a document is open, and Cancel takes the edit back.
 */
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include "app/ShellRun.h"
#include "core/DocumentState.h"
#include "tests/app/ShellFixture.h"
#include "tests/support/TempFolder.h"

namespace {

class HandOver : public ShellFixture {
 protected:
  // Creates an empty file and returns its path; the shell only records the open, so an empty file
  // is enough for a case that opens.
  QString make(const QString& name) {
    const QString path = QDir(files.path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
  }
  QTemporaryDir files;
};

TEST_F(HandOver, OnlyExistingDocumentsOpenOnceStartUpHasFinished) {
  // A folder with a document's name, so the case for it shows that the name alone does not open
  // it.
  QDir(files.path()).mkdir("folder.qvdf");
  struct Case {
    QString path;
    bool startedUp;
    bool opens;
  };
  // B.QVDF opens, so the extension is matched in any case; the last case is a real document handed
  // over before start-up, which still does not open.
  const Case cases[] = {
      {make("a.qvdf"), true, true},
      {make("B.QVDF"), true, true},
      {make("a.txt"), true, false},
      {QDir(files.path()).filePath("gone.qvdf"), true, false},
      {QDir(files.path()).filePath("folder.qvdf"), true, false},
      {QString(), true, false},
      {make("early.qvdf"), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    shell->calls.clear();
    Globals::ApplicationOpened = c.startedUp;
    auto app = makeApp();
    app->Event_OpenDocument(c.path);
    // The open may ask and show dialogs: it never runs inside the event that handed over.
    EXPECT_TRUE(shell->calls.isEmpty()) << qPrintable(shell->calls.join(" | "));
    QCoreApplication::processEvents();
    // The path handed over is kept even when nothing opens, as the empty, missing and early cases
    // show.
    EXPECT_EQ(app->ItemFromFinder(), c.path);
    EXPECT_EQ(shell->calls, c.opens ? QStringList{"open " + c.path} : QStringList{});
  }
}

// A hand-over that comes during a modal run waits until the run is over; hand-overs then open in
// the order they came, and one that comes while another is being opened waits its turn.
TEST_F(HandOver, HandOversDuringAModalRunOpenInOrderAfterIt) {
  const QString a = make("a.qvdf"), b = make("b.qvdf"), c = make("c.qvdf");
  Globals::ApplicationOpened = true;
  auto app = makeApp();
  // Handing c over from inside a's open puts c behind b, which is already waiting, so the order
  // stays a, b, c.
  shell->hooks["open " + a] = [&] { app->Event_OpenDocument(c); };  // during a's save question
  QStringList openedDuringTheRun;
  QDialog question;
  QTimer::singleShot(0, &question, [&] {
    app->Event_OpenDocument(a);
    app->Event_OpenDocument(b);
    // Events run inside the dialog's own loop must open nothing; the calls are captured here,
    // before the run ends.
    QCoreApplication::processEvents();
    openedDuringTheRun = shell->calls;
    question.accept();
  });
  question.exec();
  EXPECT_TRUE(openedDuringTheRun.isEmpty()) << qPrintable(openedDuringTheRun.join(" | "));
  // The opens come from the event loop once exec has returned, so the test waits for all three.
  EXPECT_TRUE(QTest::qWaitFor([&] { return shell->calls.size() == 3; }));
  EXPECT_EQ(shell->calls, (QStringList{"open " + a, "open " + b, "open " + c}));
}

TEST(LaunchDocuments, CommandLineBecomesAbsolutePaths) {
  const QString here = QDir::currentPath();
  // The first argument is skipped; options, empty strings and web links are dropped, relative
  // names are resolved against the current folder and file links are decoded, so a%20b.qvdf
  // becomes "a b.qvdf".
  const QStringList documents = launchDocumentsFrom(
      {"arabic-kalvo", "notes.qvdf", "/home/u/My Letter.qvdf", "file:///home/u/a%20b.qvdf",
       "--verbose", "", "https://example.org/x.qvdf"});
  EXPECT_EQ(documents,
            (QStringList{here + "/notes.qvdf", "/home/u/My Letter.qvdf", "/home/u/a b.qvdf"}));
}

class GlobalPreferences : public ShellFixture {};

TEST_F(GlobalPreferences, ModeFollowsTheOpenDocumentAndCancelTakesEditsBack) {
  ScopedTempFolder temp;
  struct Case {
    bool documentOpen, accepted;
    QStringList expected;
    QString fontAfter;
    bool documentChanged;  // only a change of the open document's own settings marks it
  };
  const Case cases[] = {
      {false, true, {"showPreferencesWindow defaults"}, "Changed", false},
      {false, false, {"showPreferencesWindow defaults"}, "Original", false},
      {true, true, {"showPreferencesWindow document", "UpdateDisplay "}, "Changed", true},
      {true, false, {"showPreferencesWindow document", "UpdateDisplay "}, "Original", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.documentOpen ? "document open" : "no document");
    SCOPED_TRACE(c.accepted ? "OK" : "Cancel");
    JobGlobals::Preferences = makeSettingsDict();
    JobGlobals::Preferences->set("TextFontPopupMenu", "Original");
    DocumentModule::JobNotSaved = false;
    shell->calls.clear();
    shell->jobOpened = c.documentOpen;
    shell->preferencesAccepted = c.accepted;
    const QString window =
        c.documentOpen ? "showPreferencesWindow document" : "showPreferencesWindow defaults";
    // The hook stands for the user editing the font inside the window that was shown.
    shell->hooks[window] = [] { JobGlobals::Preferences->set("TextFontPopupMenu", "Changed"); };
    auto app = makeApp();
    app->OpenGlobalPreferences();
    // The display is updated, with an empty argument, only when a document is open, whether OK or
    // Cancel was chosen.
    EXPECT_EQ(shell->calls, c.expected);
    EXPECT_EQ(SettingConvert::toText(JobGlobals::Preferences->value("TextFontPopupMenu")),
              c.fontAfter);
    // Only the document-open, OK case marks the document as changed.
    EXPECT_EQ(DocumentModule::JobNotSaved, c.documentChanged);
  }
}

}  // namespace
