#pragma once
// The program's icon for its windows: the application icon of the desktop icon theme's tree that
// the build draws into the Resources folder, in every size drawn.
#include <QIcon>

// The name under which the launcher entry and the icon theme know the icon.
inline constexpr char kApplicationIconName[] = "arabic-kalvo";

// Empty when the Resources folder holds no icon.
QIcon applicationIcon();
