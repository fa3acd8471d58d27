#pragma once
// The developer command ("Dict View", EditView): in a build made without developer views it does
// nothing visible and creates no window; with them (AK_DEVELOPER_VIEWS) it shows the dictionary
// window. The menu hides and disables its item unless enabled() is true.
namespace DeveloperViews {

bool enabled();
// True: the command is handled, whatever the build.
bool EditView();

}  // namespace DeveloperViews
