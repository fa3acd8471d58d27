#pragma once
// Reading the engine's stored numbers: the number a text begins with, as Int32 (0 when it begins
// with none; out-of-range values are clamped).
#include <QStringView>
#include <cstdint>
#include <string_view>

namespace KeyCodeSystemModule {
int32_t readInt32(QStringView text);
int32_t readInt32(std::u32string_view text);
// A hexadecimal number at the start of the text (0 when there is none).
int64_t readHex(std::u32string_view text);
}  // namespace KeyCodeSystemModule
