#include "engine/ParseArabic.h"

#include <algorithm>
#include <vector>

#include "engine/KeyCodeSystemModule.h"
#include "engine/LineShaper.h"
#include "storage/Errors.h"
#include "storage/Globals.h"

namespace KeyCodeSystemModule {

namespace {

// Code points above U+10FFFF and surrogates are not characters: they read as U+FFFD.
char32_t valid(char32_t c) { return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c; }

ShaperSwitches switchesOf(int32_t reverseLetters, int32_t reverseWords, int32_t vavMode,
                          int32_t keepRunOrder) {
  return {reverseLetters != 0, reverseWords != 0, vavMode == 1, keepRunOrder == 1};
}

std::u32string toU32(const QString& text) { return text.toStdU32String(); }
QString fromU32(const std::u32string& text) { return QString::fromStdU32String(text); }

}  // namespace

std::u32string FilterInput(const EngineTables& tables, std::u32string_view text) {
  std::u32string out(text);
  for (char32_t& c : out) {
    c = valid(c);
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
  LineShaper shaper(tables, switchesOf(reverseLetters, reverseWords, vavMode, keepRunOrder), true,
                    false);
  std::u32string out;
  shaper.shape(FilterInput(tables, line), out);
  return out;
}

// The export's lines come as typed: no markers, not filtered.
struct LineParser::Shaper : LineShaper {
  Shaper(const EngineTables& tables, ShaperSwitches switches)
      : LineShaper(tables, switches, false, true) {}
};

LineParser::LineParser(const EngineTables& tables, int32_t reverseLetters, int32_t reverseWords,
                       int32_t vavMode, int32_t keepRunOrder)
    : shaper_(std::make_unique<Shaper>(
          tables, switchesOf(reverseLetters, reverseWords, vavMode, keepRunOrder))) {}

LineParser::~LineParser() = default;

void LineParser::parse(std::u32string_view line, std::u32string& out) { shaper_->shape(line, out); }
void LineParser::parse(std::u16string_view line, std::u32string& out) { shaper_->shape(line, out); }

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
