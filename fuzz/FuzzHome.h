#pragma once
// What the fuzz targets (and the document-size benchmark) share: a headless run of the program's
// globals in a home of its own, with messages that are dropped, a save dialog that answers one
// fixed path and a main window that only keeps its text.
#include <QString>
#include <cstddef>
#include <cstdint>

namespace FuzzHome {

// Once per process: a core application, the run globals, a fresh home (XDG folders and the
// temporary folder) and the headless services. Returns the home's path. Every file the targets
// read is made by them or by the seed maker, which also runs here: its keys are derived in a single
// round (EncryptedDatabase::KeyDerivationRounds), so that an input's time goes to the reads.
const QString& setUp();

// Starts the program's preferences in the home (as start-up does); false when it failed.
bool openPreferences();

// The typing area's text of the headless main window.
QString viewText();
void setViewText(const QString& text);

// The answer of the next save dialog.
void answerSaveWith(const QString& path);

}  // namespace FuzzHome
