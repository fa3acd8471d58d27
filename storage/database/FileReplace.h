#pragma once
// Puts a copy of one file at another path without ever leaving the target half-written: the
// bytes go to a temporary sibling, which is then renamed over the target. A target that cannot be
// written keeps what it held.
#include <QString>

#include "storage/database/FailureCause.h"

namespace FileReplace {
// True when target now holds source's bytes, also when both name the same file. A new target is
// readable by its owner only (documents share one key in every build); an existing one keeps its
// mode. On failure, cause (when given) tells what stopped the copy.
bool replaceWithCopy(const QString& source, const QString& target,
                     FailureCause::Cause* cause = nullptr);
// The same for the program's own working copies: the copy is its owner's to read and write
// whatever mode the source has, so that a read-only document still gives a working copy.
bool privateCopy(const QString& source, const QString& target,
                 FailureCause::Cause* cause = nullptr);
// Whether a file lies in a read-only place for this user: it exists and cannot be written, or its
// existing folder cannot be written (so no sibling can be made there).
bool isReadOnlyPlace(const QString& target);
// Whether two paths name the same existing file.
bool sameFile(const QString& a, const QString& b);
}  // namespace FileReplace
