#pragma once
// The start-up load of the settings and the reset command.
namespace PreferenceModule {

// Lays out the per-user folders, opens the preferences database (creating it with the first-run
// defaults when it is missing), loads the stored settings, empties the temporary folder and puts
// the user guide in place. True when the settings are in place. False when the run cannot go on
// without them, after the user has been told why: the caller, which owns the run, ends it. A
// preferences file that is unreadable as a database is reported and marked for discarding at quit
// (false). A file or folder that is busy, read-only or otherwise unusable is reported once and
// left as it is: the run goes on with the first-run defaults in memory and
// Globals::DoNotSaveSettings set (true).
bool OpenPreferences();

// A reset to factory settings was confirmed: the quit saves no local settings. Set only by the
// reset dialogs' OK and cleared when the quit it started is cancelled; false from program start.
extern bool ResetArabicKalvo;
// The reset includes the application preferences: the quit deletes the local preferences database.
extern bool ResetLocalSettings;

// The reset command: refused while the document has unsaved changes, otherwise the reset dialog.
void ResetPreferences();

}  // namespace PreferenceModule
