/*
 * Shapes one line: FilterInput cleans the line, then a LineShaper built from the four switches,
 * reading marked input, writes the result. The QString form converts to UTF-32 and back around the
 * same call. It turns any exception, including tables that are not set up, into the "Export
 * Engine-A-001" report and an empty text.
 */
#include "engine/typing/ParseArabic.h"

#include "core/Errors.h"
#include "core/Globals.h"
#include "engine/export/ExportNormalise.h"
#include "engine/export/LineShaper.h"

namespace KeyCodeSystemModule {

namespace {

std::u32string toU32(const QString& text) { return text.toStdU32String(); }
QString fromU32(const std::u32string& text) { return QString::fromStdU32String(text); }

}  // namespace

std::u32string ParseArabic(const EngineTables& tables, std::u32string_view line,
                           int32_t reverseLetters, int32_t reverseWords, int32_t vavMode,
                           int32_t keepRunOrder) {
  LineShaper shaper(tables, ShaperSwitches::of(reverseLetters, reverseWords, vavMode, keepRunOrder),
                    LineInput::Marked);
  std::u32string out;
  shaper.shape(FilterInput(tables, line), out);
  return out;
}

QString ParseArabic(const QString& line, int32_t reverseLetters, int32_t reverseWords,
                    int32_t vavMode, int32_t keepRunOrder) {
  try {
    const EngineTables& tables = Tables();
    // Empty Facts is taken to mean the tables were never loaded; throwing sends it through the
    // same report path as the other failures.
    if (tables.Facts.empty()) throw NilObjectError("the engine tables are not set up");
    return fromU32(
        ParseArabic(tables, toU32(line), reverseLetters, reverseWords, vavMode, keepRunOrder));
  } catch (...) {
    Globals::ReportCaught("Export Engine-A-001");
    return QString();
  }
}

}  // namespace KeyCodeSystemModule
