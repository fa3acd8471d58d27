#pragma once
// Building the engine tables from the stored lists. The forms without a tables argument work on
// the program's own tables (Tables()) and its built-in stored lists.
#include <QString>
#include <string>
#include <string_view>

#include "engine/tables/EngineTables.h"
#include "engine/tables/StoredLists.h"

namespace KeyCodeSystemModule {

// Replaces the 23 dictionaries, then loads the key encodings, the ligatures (every row when
// allLigatures, the preference "LigatureCheckBox"), the code points and the font-encoding table;
// sets TextBreakeSpace. The whole set-up, with what the export derives from the tables, is
// SetupArabicCodeDicts (engine/export/EngineSetup.h).
void LoadTables(EngineTables& tables, const StoredLists& lists, bool allLigatures);

void LoadCodePoints(EngineTables& tables, const StoredLists& lists);
void LoadKeyEncodings(EngineTables& tables, const StoredLists& lists);

// Rebuilds the ligature dictionaries: 11 rows, or every row of the first list when allLigatures.
// With what the export derives from them: LoadLigatures (engine/export/EngineSetup.h).
void LoadLigatureRows(EngineTables& tables, const StoredLists& lists, bool allLigatures);

// The plain text of a stored code-field text.
std::u32string DecodeKeys(std::string_view stored);

// Whether c lies in the Arabic ranges (a CPDict_BiDiKeys member).
bool isArabicFromDictionary(const EngineTables& tables, char32_t c);
inline bool isArabic(const EngineTables& tables, char32_t c) {
  return c < tables.Facts.size() ? tables.Facts[c].arabic : isArabicFromDictionary(tables, c);
}

// The decimal text of a code point, as the Arabic-range set is keyed.
QString decimalKey(char32_t c);

}  // namespace KeyCodeSystemModule
