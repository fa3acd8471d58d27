#pragma once
// Puts a copy of one file at another path without ever leaving the target half-written: the
// bytes go to a temporary sibling, which is then renamed over the target. A target that cannot be
// written keeps what it held.
#include <QString>

namespace FileReplace {
// True when target now holds source's bytes, also when both name the same file.
bool replaceWithCopy(const QString& source, const QString& target);
// Whether two paths name the same existing file.
bool sameFile(const QString& a, const QString& b);
}  // namespace FileReplace
