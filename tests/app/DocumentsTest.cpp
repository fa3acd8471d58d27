#include <QDir>
#include <QFile>

#include "app/ShellRun.h"
#include "storage/DocumentState.h"
#include "tests/app/ShellFixture.h"
#include "tests/support/TempFolder.h"

namespace {

class HandOver : public ShellFixture {
 protected:
  QString make(const QString& name) {
    const QString path = QDir(files.path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
  }
  QTemporaryDir files;
};

TEST_F(HandOver, OnlyExistingDocumentsOpenOnceStartUpHasFinished) {
  QDir(files.path()).mkdir("folder.qvdf");
  struct Case {
    QString path;
    bool startedUp;
    bool opens;
  };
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
    EXPECT_EQ(app->ItemFromFinder(), c.path);
    EXPECT_EQ(shell->calls, c.opens ? QStringList{"open " + c.path} : QStringList{});
  }
}

TEST(LaunchDocuments, CommandLineBecomesAbsolutePaths) {
  const QString here = QDir::currentPath();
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
    shell->hooks[window] = [] { JobGlobals::Preferences->set("TextFontPopupMenu", "Changed"); };
    auto app = makeApp();
    app->OpenGlobalPreferences();
    EXPECT_EQ(shell->calls, c.expected);
    EXPECT_EQ(SettingConvert::toText(JobGlobals::Preferences->value("TextFontPopupMenu")),
              c.fontAfter);
    EXPECT_EQ(DocumentModule::JobNotSaved, c.documentChanged);
  }
}

}  // namespace
