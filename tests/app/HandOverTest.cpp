// Documents handed over by the desktop in a real run, through the program's own open routine:
// during a save question, several on one command line, and from a second start of the program.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QTimer>

#include "tests/app/LiveRunFixture.h"

namespace {

const QString kUntitled = QStringLiteral("Untitled Arabic Text*");

// Asks every question in a modal run of its own, as a message box does, runs the test's step
// inside it and answers from a queue (Cancel when empty).
class QuestionsInAModalRun final : public Services::MessageService {
 public:
  void alert(const QString&, const QString&, Services::AlertIcon) override {}
  bool question(const QString& message, const QString& explanation) override {
    return choose(message, explanation, {}, 0, 0) == 1;
  }
  int choose(const QString& message, const QString&, const QStringList&, int, int cancel) override {
    asked << message;
    QDialog box;
    QTimer::singleShot(0, &box, [this, &box] {
      if (during) std::exchange(during, nullptr)();
      box.accept();
    });
    box.exec();
    return answers.isEmpty() ? cancel : answers.takeFirst();
  }

  std::function<void()> during;  // runs once, inside the next question's run
  QList<int> answers;
  QStringList asked;
};

class HandOverTest : public LiveRunFixture {
 protected:
  void TearDown() override {
    Services::setMessageService(nullptr);
    LiveRunFixture::TearDown();
  }
  std::shared_ptr<QuestionsInAModalRun> askInModalRuns() {
    auto service = std::make_shared<QuestionsInAModalRun>();
    Services::setMessageService(service);
    return service;
  }
  // A saved document, and then a new untitled one in the window.
  QString otherDocument(const char* name, const QString& text) {
    const QString file = savedDocument(name, text);
    run("FileNew");
    EXPECT_EQ(window->Title(), kUntitled);
    return file;
  }
};

// The hand-over waits for the question that is open; the question's answer acts on the document
// it asked about, and the handed-over document then opens through the normal close-and-open path.
TEST_F(HandOverTest, ADocumentHandedOverDuringTheSaveQuestionOpensAfterIt) {
  const QString other = otherDocument("Other.qvdf", QStringLiteral("آخر"));
  type(QStringLiteral("جديد"));
  auto questions = askInModalRuns();
  QString titleDuringTheQuestion;
  questions->during = [&] {
    app->Event_OpenDocument(other);
    QCoreApplication::processEvents();
    titleDuringTheQuestion = window->Title();
  };
  questions->answers = {kDontSave};
  run("FileClose");

  EXPECT_EQ(titleDuringTheQuestion, kUntitled);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->Title() == "Other.qvdf"; }))
      << qPrintable(window->Title());
  EXPECT_EQ(area()->Text(), QStringLiteral("آخر"));
  // One question: "Don't Save" closed the typed text; the new empty document needed none.
  EXPECT_EQ(questions->asked, QStringList{kSaveQuestion});
}

// One window holds one document: the first document of the command line opens, the user is told
// which others did not; a file that is no document is passed over.
TEST_F(HandOverTest, OfTheDocumentsOnTheCommandLineTheFirstOpensAndTheOthersAreNamed) {
  const QString a = otherDocument("A.qvdf", QStringLiteral("أ"));
  const QString b = otherDocument("B.qvdf", QStringLiteral("ب"));
  const QString notes = document("notes.txt");
  {
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  endRun();
  startRun({notes, a, b});

  EXPECT_EQ(window->Title(), QStringLiteral("A.qvdf"));
  EXPECT_EQ(area()->Text(), QStringLiteral("أ"));
  ASSERT_EQ(startUpMessages.size(), 1);
  EXPECT_EQ(startUpMessages[0].message, QStringLiteral("Only one document can be open at a time"));
  EXPECT_EQ(startUpMessages[0].explanation,
            QStringLiteral("These documents were not opened:") + Globals::Enter + "B.qvdf");
}

// The built program started again with a document: it hands it over to this run and ends without
// a message (a message box would keep it waiting).
TEST_F(HandOverTest, ASecondStartWithADocumentHandsItOverAndEndsQuietly) {
  const QString other = otherDocument("Other.qvdf", QStringLiteral("آخر"));
  launchWith(other);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->Title() == "Other.qvdf"; }));
  EXPECT_EQ(area()->Text(), QStringLiteral("آخر"));
  EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
}

}  // namespace
