#pragma once
// A per-user home of its own for each test: the XDG folders point into a fresh directory, start-up
// lays out the folders and the real preferences database there, and the document state starts
// clean. The main window is a fake; messages, dialogs and the shell are recorded.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Globals.h"
#include "storage/desktop/DialogFolders.h"
#include "storage/documents/DocumentModule.h"
#include "storage/preferences/PreferenceFolders.h"
#include "storage/preferences/PreferenceStartup.h"
#include "storage/settings/DatabaseGlobal.h"
#include "tests/support/FakeDocumentView.h"
#include "tests/support/ForgetFolders.h"
#include "tests/support/RecordingMessageService.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedDialogs.h"

class HomeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      saved_ << qgetenv(var);
      const QString dir = home.filePath(QString::fromLatin1(var).toLower());
      QDir().mkpath(dir);
      qputenv(var, dir.toLocal8Bit());
    }
    resetRun();
    DocumentModule::NewDocumentSettleMs = 0;
  }
  void TearDown() override {
    resetRun();
    qputenv("XDG_DATA_HOME", saved_.value(0));
    qputenv("XDG_CONFIG_HOME", saved_.value(1));
  }

  static void resetRun() {
    DatabaseGlobal::ReleaseDatabaseGlobals();
    forgetFolders();
    DocumentModule::ResetDocumentState();
    Globals::DoNotSaveSettings = false;
    Globals::QuitRequired = false;
    DialogFolders::LastSaveFolder.clear();
    DialogFolders::LastImportFolder.clear();
    PreferenceModule::InitializeDictionaries();
  }

  static QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir home;
  ScopedRecordingMessages messages;
  ScopedRecordingShell shell;

 private:
  QList<QByteArray> saved_;
};

// A home after a successful start-up, with the fake main window installed.
class DocumentFixture : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    ASSERT_TRUE(PreferenceModule::OpenPreferences());
    ASSERT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
    QDir().mkpath(documents());
  }
  QString documents() const { return home.filePath("Documents"); }
  QString document(const QString& name) const { return QDir(documents()).filePath(name); }

  // A new document holding text, saved through the dialog as name in the documents folder.
  QString newSavedDocument(const QString& name, const QString& text) {
    DocumentModule::CreateEmptyDocument();
    view->SetText(text);
    DocumentModule::JobNotSaved = true;
    dialogs->queueAnswer(document(name));
    EXPECT_TRUE(DocumentModule::CopyJobtoNewLocation());
    EXPECT_TRUE(DocumentModule::SaveJob());
    return document(name);
  }

  ScopedFakeView view;
  ScopedScriptedDialogs dialogs;
};
