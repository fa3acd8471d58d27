// The program's own services through start-up and quit, on a real preferences database in the
// test's home and the built-in engine tables: what the first run stores reaches the database at
// quit and is read by the next run, a database marked unreadable is gone after the quit, and the
// windows are drawn in the colour set and carry the program's icon.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "app/App.h"
#include "app/AppShellService.h"
#include "app/LiveShellServices.h"
#include "controls/CanvasButtonClass.h"
#include "controls/ColorModule.h"
#include "engine/EngineTables.h"
#include "mainwindow/MainWindow.h"
#include "storage/DatabaseGlobal.h"
#include "storage/DocumentModule.h"
#include "storage/Globals.h"
#include "storage/JobGlobals.h"
#include "tests/app/RecordingModalWindows.h"
#include "tests/support/RecordingMessageService.h"
#include "tools/artwork/ArtworkTable.h"

namespace {

constexpr double kFirstStart = 1.9e9;

class LiveStartup : public ::testing::Test {
 protected:
  void SetUp() override { DocumentModule::NewDocumentSettleMs = 0; }

  // One run of the program up to its quit, at the given clock.
  void run(double clock, const std::function<void()>& beforeQuit = {}) {
    Globals::ApplicationOpened = false;
    DocumentModule::ResetDocumentState();
    AppOptions options;
    options.runtimeFolder = runtime.path();
    options.clock = [clock] { return clock; };
    ArabicKalvoApp app(std::make_shared<LiveShellServices>(), options);
    app.Event_Open();
    ASSERT_TRUE(Globals::ApplicationOpened);
    EXPECT_TRUE(DocumentModule::JobOpened);
    EXPECT_FALSE(DocumentModule::JobNotSaved);
    EXPECT_FALSE(
        KeyCodeSystemModule::Tables().CPDict_Master.isEmpty());  // the engine tables were built
    if (beforeQuit) beforeQuit();
    EXPECT_TRUE(app.requestQuit());
  }

  QTemporaryDir runtime;
  ScopedRecordingMessages messages;
  ScopedRecordingModalWindows modal;  // the splash is recorded, not waited for
};

TEST_F(LiveStartup, FirstRunSettingsReachTheDatabaseAtQuit) {
  run(kFirstStart);
  ASSERT_TRUE(QFile::exists(DatabaseGlobal::LocalDatabaseFile));
  // A week has not passed yet: the date stays the one the first run stored.
  run(kFirstStart + 10, [] {
    EXPECT_EQ(SettingConvert::toDouble(JobGlobals::LocalSettings->value("UpdatecheckedDate")),
              kFirstStart);
  });
  EXPECT_TRUE(messages->recorded.isEmpty()) << messages->texts().join(" | ").toStdString();
}

TEST_F(LiveStartup, DatabaseMarkedUnreadableIsGoneAfterTheQuit) {
  run(kFirstStart, [] {
    DatabaseGlobal::DeletePrefsonQuit = true;
    DatabaseGlobal::DeletePrefsonQuitName = "Local";
  });
  EXPECT_FALSE(QFile::exists(DatabaseGlobal::LocalDatabaseFile));
  DatabaseGlobal::DeletePrefsonQuit = false;
}

// The darkest grey among the pixels right of x: the caption's ink on a pressed face.
int darkestFrom(const QImage& picture, int x) {
  int darkest = 255;
  for (int py = 0; py < picture.height(); ++py)
    for (int px = std::max(0, x); px < picture.width(); ++px)
      darkest = std::min(darkest, qGray(picture.pixel(px, py)));
  return darkest;
}

TEST_F(LiveStartup, TheProgramsShellServiceCreatesTheColourSetBeforeAnyWindow) {
  // As at program start: every colour black.
  using namespace PictureModule;
  for (QColor* colour :
       {&Transperant_GroundColor, &Transperant_GroundColor3, &Transperant_GroundColor_light,
        &PageDisplayColour_Boarder, &PageDisplayColour_Boarder_Light, &PageDisplayColour_Black,
        &PageDisplayColour_Black_Medium, &PageDisplayColour_White})
    *colour = QColor(0, 0, 0);
  Services::setShellService(std::make_shared<AppShellService>());  // as the program installs it
  run(kFirstStart, [] {
    EXPECT_EQ(PageDisplayColour_Black_Medium, QColor(77, 77, 77));
    EXPECT_EQ(PageDisplayColour_Boarder, QColor(115, 115, 115));
    // A pressed toolbar button's caption is drawn in the medium dark grey, not in black.
    MainWindow* window = MainWindow::existing();
    ASSERT_TRUE(window);
    const CanvasButtonClass* button = window->KeyboardButton();
    ASSERT_TRUE(button->PicPressed);
    const int ink = darkestFrom(*button->PicPressed, button->captionX());
    EXPECT_GT(ink, 50) << "pressed caption too dark: " << ink;
    EXPECT_LT(ink, 130) << "no caption drawn: " << ink;
  });
  Services::setShellService(nullptr);
}

TEST_F(LiveStartup, TheWindowsShowTheProgramsIconInEveryThemeSize) {
  run(kFirstStart, [] {
    MainWindow* window = MainWindow::existing();
    ASSERT_TRUE(window);
    const QList<QSize> sizes = window->windowIcon().availableSizes();
    for (int size : Artwork::IconSizes) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), window->windowIcon().cacheKey());
  });
}

}  // namespace
