#pragma once
// Contextual shaping and order of one line: the shaper and the order stages of the export
// (LineShaper.h) as one call.
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/tables/EngineTables.h"

namespace KeyCodeSystemModule {

// One line in presentation forms, ordered as the four switches ask: reverseLetters and
// reverseWords (non-zero: reversed), vavMode (1: digits are non-Arabic, each run of non-Arabic
// characters is built back to front and runs of words without Arabic keep their order, for the
// font encoding to turn the line around), keepRunOrder (1: consecutive words without Arabic
// letters keep their reading order). A reversed word order with keepRunOrder gives the visual
// order of the bidirectional algorithm (VisualOrder.h); otherwise whole words are placed
// (WordByWordOrder.h). The line may hold the boundary markers
// of NormalizeTextForExport. Code points above U+10FFFF and surrogates read as U+FFFD.
std::u32string ParseArabic(const EngineTables& tables, std::u32string_view line,
                           int32_t reverseLetters, int32_t reverseWords, int32_t vavMode,
                           int32_t keepRunOrder);
// On the program's tables. Never throws: a failure is reported as "Export Engine-A-001" and gives
// the empty text.
QString ParseArabic(const QString& line, int32_t reverseLetters, int32_t reverseWords,
                    int32_t vavMode, int32_t keepRunOrder);

}  // namespace KeyCodeSystemModule
