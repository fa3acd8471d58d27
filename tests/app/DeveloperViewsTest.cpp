// The developer command in a real run: in a build with developer views its menu item shows and
// opens the dictionary window; without them the item stays hidden and disabled.
#include "preferences/DeveloperViews.h"
#include "preferences/DictioneryViewerWin.h"
#include "tests/app/LiveRunFixture.h"

namespace {

class DeveloperViewsRun : public LiveRunFixture {
 protected:
  void TearDown() override {
    if (DictioneryViewerWin::isOpen()) DictioneryViewerWin::instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LiveRunFixture::TearDown();
    DeveloperViews::setEnabled(builtWith);
  }
  const bool builtWith = DeveloperViews::enabled();
};

TEST_F(DeveloperViewsRun, TheDictViewItemShowsAndOpensTheDictionaryWindowOnlyWithDeveloperViews) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "with developer views" : "without");
    endRun();
    DeveloperViews::setEnabled(on);
    startRun();
    CommandRouter::instance().updateMenus();
    EXPECT_EQ(item("EditView").visible(), on);
    EXPECT_EQ(item("EditView").enabled(), on);
    run("EditView");
    EXPECT_EQ(DictioneryViewerWin::isOpen(), on);
    if (DictioneryViewerWin::isOpen()) {
      EXPECT_TRUE(DictioneryViewerWin::instance()->isVisible());
      DictioneryViewerWin::instance()->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

}  // namespace
