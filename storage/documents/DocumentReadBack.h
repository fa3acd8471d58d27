#pragma once
// What a save wrote into the working copy, made compact and read back before the copy replaces the
// user's file: a save is done only when the file holds no free pages, its structure is sound and
// every value reads back as it was written. A file whose tables overlap writes one row over
// another without any error; only reading back shows it.
#include <QString>

#include "storage/database/FailureCause.h"

namespace DocumentReadBack {

// The values a save wrote: the DocumentSettings row, and the Preferences row's settings.
struct Written {
  QString jobName;
  QString text;
  QString settings;
  QString preferences;
};

// Runs the engine's quick check on the file, vacuums it and checks it again; what stopped it, or
// None.
FailureCause::Cause compact(const QString& file);

// What stops the file, read through a connection of its own, from holding exactly what was
// written; None when it does.
FailureCause::Cause readsBack(const QString& file, const Written& written);

}  // namespace DocumentReadBack
