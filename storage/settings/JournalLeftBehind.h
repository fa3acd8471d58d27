#pragma once
// A write that failed halfway may leave the engine's rollback journal beside its database file.
// A journal that holds pages of the file is put back into the file by the next connection that
// opens it, which then removes it; one that holds nothing is only clutter. Either way it must not
// stay in the folder after the failure has been told.
#include <QString>

namespace JournalLeftBehind {

// Rolls back the journal beside databaseFile (through a connection of its own) or, when the file
// opens without needing it, removes it. A journal beside a file that cannot be opened is left:
// it may be all that can put the file back.
void settle(const QString& databaseFile);

}  // namespace JournalLeftBehind
