#pragma once
// The ligature stage of the export: the ligature rows over a shaped text. The line writer
// (Utf16LineWriter.h) applies the same rows on its way out where they allow it; the export tests
// hold the two to one another.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tables/EngineTables.h"

namespace KeyCodeSystemModule {

// Replaces, row by row (in one pass where the rows cannot interact), each source pair by its
// ligature; reverse != 0 matches the pairs in reversed letter order. A pair also matches with
// combining marks between its letters, which then follow the ligature. Rows with an empty source
// change nothing.
std::u32string ApplyLigatures(const EngineTables& tables, std::u32string text, int32_t reverse);
QString ApplyLigatures(const QString& text, int32_t reverse);

}  // namespace KeyCodeSystemModule
