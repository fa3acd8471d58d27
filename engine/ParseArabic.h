#pragma once
// Contextual shaping and visual order of one line, and the ligatures of the shaped text.
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/EngineTables.h"

namespace KeyCodeSystemModule {

// The boundary marker character that the export puts where Arabic meets non-Arabic.
inline constexpr char32_t BoundaryMarker = 0xEFFFD;

// The line with CR turned into blanks and the filter list's characters into CR.
std::u32string FilterInput(const EngineTables& tables, std::u32string_view text);
QString FilterInput(const QString& text);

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

// Replaces, row by row, each source pair by its ligature; reverse != 0 matches the pairs in
// reversed letter order. A pair also matches with combining marks between its letters, which
// then follow the ligature. Rows with an empty source change nothing.
std::u32string ApplyLigatures(const EngineTables& tables, std::u32string text, int32_t reverse);
QString ApplyLigatures(const QString& text, int32_t reverse);

}  // namespace KeyCodeSystemModule
