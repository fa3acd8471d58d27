#pragma once
// Setting up the engine: the tables from the stored lists, then what the export derives from
// them once (what the line shaper looks up for each character of the BMP, and which short cuts
// the ligature rows allow the line writer and the line cuts). The forms without a tables
// argument work on the program's own tables (Tables()) and its built-in stored lists.
#include "engine/tables/EngineTables.h"
#include "engine/tables/StoredLists.h"

namespace KeyCodeSystemModule {

// The tables as LoadTables loads them, with what the export derives from them.
void SetupArabicCodeDicts(bool allLigatures);
void SetupArabicCodeDicts(EngineTables& tables, const StoredLists& lists, bool allLigatures);

// The ligature rows as LoadLigatureRows loads them (11 rows, or every row when allLigatures),
// with what the export derives from them.
void LoadLigatures(bool allLigatures);
void LoadLigatures(EngineTables& tables, const StoredLists& lists, bool allLigatures);

}  // namespace KeyCodeSystemModule
