#pragma once
// The typing area's font family. The stored names are those of another desktop's fonts, which a
// Linux machine rarely has: an installed family is used as stored, anything else falls back to
// the family fontconfig prefers for Arabic.
#include <QString>

namespace TypingFont {

// The stored family when it is installed, else the fallback.
QString familyFor(const QString& storedFamily);
// The installed family fontconfig chooses for Arabic text (empty when it knows none).
QString arabicFallback();

}  // namespace TypingFont
