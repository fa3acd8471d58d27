#include "engine/ParseArabic.h"

#include "engine/KeyCodeSystemModule.h"
#include "engine/LineShaper.h"
#include "storage/Errors.h"
#include "storage/Globals.h"

namespace KeyCodeSystemModule {

namespace {

std::u32string toU32(const QString& text) { return text.toStdU32String(); }
QString fromU32(const std::u32string& text) { return QString::fromStdU32String(text); }

}  // namespace

std::u32string FilterInput(const EngineTables& tables, std::u32string_view text) {
  std::u32string out(text);
  for (char32_t& c : out) {
    c = UnicodeBidi::validCodePoint(c);
    if (c == U'\r') c = U' ';
  }
  for (const char32_t filtered : tables.FilterCharacters) {
    for (char32_t& c : out) {
      if (c == filtered) c = U'\r';
    }
  }
  return out;
}

QString FilterInput(const QString& text) { return fromU32(FilterInput(Tables(), toU32(text))); }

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
    if (tables.Facts.empty()) throw NilObjectError("the engine tables are not set up");
    return fromU32(
        ParseArabic(tables, toU32(line), reverseLetters, reverseWords, vavMode, keepRunOrder));
  } catch (...) {
    Globals::ReportCaught("Export Engine-A-001");
    return QString();
  }
}

QString ApplyLigatures(const QString& text, int32_t reverse) {
  return fromU32(ApplyLigatures(Tables(), toU32(text), reverse));
}

}  // namespace KeyCodeSystemModule
