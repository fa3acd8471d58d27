#pragma once
// The developer command ("Dict View", EditView): in a build made without developer views it does
// nothing visible and creates no window; with them (AK_DEVELOPER_VIEWS) it shows the dictionary
// window. The menu hides and disables its item unless enabled() is true.
namespace DeveloperViews {

// The build option AK_DEVELOPER_VIEWS; tests switch it, as they do the platform mode.
bool enabled();
void setEnabled(bool on);
// True: the command is handled, whatever the build.
bool EditView();

}  // namespace DeveloperViews
