// The desktop opens a document while the program asks a question: a second start of the built
// program hands the document over and ends without a word, the question stays the only one, and
// once it is answered the document opens in the window. Every answer to the question, the save
// dialog after it, a damaged document and hand-overs that overlap leave the program running.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include "storage/settings/DatabaseFileRead.h"
#include "tests/e2e/ServerThread.h"
#include "tests/e2e/WindowNames.h"
#include "tests/e2e/XSessionTest.h"
#include "tests/update/VersionFileText.h"

namespace {

const QString kOther = QStringLiteral("^Other\\.qvdf");

// The Mac layout of the first start makes this Arabic of these keys.
const QString kSourceKeys = QStringLiteral("lhv");
const QString kSourceText = QStringLiteral("ماد");
const QString kTypedKeys = QStringLiteral("fodv");
const QString kTypedText = QStringLiteral("بخيد");

// Buttons of the save question: Save is the default, Cancel the escape, Don't Save between them.
const QStringList kSave{QStringLiteral("Return")};
const QStringList kDontSave{QStringLiteral("Tab"), QStringLiteral("space")};
const QStringList kCancel{QStringLiteral("Escape")};

class HandOverEndToEndTest : public XSessionTest {
 protected:
  QString window(const QString& namePattern) {
    const QString found = x.waitForWindow(namePattern, 60000);
    EXPECT_FALSE(found.isEmpty()) << "no window named " << qPrintable(namePattern)
                                  << "; program output:\n"
                                  << qPrintable(x.programLog());
    return found;
  }
  void focus(const QString& window) {
    x.run(QStringLiteral("xdotool"),
          {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
  }
  // Starts the program for its first run and takes the first start's layout choice: the main
  // window, untitled.
  QString startFirstRun(const QString& program = QStringLiteral(AK_PROGRAM),
                        const QStringList& args = {}) {
    QString error;
    EXPECT_TRUE(x.startProgram(program, &error, args)) << qPrintable(error);
    const QString choice = window(WindowNames::FirstStartChoice);
    if (choice.isEmpty()) return QString();
    focus(choice);
    x.key({QStringLiteral("Return")});
    return window(WindowNames::Untitled);
  }
  // The built program started again with the documents: it hands them over and ends quietly.
  void handOver(const QString& document) {
    QString output;
    EXPECT_EQ(x.runAnotherStart(QStringLiteral(AK_PROGRAM), {document}, 30000, &output), 0)
        << qPrintable(output);
  }
  // Types the path into the save dialog and accepts it.
  void saveAs(const QString& path) {
    const QString dialog = x.waitForWindow(WindowNames::SaveDialog);
    ASSERT_FALSE(dialog.isEmpty()) << "no save dialog";
    focus(dialog);
    x.type(path);
    x.key({QStringLiteral("Return")});
    ASSERT_TRUE(x.waitUntilGone(WindowNames::SaveDialog));
  }
  // Types a text into the main window and saves it as Source.qvdf, then copies that document to
  // each of the names.
  void makeDocuments(const QString& main, const QStringList& names) {
    x.click(main, 400, 200);
    x.type(kSourceKeys);
    x.key({QStringLiteral("ctrl+s")});
    saveAs(document(QStringLiteral("Source")));
    ASSERT_FALSE(window(QStringLiteral("^Source\\.qvdf")).isEmpty());
    for (const QString& name : names)
      ASSERT_TRUE(QFile::copy(document(QStringLiteral("Source.qvdf")), document(name)));
  }
  QString document(const QString& name) const {
    return x.home() + QStringLiteral("/Documents/") + name;
  }
  // The text a document file holds, read as the program reads it.
  static QString savedText(const QString& file) {
    const QString table = QStringLiteral("DocumentSettings"), column = QStringLiteral("DocText");
    const DatabaseFileRead::Result read =
        DatabaseFileRead::readFirstRows(file, {{table, {column}}});
    if (read.problem != DatabaseFileRead::Problem::None) return QStringLiteral("<unreadable>");
    return read.value(table, column);
  }

  int questionsShown() {
    return int(
        x.run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                          QStringLiteral("--name"), WindowNames::Question})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .size());
  }
};

TEST_F(HandOverEndToEndTest, ADocumentHandedOverWhileAQuestionIsOpenOpensOnceItIsAnswered) {
  const QString main = startFirstRun();
  ASSERT_FALSE(main.isEmpty());

  // A saved letter, and a second document beside it.
  x.click(main, 400, 200);
  x.type(QStringLiteral("lhv"));
  x.key({QStringLiteral("ctrl+s")});
  const QString letter = document(QStringLiteral("Letter"));
  saveAs(letter);
  ASSERT_FALSE(window(WindowNames::Letter).isEmpty());
  const QString other = document(QStringLiteral("Other.qvdf"));
  ASSERT_TRUE(QFile::copy(letter + QStringLiteral(".qvdf"), other));

  // The letter changed, then closed: the save question is open.
  x.click(main, 400, 200);
  x.type(QStringLiteral(" fodv"));
  x.key({QStringLiteral("ctrl+w")});
  const QString question = window(WindowNames::Question);
  ASSERT_FALSE(question.isEmpty());

  handOver(other);
  // Nothing opened inside the question's run: no second question, the letter still in the window.
  QThread::msleep(1000);
  EXPECT_EQ(questionsShown(), 1);
  EXPECT_FALSE(x.windowShown(kOther));
  EXPECT_TRUE(x.windowShown(WindowNames::Letter));

  // Save: the letter is saved and closed, then the handed-over document opens.
  focus(question);
  x.key({QStringLiteral("Return")});
  EXPECT_FALSE(window(kOther).isEmpty());
  EXPECT_EQ(questionsShown(), 0);
  EXPECT_TRUE(x.programRunning());
}

// One run goes through the answers one after the other, each from where the one before left the
// window. The window holds unsaved text each time a document is handed over.
TEST_F(HandOverEndToEndTest, EveryAnswerToTheSaveQuestionOfAHandOverLeavesTheProgramRunning) {
  const QString main = startFirstRun();
  ASSERT_FALSE(main.isEmpty());
  // A saved document, copied to the documents that are handed over, and a damaged one.
  makeDocuments(main, {"A.qvdf", "B.qvdf", "C.qvdf", "D.qvdf"});
  ASSERT_FALSE(HasFatalFailure());
  {
    QFile damaged(document(QStringLiteral("Damaged.qvdf")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(4096, 'x'));
  }

  struct Case {
    const char* name;
    bool untitled;           // the unchanged document is closed first: an untitled one
    QStringList handedOver;  // one after the other, while the question is open
    QStringList answer;      // keys on the save question
    QString saveAs;          // the name given in the save dialog; empty: no dialog
    bool cannotBeOpened;     // the handed-over document is damaged: the program says so
    QString shownAfter;      // the main window's name once all is done
    QStringList unchanged;   // documents that keep the source's text
  };
  const Case cases[] = {
      {"Save, then a name in the save dialog",
       true,
       {"A.qvdf"},
       kSave,
       "Typed",
       false,
       "^A\\.qvdf",
       {}},
      {"Don't Save", false, {"B.qvdf"}, kDontSave, {}, false, "^B\\.qvdf", {"A.qvdf"}},
      {"Cancel keeps the document and its text",
       false,
       {"C.qvdf"},
       kCancel,
       {},
       false,
       "^B\\.qvdf\\*",
       {"B.qvdf", "C.qvdf"}},
      {"two hand-overs during one question open one after the other",
       false,
       {"C.qvdf", "D.qvdf"},
       kDontSave,
       {},
       false,
       "^D\\.qvdf",
       {"B.qvdf", "C.qvdf"}},
      {"a damaged document after Save and the save dialog",
       true,
       {"Damaged.qvdf"},
       kSave,
       "Typed Again",
       true,
       WindowNames::Untitled,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.untitled) {
      x.click(main, 400, 200);
      x.key({QStringLiteral("ctrl+n")});
      ASSERT_FALSE(window(WindowNames::Untitled).isEmpty());
    }
    x.click(main, 400, 200);
    x.type(kTypedKeys);
    QString question;
    for (const QString& name : c.handedOver) {
      handOver(document(name));
      if (question.isEmpty()) question = window(WindowNames::Question);
      ASSERT_FALSE(question.isEmpty());
    }
    // Nothing opened under the question: it stays the only one.
    QThread::msleep(500);
    EXPECT_EQ(questionsShown(), 1);
    focus(question);
    x.key(c.answer);
    if (!c.saveAs.isEmpty()) saveAs(document(c.saveAs));
    if (c.cannotBeOpened) {
      const QString message = window(WindowNames::Question);
      ASSERT_FALSE(message.isEmpty()) << "no word about the damaged document";
      focus(message);
      x.key({QStringLiteral("Return")});
    }
    ASSERT_FALSE(window(c.shownAfter).isEmpty());
    EXPECT_TRUE(x.waitUntilGone(WindowNames::Question));
    ASSERT_TRUE(x.programRunning()) << qPrintable(x.programLog());
    if (!c.saveAs.isEmpty()) {
      EXPECT_EQ(savedText(document(c.saveAs + QStringLiteral(".qvdf"))), kTypedText);
    }
    for (const QString& name : c.unchanged) {
      EXPECT_EQ(savedText(document(name)), kSourceText) << qPrintable(name);
    }
    // One main window, holding one document: none of the others shows.
    for (const QString& name : c.handedOver) {
      const QString pattern = QStringLiteral("^") + QRegularExpression::escape(name);
      if (!QRegularExpression(c.shownAfter).match(name).hasMatch()) {
        EXPECT_FALSE(x.windowShown(pattern)) << qPrintable(name);
      }
    }
  }
}

// The update offer is a window beside the main one: a hand-over asks its question and opens while
// it shows. The quit during the download is held by a message, and a hand-over then waits for it.
TEST_F(HandOverEndToEndTest, AHandOverWhileTheUpdateOfferOrTheDownloadMessageShowsOpensAfterIt) {
  // It offers a newer version, whose release comes so slowly that its download is still running
  // while the test looks.
  ServerThread server({});
  const QByteArray release = "/downloads/rel.tar.gz";
  server.setRoute(kVersionPath,
                  {200, versionFileText(server.base(), "99.0.0", server.base() + release)});
  server.setRoute(release,
                  {200, QByteArray(1 << 20, 'r'), LocalHttpServer::Behaviour::Stall, 4096});
  const QString main = startFirstRun(
      QStringLiteral(AK_UPDATING_PROGRAM),
      {QStringLiteral("--update-server"), server.base(), QStringLiteral("--check-at-start")});
  ASSERT_FALSE(main.isEmpty());
  const QString offer = window(WindowNames::UpdateCheck);
  ASSERT_FALSE(offer.isEmpty());
  makeDocuments(main, {"A.qvdf", "B.qvdf"});
  ASSERT_FALSE(HasFatalFailure());

  x.click(main, 400, 200);
  x.type(kTypedKeys);
  handOver(document("A.qvdf"));
  const QString question = window(WindowNames::Question);
  ASSERT_FALSE(question.isEmpty());
  focus(question);
  x.key(kDontSave);
  ASSERT_FALSE(window(QStringLiteral("^A\\.qvdf")).isEmpty());
  EXPECT_TRUE(x.windowShown(WindowNames::UpdateCheck));
  ASSERT_TRUE(x.programRunning()) << qPrintable(x.programLog());

  focus(offer);
  x.key({QStringLiteral("Return")});  // Download Update
  ASSERT_FALSE(window(QStringLiteral("^rel\\.tar\\.gz")).isEmpty()) << "no download under way";
  x.click(main, 400, 200);
  x.key({QStringLiteral("ctrl+q")});
  const QString message = window(WindowNames::Question);
  ASSERT_FALSE(message.isEmpty()) << "the quit did not say that a download runs";
  handOver(document("B.qvdf"));
  QThread::msleep(500);
  EXPECT_EQ(questionsShown(), 1);
  EXPECT_FALSE(x.windowShown(QStringLiteral("^B\\.qvdf")));
  focus(message);
  x.key({QStringLiteral("Return")});
  ASSERT_FALSE(window(QStringLiteral("^B\\.qvdf")).isEmpty());
  EXPECT_TRUE(x.waitUntilGone(WindowNames::Question));
  ASSERT_TRUE(x.programRunning()) << qPrintable(x.programLog());
  EXPECT_EQ(savedText(document("Source.qvdf")), kSourceText);
  EXPECT_EQ(savedText(document("A.qvdf")), kSourceText);
}

}  // namespace
