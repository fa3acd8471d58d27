// The child of the kill test: opens the document named on the command line in the home the
// environment names, then saves a new generation of its text again and again until it is killed.
// It writes "saving" once the first save begins and "saved" after each save.
#include <QCoreApplication>
#include <cstdio>

#include "core/Globals.h"
#include "storage/documents/DocumentModule.h"
#include "storage/preferences/PreferenceFolders.h"
#include "storage/preferences/PreferenceStartup.h"
#include "tests/faults/SaveGenerations.h"
#include "tests/support/FakeDocumentView.h"
#include "tests/support/RecordingMessageService.h"
#include "tests/support/ScriptedDialogs.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) return 2;
  Globals::InitialiseRunGlobals();
  PreferenceModule::InitializeDictionaries();
  ScopedRecordingMessages messages;
  ScopedScriptedDialogs dialogs;
  ScopedFakeView view;
  DocumentModule::NewDocumentSettleMs = 0;
  if (!PreferenceModule::OpenPreferences()) return 3;
  if (!DocumentModule::OpenJob(QString::fromLocal8Bit(argv[1]))) return 4;
  std::fputs("saving\n", stdout);
  std::fflush(stdout);
  for (int generation = 1;; ++generation) {
    view->SetText(SaveGenerations::text(generation));
    DocumentModule::JobNotSaved = true;
    if (!DocumentModule::SaveJob()) return 5;
    std::fputs("saved\n", stdout);
    std::fflush(stdout);
  }
}
