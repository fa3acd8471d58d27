#pragma once
// Finds the Resources folder the program reads at run time: beside the executable (the build
// tree lays it out there), then in the install tree's share folder. Tests point it elsewhere.
#include <QString>

namespace ResourceLocator {
QString resourcesFolder();           // empty when none is found
QString resourcePath(const QString& name);  // resourcesFolder() + "/" + name, or empty
void setResourcesFolder(const QString& folder);  // override; empty restores the search
}  // namespace ResourceLocator
