/*
 * Prepares text for the export and undoes that preparation: validates code points and applies the
 * input filter, unifies line ends, and puts a blank and a boundary marker between neighbouring
 * characters that differ in being Arabic. DeNormalizeTextForExport takes those markers out again.
 */
#include "engine/export/ExportNormalise.h"

#include <algorithm>
#include <vector>

#include "core/Globals.h"
#include "engine/export/LineLoop.h"
#include "engine/export/LineShaper.h"
#include "engine/export/Utf32Replace.h"
#include "engine/tables/UnicodeBidi.h"

namespace KeyCodeSystemModule {

std::u32string FilterInput(const EngineTables& tables, std::u32string_view text) {
  std::u32string out(text);
  // Each code point is validated before it goes through the filter, so the filter never sees an
  // invalid one.
  for (char32_t& c : out) c = filteredCharacter(tables, UnicodeBidi::validCodePoint(c));
  return out;
}

QString FilterInput(const QString& text) {
  return QString::fromStdU32String(FilterInput(Tables(), text.toStdU32String()));
}

}  // namespace KeyCodeSystemModule

namespace ExportModule {

namespace {

using KeyCodeSystemModule::BoundaryMarker;

}  // namespace

std::u32string unifiedLineEnds(std::u32string_view text, std::u32string_view lineBreak) {
  std::u32string out;
  out.reserve(text.size());
  forEachLine(text, [&](size_t start, size_t end, bool hasBreak) {
    for (size_t i = start; i < end; ++i) out += UnicodeBidi::validCodePoint(text[i]);
    // A last line without a break gets no lineBreak, so the result never ends in one the input
    // lacked.
    if (hasBreak) out += lineBreak;
  });
  return out;
}

std::u32string NormalizeTextForExport(const KeyCodeSystemModule::EngineTables& tables,
                                      std::u32string_view text, std::u32string_view lineBreak) {
  const std::u32string unified = unifiedLineEnds(text, lineBreak);
  // Arabic as the shaper reads it for its words.
  const std::vector<uint8_t> arabic =
      KeyCodeSystemModule::LineShaper::arabicForWords(tables, unified);
  std::u32string out;
  // A quarter extra, for the two characters each inserted boundary adds.
  out.reserve(unified.size() + unified.size() / 4);
  for (size_t i = 0; i < unified.size(); ++i) {
    const char32_t c = unified[i];
    // A marker goes in before c only when neither neighbour is a blank; for example "abس" becomes
    // "ab", a blank, the marker, then "س".
    if (i > 0 && c != U' ' && unified[i - 1] != U' ' && arabic[i - 1] != arabic[i]) {
      out += U' ';
      out += BoundaryMarker;
    }
    out += c;
  }
  return out;
}

QString NormalizeTextForExport(const QString& text) {
  return QString::fromStdU32String(
      NormalizeTextForExport(KeyCodeSystemModule::Tables(), text.toStdU32String(),
                             Globals::TargetWin_32Mode ? U"\r\n" : U"\r"));
}

std::u32string DeNormalizeTextForExport(std::u32string_view text) {
  std::u32string out(text);
  // Text without any marker is returned as copied, with no replacement passes.
  if (out.find(BoundaryMarker) == std::u32string::npos) return out;
  const char32_t blankMarker[] = {U' ', BoundaryMarker};
  const char32_t markerBlank[] = {BoundaryMarker, U' '};
  std::u32string scratch;
  // The blank-then-marker pairs go first, so the blank before a marker is removed with it; lone
  // markers left over are erased at the end.
  Utf32Text::replaceAll(out, std::u32string_view(blankMarker, 2), U"", scratch);
  Utf32Text::replaceAll(out, std::u32string_view(markerBlank, 2), U"", scratch);
  std::erase(out, BoundaryMarker);
  return out;
}

QString DeNormalizeTextForExport(const QString& text) {
  return QString::fromStdU32String(DeNormalizeTextForExport(text.toStdU32String()));
}

}  // namespace ExportModule
