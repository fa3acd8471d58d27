#include "preferences/DeveloperViews.h"

#include "preferences/DictioneryViewerWin.h"

#ifndef AK_DEVELOPER_VIEWS
#define AK_DEVELOPER_VIEWS 0
#endif

namespace DeveloperViews {

namespace {
bool developerViews = AK_DEVELOPER_VIEWS != 0;
}  // namespace

bool enabled() { return developerViews; }
void setEnabled(bool on) { developerViews = on; }

bool EditView() {
  if (!enabled()) return true;
  DictioneryViewerWin* window = DictioneryViewerWin::instance();
  window->show();
  window->raise();
  window->activateWindow();
  return true;
}

}  // namespace DeveloperViews
