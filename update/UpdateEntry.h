#pragma once
// The ways into the version update for the shell: the weekly check at start-up and the menu
// command, and the question the quit must ask.
#include <QString>

namespace UpdateEntry {

// A hidden check that shows the update window only for a newer release the user has not
// skipped. Does nothing when the build has no usable update server. Whether the week has passed
// and whether the user wants the check (WeeklyCheck::wanted) is the caller's to decide.
void checkAutomatically();

// The Check for Update command: the window reports every outcome. Without a usable update
// server the user is told so instead; while the release downloads, that a download is running.
void checkOnRequest();

// True while the release downloads: a quit must stop. The download window comes to the front
// and the user is told that a download is running.
bool blocksQuit();

// An update window already on screen comes to the front again: the main window has just come up
// over it.
void bringToFront();

// Why the configured server cannot be used ("" when it can): no address, or one that is not
// https while plain http is not allowed.
QString serverProblem();

}  // namespace UpdateEntry
