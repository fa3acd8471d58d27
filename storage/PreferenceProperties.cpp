#include "storage/PreferenceProperties.h"

namespace PreferenceProperties {
QString DisplayJobName;
}  // namespace PreferenceProperties
