/*
 * Loads the engine tables, or only the ligature rows, from stored lists and then recomputes the
 * fields derived from the ligature rows. The full setup also has the line shaper describe
 * characters, and the forms without arguments use Tables() and the built-in lists.
 */
#include "engine/export/EngineSetup.h"

#include "engine/export/LineCuts.h"
#include "engine/export/LineShaper.h"
#include "engine/export/Utf16LineWriter.h"
#include "engine/tables/KeyCodeSystemModule.h"

namespace KeyCodeSystemModule {

namespace {

// Once per load of the rows, so that an export's set-up reads them and does not work them out
// again.
void deriveFromLigatures(EngineTables& tables) {
  // The same derivation twice: false gives the forward ligature lists, true the reverse ones.
  tables.LigatureCharacters = Utf16LineWriter::ligaturesOf(tables, false);
  tables.LigatureCharactersReverse = Utf16LineWriter::ligaturesOf(tables, true);
  tables.WriterKinds = Utf16LineWriter::kindsOf(tables);
  tables.LigaturesServeLineWriter = Utf16LineWriter::serves(tables);
  tables.LigaturesServeLineCuts = LineCuts::serve(tables);
}

}  // namespace

void SetupArabicCodeDicts(EngineTables& tables, const StoredLists& lists, bool allLigatures) {
  LoadTables(tables, lists, allLigatures);
  // Runs after the load because every derived field is computed from the rows just loaded.
  deriveFromLigatures(tables);
  LineShaper::describeCharacters(tables);
}

void SetupArabicCodeDicts(bool allLigatures) {
  SetupArabicCodeDicts(Tables(), StoredLists::builtIn(), allLigatures);
}

void LoadLigatures(EngineTables& tables, const StoredLists& lists, bool allLigatures) {
  LoadLigatureRows(tables, lists, allLigatures);
  // Only the ligature-derived fields are redone here; describeCharacters is not run again.
  deriveFromLigatures(tables);
}

void LoadLigatures(bool allLigatures) {
  LoadLigatures(Tables(), StoredLists::builtIn(), allLigatures);
}

}  // namespace KeyCodeSystemModule
