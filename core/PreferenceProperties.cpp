/*
 * Holds the document display name that the settings code reads.
 */
#include "core/PreferenceProperties.h"

namespace PreferenceProperties {
QString DisplayJobName;
}  // namespace PreferenceProperties
