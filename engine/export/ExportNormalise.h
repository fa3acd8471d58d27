#pragma once
// The normalising stage of the export: line ends, invalid code points and the input filter. The
// line shaper applies the filter and the code-point check as it reads a line (LineShaper.h),
// by the same rule (filteredCharacter, engine/tables/EngineTables.h).
#include <QString>
#include <string>
#include <string_view>

#include "engine/export/ShapedLine.h"
#include "engine/tables/EngineTables.h"

namespace KeyCodeSystemModule {

// The line with CR turned into blanks and the filter list's characters into CR.
std::u32string FilterInput(const EngineTables& tables, std::u32string_view text);
QString FilterInput(const QString& text);

}  // namespace KeyCodeSystemModule

namespace ExportModule {

// Every line end made lineBreak, invalid code points U+FFFD.
std::u32string unifiedLineEnds(std::u32string_view text, std::u32string_view lineBreak);

// Every line end becomes lineBreak, and " " + U+EFFFD goes wherever two neighbouring
// characters differ in being Arabic (a ZWJ or ZWNJ beside an Arabic letter counts as Arabic).
// The export itself inserts no markers (its shaper finds those places in the line), so a
// U+EFFFD the user typed is kept there.
std::u32string NormalizeTextForExport(const KeyCodeSystemModule::EngineTables& tables,
                                      std::u32string_view text, std::u32string_view lineBreak);
// With the platform's line break (CR in Mac mode, CR LF in Windows mode).
QString NormalizeTextForExport(const QString& text);
// Removes the boundary markers: " " + U+EFFFD, U+EFFFD + " ", then any U+EFFFD left.
std::u32string DeNormalizeTextForExport(std::u32string_view text);
QString DeNormalizeTextForExport(const QString& text);

}  // namespace ExportModule
