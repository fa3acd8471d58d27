// The main window's commands through the menu bar in a real run: a home of its own, the real
// preferences and document files, the window offscreen, and the questions and dialogs answered
// by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QWindow>

#include "controls/CanvasButtonClass.h"
#include "controls/PreferencesExportMenuClass.h"
#include "controls/TypingCapacity.h"
#include "core/SettingValue.h"
#include "keyboard/KeyboardWindow.h"
#include "mainwindow/MainWindow.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/JobGlobals.h"
#include "tests/app/LiveRunFixture.h"
#include "tests/support/KindsOfText.h"

namespace {

using MainWindowCommandsTest = LiveRunFixture;

TEST_F(MainWindowCommandsTest, TheFileMenuFollowsTheDocumentThroughItsStates) {
  struct Expect {
    const char* state;
    bool fileNew, save, saveAs, close;
  };
  auto check = [](const Expect& e) {
    SCOPED_TRACE(e.state);
    CommandRouter::instance().updateMenus();
    EXPECT_EQ(item("FileNew").enabled(), e.fileNew);
    EXPECT_EQ(item("FileSave").enabled(), e.save);
    EXPECT_EQ(item("FileSaveAs").enabled(), e.saveAs);
    EXPECT_EQ(item("FileClose").enabled(), e.close);
    EXPECT_TRUE(item("FileOpen").enabled());
    EXPECT_FALSE(item("EditView").enabled());
  };
  check({"new untitled", false, false, false, false});
  type(QStringLiteral("ب"));
  check({"untitled, typed in", false, true, false, true});
  savedDocument("Letter.qvdf", QString());
  check({"just saved", true, false, true, false});
  type(QStringLiteral("ت"));
  check({"saved, typed in", false, true, true, true});
}

TEST_F(MainWindowCommandsTest, SavingAnUntitledDocumentKeepsItUntilAFileIsChosenAndReopens) {
  type(QStringLiteral("نص أول"));
  dialogs->queueAnswer(QString());  // the save dialog is cancelled
  run("FileSave");
  EXPECT_TRUE(DocumentModule::JobOpened);
  EXPECT_TRUE(DocumentModule::JobNotSaved);
  EXPECT_TRUE(DocumentModule::TemporaryDocument);
  EXPECT_TRUE(DatabaseGlobal::ItemDatabaseFileoriginal.isEmpty());
  EXPECT_TRUE(QFileInfo(DatabaseGlobal::ItemDatabaseFile).isFile());
  EXPECT_EQ(area()->Text(), QStringLiteral("نص أول"));

  const QString file = document("Letter.qvdf");
  dialogs->queueAnswer(file);
  run("FileSave");
  EXPECT_TRUE(QFileInfo(file).isFile());
  EXPECT_FALSE(DocumentModule::JobNotSaved);
  EXPECT_FALSE(window->isWindowModified());
  EXPECT_EQ(window->Title(), QStringLiteral("Letter.qvdf"));
  EXPECT_EQ(window->windowFilePath(), file);

  // Changes dropped at Close never reach the file; the window goes on with a new document.
  type(QStringLiteral(" ثم تغيير"));
  messages->queueAnswer(kDontSave);
  run("FileClose");
  EXPECT_TRUE(DocumentModule::TemporaryDocument);
  EXPECT_TRUE(area()->Text().isEmpty());
  EXPECT_EQ(MainWindow::existing(), window.data());

  dialogs->queueAnswer(file);
  run("FileOpen");
  EXPECT_EQ(area()->Text(), QStringLiteral("نص أول"));
  EXPECT_FALSE(DocumentModule::JobNotSaved);
  EXPECT_FALSE(DocumentModule::TemporaryDocument);
}

TEST_F(MainWindowCommandsTest, QuitWithChangesEndsOnlyWhenTheQuestionIsNotCancelled) {
  struct Case {
    const char* name;
    Answer answer;
    bool quits;
  };
  const Case cases[] = {
      {"Cancel", kCancel, false}, {"Save", kSave, true}, {"Don't Save", kDontSave, true}};
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) {
      endRun();
      startRun();
    }
    first = false;
    type(QStringLiteral("كلمة"));
    messages->queueAnswer(c.answer);
    const QString file = document(QStringLiteral("Quit %1.qvdf").arg(c.answer));
    if (c.answer == kSave) dialogs->queueAnswer(file);
    EXPECT_EQ(app->requestQuit(), c.quits);
    EXPECT_EQ(messages->texts(), QStringList{kSaveQuestion});
    EXPECT_EQ(QFileInfo(file).isFile(), c.answer == kSave);
    if (!c.quits) {
      // The document is kept as it was, and the next quit asks again.
      ASSERT_TRUE(window);
      EXPECT_EQ(area()->Text(), QStringLiteral("كلمة"));
      EXPECT_TRUE(DocumentModule::JobNotSaved);
      EXPECT_FALSE(DocumentModule::SafeForQuit);
      messages->queueAnswer(kCancel);
      EXPECT_FALSE(app->requestQuit());
      EXPECT_EQ(messages->recorded.size(), 2);
    }
  }
}

TEST_F(MainWindowCommandsTest, TheLayoutCommandsStoreTheMethodCheckTheItemAndRefreshTheDisplay) {
  struct Case {
    const char* item;
    int32_t method;
  };
  const char* layouts[] = {"KeyboardsUStoMacArabic", "KeyboardsUStoPcArabic",
                           "KeyboardsSystemKeyboard"};
  for (const Case& c : {Case{"KeyboardsUStoPcArabic", 1}, Case{"KeyboardsSystemKeyboard", 2},
                        Case{"KeyboardsUStoMacArabic", 0}}) {
    SCOPED_TRACE(c.item);
    DocumentModule::JobNotSaved = false;
    window->SetModifiedMark(false);
    EXPECT_TRUE(run(c.item));
    EXPECT_EQ(SettingConvert::toInt32(
                  JobGlobals::Preferences->value(QStringLiteral("InputMethodPopupMenu"))),
              c.method);
    CommandRouter::instance().updateMenus();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(item(layouts[i]).checked(), i == c.method) << i;
    EXPECT_EQ(item("KeyboardEnableArabic").enabled(), c.method != 2);
    // The display was brought in line with the new method: the document counts as changed.
    EXPECT_TRUE(DocumentModule::JobNotSaved);
    EXPECT_TRUE(window->isWindowModified());
  }
}

TEST_F(MainWindowCommandsTest, EnableArabicTypingTurnsTheStateItsCheckMarkShowsAround) {
  const bool start = DocumentModule::ArabicInputEnabled;
  for (bool expected : {!start, start}) {
    CommandRouter::instance().updateMenus();
    EXPECT_EQ(item("KeyboardEnableArabic").checked(), !expected);
    EXPECT_TRUE(run("KeyboardEnableArabic"));
    EXPECT_EQ(DocumentModule::ArabicInputEnabled, expected);
    EXPECT_EQ(window->ArabicInputButton()->value, expected);
  }
}

TEST_F(MainWindowCommandsTest, OpenAsksFirstAndACancelledDialogKeepsTheChanges) {
  const QString other = savedDocument("Other.qvdf", QStringLiteral("آخر"));
  type(QStringLiteral(" جديد"));
  messages->recorded.clear();

  // Cancel at the question: the open dialog is never shown.
  const qsizetype dialogsBefore = dialogs->asked.size();
  messages->queueAnswer(kCancel);
  run("FileOpen");
  EXPECT_EQ(dialogs->asked.size(), dialogsBefore);

  // Don't Save, then the open dialog cancelled: the unsaved text still counts as changed.
  messages->recorded.clear();
  messages->queueAnswer(kDontSave);
  dialogs->queueAnswer(QString());
  run("FileOpen");
  EXPECT_EQ(messages->texts(), (QStringList{kCloseFirst, saveQuestion("Other.qvdf")}));
  EXPECT_EQ(dialogs->asked.size(), dialogsBefore + 1);
  EXPECT_TRUE(DocumentModule::JobNotSaved);
  EXPECT_EQ(area()->Text(), QStringLiteral("آخر جديد"));
  EXPECT_EQ(DatabaseGlobal::ItemDatabaseFileoriginal, other);
}

TEST_F(MainWindowCommandsTest, AFailedSaveSaysSoAndKeepsTheDocumentChanged) {
  QDir(documents()).mkdir("Gone");
  const QString file = savedDocument("Gone/Letter.qvdf", QStringLiteral("أول"));
  type(QStringLiteral("مهم"));
  ASSERT_TRUE(QDir(QFileInfo(file).absolutePath()).removeRecursively());
  messages->recorded.clear();
  run("FileSave");
  EXPECT_TRUE(messages->texts().contains(QStringLiteral("The document could not be saved")))
      << qPrintable(messages->texts().join(" | "));
  EXPECT_TRUE(DocumentModule::JobNotSaved);
  EXPECT_TRUE(window->isWindowModified());
  EXPECT_EQ(area()->Text(), QStringLiteral("أولمهم"));
}

TEST_F(MainWindowCommandsTest, NewLeavesNoPermissionToCloseUnasked) {
  savedDocument("Letter.qvdf", QStringLiteral("نص"));
  ASSERT_TRUE(item("FileNew").enabled());
  run("FileNew");
  EXPECT_TRUE(DocumentModule::JobOpened);
  EXPECT_TRUE(DocumentModule::TemporaryDocument);
  EXPECT_FALSE(DocumentModule::SafeForQuit);
  EXPECT_FALSE(window->ReadyToClose);
  EXPECT_EQ(MainWindow::existing(), window.data());

  type(QStringLiteral("ب"));
  messages->queueAnswer(kCancel);
  EXPECT_FALSE(app->requestQuit());
  EXPECT_EQ(messages->texts(), QStringList{kSaveQuestion});
  ASSERT_TRUE(window);
}

TEST_F(MainWindowCommandsTest, TheEditingKeysOfTheTypingAreaRunTheMenuCommands) {
  QSignalSpy chosen(&MenuBar1::instance(), &MenuBar1::itemChosen);
  area()->setFocus();
  type(QStringLiteral("abc"));
  QTest::keyClick(area(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(area()->textCursor().selectedText(), QStringLiteral("abc"));
  QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
  QTest::keyClick(area(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(area()->Text(), QStringLiteral("xy"));
  QTest::keyClick(area(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(area()->Text(), QStringLiteral("abc"));
  QTest::keyClick(area(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(area()->Text(), QStringLiteral("xy"));
  QStringList names;
  for (const QList<QVariant>& args : chosen) names << args.at(0).toString();
  EXPECT_EQ(names, (QStringList{"EditSelectAll", "EditPaste", "EditUndoMenu", "EditRedoMenu"}));
}

// The edit commands act on the typing area's selection while the keyboard focus is on a control
// of the toolbar.
TEST_F(MainWindowCommandsTest, CutCopyAndSelectAllFollowTheTypingAreaWithTheFocusElsewhere) {
  type(QStringLiteral("كتب درس"));
  QTextCursor cursor = area()->textCursor();
  cursor.setPosition(0);
  cursor.setPosition(3, QTextCursor::KeepAnchor);
  area()->setTextCursor(cursor);
  window->EXPORTPopupMenu()->setFocus();
  ASSERT_FALSE(area()->hasFocus());
  ASSERT_TRUE(window->EXPORTPopupMenu()->hasFocus());

  CommandRouter::instance().updateMenus();
  for (const char* name : {"EditCut", "EditCopy", "EditClear", "EditSelectAll"})
    EXPECT_TRUE(item(name).enabled()) << name;
  EXPECT_TRUE(run("EditCopy"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("كتب"));
  EXPECT_TRUE(run("EditCut"));
  EXPECT_EQ(area()->Text(), QStringLiteral(" درس"));
  // The cut is an edit like any other: Undo brings the text back.
  EXPECT_TRUE(run("EditUndoMenu"));
  EXPECT_EQ(area()->Text(), QStringLiteral("كتب درس"));

  // Without a selection only Select All is offered; it selects the typing area's text.
  window->EXPORTPopupMenu()->setFocus();
  CommandRouter::instance().updateMenus();
  EXPECT_FALSE(item("EditCut").enabled());
  EXPECT_FALSE(item("EditCopy").enabled());
  EXPECT_FALSE(item("EditClear").enabled());
  EXPECT_TRUE(item("EditSelectAll").enabled());
  run("EditSelectAll");
  EXPECT_EQ(area()->textCursor().selectedText(), QStringLiteral("كتب درس"));
  CommandRouter::instance().updateMenus();
  EXPECT_TRUE(item("EditCut").enabled());

  // An empty typing area offers none of them.
  area()->SetText(QString());
  window->EXPORTPopupMenu()->setFocus();
  CommandRouter::instance().updateMenus();
  for (const char* name : {"EditCut", "EditCopy", "EditClear", "EditSelectAll"})
    EXPECT_FALSE(item(name).enabled()) << name;
}

// A document whose text the typing area cannot lay out (written by some other means) is refused
// with a message before any of it is taken over; the program goes on and opens the next one.
TEST_F(MainWindowCommandsTest, ADocumentTooLargeForTheTypingAreaIsRefusedWithAMessage) {
  const QString fits = savedDocument("Fits.qvdf", QStringLiteral("نص"));
  QString large;
  while (large.size() <= TypingCapacity::kCharacterLimit)
    large += QStringLiteral("كتب الطالب درسه في المكتبة\n");
  // Past the typing area's own checks, straight into its document, and saved.
  area()->document()->setPlainText(large);
  dialogs->queueAnswer(document("Large.qvdf"));
  run("FileSaveAs");
  ASSERT_FALSE(DocumentModule::JobNotSaved);
  run("FileClose");
  messages->recorded.clear();
  const QString open = area()->Text();
  const QString openFile = DatabaseGlobal::ItemDatabaseFile;

  dialogs->queueAnswer(document("Large.qvdf"));
  run("FileOpen");
  ASSERT_EQ(messages->recorded.size(), 1) << qPrintable(messages->texts().join(" | "));
  EXPECT_EQ(messages->recorded[0].message,
            QStringLiteral("The document \"Large.qvdf\" could not be opened."));
  EXPECT_TRUE(messages->recorded[0].explanation.startsWith(
      QStringLiteral("The typing area takes texts of up to 3 MB (1,572,864 characters)")));
  // The document that was open stays as it was.
  ASSERT_TRUE(window);
  EXPECT_EQ(area()->Text(), open);
  EXPECT_EQ(DatabaseGlobal::ItemDatabaseFile, openFile);

  messages->recorded.clear();
  dialogs->queueAnswer(fits);
  run("FileOpen");
  EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
  EXPECT_EQ(area()->Text(), QStringLiteral("نص"));
}

// Documents holding each kind of text (written past the typing area's checks): the legitimate
// ones open, the ones whose layout would freeze the window are refused with their explanation;
// the file is never changed.
TEST_F(MainWindowCommandsTest, DocumentsOfEveryKindOfTextOpenAndWhatWouldFreezeIsRefused) {
  const auto bytesOf = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  int number = 0;
  for (const KindOfText& kind : kindsOfText()) {
    SCOPED_TRACE(kind.name);
    const QString name = QStringLiteral("Kind%1.qvdf").arg(++number);
    run("FileNew");
    area()->document()->setPlainText(kind.text);
    dialogs->queueAnswer(document(name));
    run("FileSave");
    ASSERT_FALSE(DocumentModule::JobNotSaved) << qPrintable(messages->texts().join(" | "));
    run("FileClose");
    messages->recorded.clear();
    const QByteArray stored = bytesOf(document(name));
    ASSERT_FALSE(stored.isEmpty());

    dialogs->queueAnswer(document(name));
    run("FileOpen");
    ASSERT_TRUE(window);
    if (kind.refusal.isEmpty()) {
      EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
      EXPECT_EQ(area()->Text(), asTyped(kind.text));
      run("FileClose");
    } else {
      ASSERT_EQ(messages->recorded.size(), 1) << qPrintable(messages->texts().join(" | "));
      EXPECT_EQ(messages->recorded[0].message,
                QStringLiteral("The document \"%1\" could not be opened.").arg(name));
      EXPECT_TRUE(messages->recorded[0].explanation.startsWith(kind.refusal))
          << qPrintable(messages->recorded[0].explanation);
    }
    EXPECT_EQ(bytesOf(document(name)), stored);
  }
}

// The floating Keyboard Assistant may become the active window: the menu shortcuts still reach
// the main window's document commands.
TEST_F(MainWindowCommandsTest, ShortcutsReachTheMainWindowWhileTheKeyboardAssistantIsActive) {
  window->KeyboardButton_Action();
  QPointer<KeyboardWindow> assistant = KeyboardWindow::instance();
  ASSERT_TRUE(assistant);
  // As a window manager does it (isActiveWindow() would already hold through the main window).
  assistant->windowHandle()->requestActivate();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == assistant; }));
  EXPECT_EQ(CommandRouter::instance().frontWindow(), window.data());

  type(QStringLiteral("نص"));
  const QString file = document("Letter.qvdf");
  dialogs->queueAnswer(file);
  QTest::keyClick(assistant, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(QFileInfo(file).isFile());
  EXPECT_FALSE(DocumentModule::JobNotSaved);

  type(QStringLiteral(" ثم"));
  QTest::keyClick(assistant, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(area()->Text(), QStringLiteral("نص"));
  if (assistant) assistant->close();
}

}  // namespace
