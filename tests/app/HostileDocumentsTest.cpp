// Crafted documents opened in a real run, the way an outsider's file reaches the program: from
// the window's Open dialog, and handed over as the command line and a second launch hand it over.
// Each is refused with its one message, the window and its document stay as they were, and the
// program runs on.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QPointer>
#include <QTest>

#include "storage/DatabaseGlobal.h"
#include "tests/app/LiveRunFixture.h"
#include "tests/support/CraftedDatabase.h"

namespace {

const QString kRefused = QString::fromLatin1(DatabaseGlobal::RefusedDocumentMessage);

// Everything of the open document that a refused file must leave alone.
struct DocumentState {
  QString title, text, proxyFile;
  bool modifiedMark, opened, notSaved, temporary;
  QString workingCopy, original;
  QMap<QString, QByteArray> temporaryFiles;  // name and digest of each file there
  bool operator==(const DocumentState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DocumentState& s) {
  out << qPrintable(s.title) << " | " << qPrintable(s.text) << " | " << qPrintable(s.workingCopy)
      << " | " << s.temporaryFiles.size() << " temporary files";
  return out;
}

class HostileDocumentsTest : public LiveRunFixture {
 protected:
  DocumentState state() const {
    DocumentState s{window->Title(),
                    area()->Text(),
                    window->windowFilePath(),
                    window->isWindowModified(),
                    DocumentModule::JobOpened,
                    DocumentModule::JobNotSaved,
                    DocumentModule::TemporaryDocument,
                    DatabaseGlobal::ItemDatabaseFile,
                    DatabaseGlobal::ItemDatabaseFileoriginal,
                    {}};
    const QDir temp(DatabaseGlobal::TempFolder);
    for (const QString& name : temp.entryList(QDir::Files))
      s.temporaryFiles[name] =
          QCryptographicHash::hash(bytesOf(temp.filePath(name)), QCryptographicHash::Sha256);
    return s;
  }
};

// The four crafted files that brought the program down, each made as an outsider makes it.
struct Crafted {
  const char* what;
  QString statements;
  QString schemaRow;  // a create statement written over DocumentSettings' schema row, if any
};

std::vector<Crafted> craftedDocuments() {
  const QString view =
      "CREATE TABLE Preferences (DicData Varchar); CREATE VIEW DocumentSettings(rowid, DicData, "
      "DefaultItem, ThumbNail, JobName, DocText, VersionInfo, ProtectedItem, Password) AS ";
  return {
      {"a create-as-select schema row", CraftedDatabase::documentTables(),
       "CREATE TABLE DocumentSettings AS SELECT 1"},
      {"a view over an endless recursion",
       view + "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
              "SELECT x, 'AAAAAA==', 0, 0, 'j', 't', 0, 0, '' FROM c WHERE x = 0",
       {}},
      {"a view that grows without bound",
       view + "WITH RECURSIVE c(x) AS (SELECT randomblob(64) UNION SELECT randomblob(64) FROM c) "
              "SELECT count(*), 'AAAAAA==', 0, 0, 'j', 't', 0, 0, '' FROM c",
       {}},
      {"a view of a text of 999,999,999 characters",
       view + "SELECT 1, 'AAAAAA==', 0, 0, 'j', printf('%.*c', 999999999, 'x'), 0, 0, ''",
       {}},
  };
}

TEST_F(HostileDocumentsTest, EachCraftedDocumentIsRefusedAndTheWindowStaysAsItWas) {
  // A saved document, then unsaved work on it.
  area()->insertPlainText(QStringLiteral("رسالة"));
  const QString letter = document("Letter.qvdf");
  dialogs->queueAnswer(letter);
  run("FileSave");
  ASSERT_FALSE(DocumentModule::TemporaryDocument);

  for (const Crafted& c : craftedDocuments()) {
    SCOPED_TRACE(c.what);
    const QString file = document(QStringLiteral("Crafted.qvdf"));
    ASSERT_EQ(CraftedDatabase::make(file, c.statements), QString());
    if (!c.schemaRow.isEmpty()) {
      ASSERT_EQ(CraftedDatabase::rewriteSchema(file, "DocumentSettings", c.schemaRow), QString());
    }

    // From the Open dialog, with the document saved.
    const DocumentState saved = state();
    messages->recorded.clear();
    dialogs->queueAnswer(file);
    run("FileOpen");
    EXPECT_EQ(messages->texts(), QStringList{kRefused});
    EXPECT_EQ(state(), saved);

    // Handed over, as the command line and a second launch do, with unsaved work: the work is
    // still there and still unsaved once the file is refused.
    area()->insertPlainText(QStringLiteral(" ثم"));
    ASSERT_TRUE(DocumentModule::JobNotSaved);
    const DocumentState unsaved = state();
    messages->recorded.clear();
    messages->queueAnswer(kDontSave);
    app->Event_OpenDocument(file);
    ASSERT_EQ(messages->recorded.size(), 2);
    EXPECT_EQ(messages->texts().last(), kRefused);
    EXPECT_EQ(state(), unsaved);

    // The program runs on: the work saves where it belongs.
    messages->recorded.clear();
    run("FileSave");
    EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
    EXPECT_FALSE(DocumentModule::JobNotSaved);
  }
  dialogs->queueAnswer(letter);
  run("FileOpen");
  EXPECT_EQ(area()->Text(), QStringLiteral("رسالة ثم ثم ثم ثم"));
}

}  // namespace
