#pragma once
// Properties of the open document that the settings code reads.
#include <QString>

namespace PreferenceProperties {
// The document's display name ("Untitled Arabic Text*" for a new document).
extern QString DisplayJobName;
}  // namespace PreferenceProperties
