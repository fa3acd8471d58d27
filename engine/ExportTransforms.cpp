#include <algorithm>

#include "engine/ConvertedDigit.h"
#include "engine/ExportCodeTable.h"
#include "engine/ExportLineConverter.h"
#include "engine/ExportModule.h"
#include "engine/KeyCodeSystemModule.h"
#include "engine/LineShaper.h"
#include "engine/ParseArabic.h"
#include "engine/UnicodeBidi.h"
#include "storage/Globals.h"

namespace ExportModule {

namespace {

using KeyCodeSystemModule::BoundaryMarker;

std::u32string toU32(const QString& text) { return text.toStdU32String(); }
QString fromU32(const std::u32string& text) { return QString::fromStdU32String(text); }

using UnicodeBidi::validCodePoint;

// Every line end made lineBreak; invalid code points made U+FFFD.
std::u32string unifyLineEnds(std::u32string_view text, std::u32string_view lineBreak) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = validCodePoint(text[i]);
    if (c == U'\r') {
      if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
      out += lineBreak;
    } else if (c == U'\n') {
      out += lineBreak;
    } else {
      out += c;
    }
  }
  return out;
}

void replaceAll(std::u32string& text, std::u32string_view from, std::u32string_view to) {
  if (from.empty() || text.find(from) == std::u32string::npos) return;
  std::u32string out;
  out.reserve(text.size());
  size_t at = 0;
  while (true) {
    const size_t found = text.find(from, at);
    if (found == std::u32string::npos) break;
    out.append(text, at, found - at);
    out += to;
    at = found + from.size();
  }
  out.append(text, at, std::u32string::npos);
  text.swap(out);
}

}  // namespace

std::u32string NormalizeTextForExport(const KeyCodeSystemModule::EngineTables& tables,
                                      std::u32string_view text, std::u32string_view lineBreak) {
  const std::u32string unified = unifyLineEnds(text, lineBreak);
  // Arabic as the shaper reads it for its words.
  const std::vector<uint8_t> arabic =
      KeyCodeSystemModule::LineShaper::arabicForWords(tables, unified);
  std::u32string out;
  out.reserve(unified.size() + unified.size() / 4);
  for (size_t i = 0; i < unified.size(); ++i) {
    const char32_t c = unified[i];
    if (i > 0 && c != U' ' && unified[i - 1] != U' ' && arabic[i - 1] != arabic[i]) {
      out += U' ';
      out += BoundaryMarker;
    }
    out += c;
  }
  return out;
}

QString NormalizeTextForExport(const QString& text) {
  return fromU32(NormalizeTextForExport(KeyCodeSystemModule::Tables(), toU32(text),
                                        Globals::TargetWin_32Mode ? U"\r\n" : U"\r"));
}

std::u32string DeNormalizeTextForExport(std::u32string_view text) {
  std::u32string out(text);
  if (out.find(BoundaryMarker) == std::u32string::npos) return out;
  const char32_t blankMarker[] = {U' ', BoundaryMarker};
  const char32_t markerBlank[] = {BoundaryMarker, U' '};
  replaceAll(out, std::u32string_view(blankMarker, 2), U"");
  replaceAll(out, std::u32string_view(markerBlank, 2), U"");
  std::erase(out, BoundaryMarker);
  return out;
}

QString DeNormalizeTextForExport(const QString& text) {
  return fromU32(DeNormalizeTextForExport(toU32(text)));
}

std::u32string ConvertNumbers(std::u32string text, int32_t mode) {
  if (mode == 1 || mode == 2) {
    for (char32_t& c : text) c = convertedDigit(c, mode);
  }
  return text;
}

QString ConvertNumbers(const QString& text, int32_t mode) {
  return fromU32(ConvertNumbers(toU32(text), mode));
}

QString ConvertSingleNumber(const QString& character, int32_t mode) {
  const KeyCodeSystemModule::EngineTables& tables = KeyCodeSystemModule::Tables();
  if (mode == 1) return tables.LatinNumaralDict.value(character, character);
  if (mode == 2) return tables.ArabicNumaralDict.value(character, character);
  return character;
}

std::u32string CleanFinalText(std::u32string text) {
  std::erase(text, U'\0');
  return text;
}

QString CleanFinalText(const QString& text) {
  QString out = text;
  out.remove(QChar(u'\0'));
  return out;
}

std::u32string ConverTTexts(const KeyCodeSystemModule::EngineTables& tables,
                            std::u32string_view text, int32_t mode) {
  if (mode == 201) return U"Not yet implimented";
  if (mode != 301) return {};
  std::u32string out;
  out.reserve(text.size());
  // Back to front by character, each with the combining marks after it: a mark stays on its
  // letter.
  for (size_t end = text.size(); end > 0;) {
    size_t start = end - 1;
    while (start > 0 && UnicodeBidi::isCombiningMark(validCodePoint(text[start]))) --start;
    for (size_t i = start; i < end; ++i) {
      const char32_t c = validCodePoint(text[i]);
      const int32_t row = tables.VavMasterDict.value(c, -1);
      if (row > 0)
        out += tables.VavExpDict.value(row);
      else
        out += c;
    }
    end = start;
  }
  return out;
}

QString ConverTTexts(const QString& text, int32_t mode) {
  return fromU32(ConverTTexts(KeyCodeSystemModule::Tables(), toU32(text), mode));
}

ExportProfile ExportProfileFor(int32_t code) {
  const ExportCodeRow& row = exportCodeRow(code);
  ExportProfile p;
  p.skip = row.skip;
  p.reverseLetters = row.reverseLetters;
  p.reverseWords = row.reverseWords;
  p.vavMode = row.vavMode;
  p.keepRunOrder = row.keepRunOrder;
  p.ligatureReverse = row.ligatureReverse;
  p.reverseLines = row.reverseLines;
  p.convert = row.convert;
  p.convertMode = row.convert ? code : 0;
  return p;
}

namespace {

// The conversion as the export runs it, on the whole text at once. The shaper finds where Arabic
// meets non-Arabic itself: no boundary markers go into the text, so none of the user's own
// characters can be taken for one.
std::u32string convertWholeText(const KeyCodeSystemModule::EngineTables& tables,
                                std::u32string_view text, const ExportProfile& profile,
                                int32_t numberConvert, std::u32string_view lineBreak) {
  std::u32string result = unifyLineEnds(text, lineBreak);
  if (!profile.skip) {
    std::vector<std::u32string_view> lines;
    size_t start = 0;
    while (true) {
      const size_t found = result.find(lineBreak, start);
      if (found == std::u32string::npos) {
        lines.emplace_back(result.data() + start, result.size() - start);
        break;
      }
      lines.emplace_back(result.data() + start, found - start);
      start = found + lineBreak.size();
    }
    if (profile.reverseLines) std::reverse(lines.begin(), lines.end());
    // The lines come as typed: no markers, filtered by the shaper.
    KeyCodeSystemModule::LineShaper shaper(
        tables,
        KeyCodeSystemModule::ShaperSwitches::of(profile.reverseLetters, profile.reverseWords,
                                                profile.vavMode, profile.keepRunOrder),
        KeyCodeSystemModule::LineInput::AsTyped);
    std::u32string joined;
    joined.reserve(result.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) joined += lineBreak;
      shaper.shape(lines[i], joined);
    }
    result =
        KeyCodeSystemModule::ApplyLigatures(tables, std::move(joined), profile.ligatureReverse);
    if (profile.convert) result = ConverTTexts(tables, result, profile.convertMode);
  }
  if (numberConvert > 0) result = ConvertNumbers(std::move(result), numberConvert);
  return CleanFinalText(std::move(result));
}

// Line by line (ExportLineConverter) for a one-character line break: no step of the conversion
// reaches across a line end (ligature sources are letter pairs), and the font encoding's lines
// taken last to first and then turned around are each line turned around in its own place.
bool convertsLineByLine(const ExportProfile& profile, size_t lineBreakLength) {
  return !profile.skip && lineBreakLength == 1 && (!profile.convert || profile.convertMode == 301);
}

char32_t unitAt(std::u32string_view text, qsizetype i) { return text[static_cast<size_t>(i)]; }

// Calls line(at, end, hasBreak) for each line of text, split at CR, LF or CR LF.
template <typename Text, typename Line>
void forEachLine(const Text& text, Line line) {
  qsizetype at = 0;
  const auto size = static_cast<qsizetype>(text.size());
  while (true) {
    qsizetype end = at;
    while (end < size && unitAt(text, end) != U'\r' && unitAt(text, end) != U'\n') ++end;
    const bool hasBreak = end < size;
    line(at, end, hasBreak);
    if (!hasBreak) return;
    at = end + 1;
    if (unitAt(text, end) == U'\r' && at < size && unitAt(text, at) == U'\n') ++at;
  }
}

}  // namespace

std::u32string ConvertForExport(const KeyCodeSystemModule::EngineTables& tables,
                                std::u32string_view text, int32_t exportCode, int32_t numberConvert,
                                std::u32string_view lineBreaks) {
  const ExportProfile profile = ExportProfileFor(exportCode);
  if (!convertsLineByLine(profile, lineBreaks.size()))
    return convertWholeText(tables, text, profile, numberConvert, lineBreaks);
  ExportLineConverter& converter = ExportLineConverter::kept(tables, exportCode, numberConvert);
  const char32_t lineBreak = lineBreaks.front();
  std::u32string result;
  result.reserve(text.size() + text.size() / 8);
  size_t longest = 0;
  forEachLine(text, [&](qsizetype at, qsizetype end, bool hasBreak) {
    longest = std::max(longest, static_cast<size_t>(end - at));
    converter.convert(text.substr(static_cast<size_t>(at), static_cast<size_t>(end - at)), result);
    if (hasBreak) result.push_back(lineBreak);
  });
  ExportLineConverter::releaseAfter(longest);
  return result;
}

QString ConvertForExport(const QString& text, int32_t exportCode, int32_t numberConvert,
                         QStringView lineBreaks) {
  const KeyCodeSystemModule::EngineTables& tables = KeyCodeSystemModule::Tables();
  const ExportProfile profile = ExportProfileFor(exportCode);
  if (!convertsLineByLine(profile, static_cast<size_t>(lineBreaks.size())))
    return fromU32(convertWholeText(tables, toU32(text), profile, numberConvert,
                                    lineBreaks.toString().toStdU32String()));
  // Line by line from the UTF-16 text into the UTF-16 result: no whole-text copies.
  ExportLineConverter& converter = ExportLineConverter::kept(tables, exportCode, numberConvert);
  const char16_t lineBreak = lineBreaks.front().unicode();
  const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
  const qsizetype size = text.size();
  QString result(size + size / 8 + 16, Qt::Uninitialized);
  qsizetype written = 0;
  size_t longest = 0;
  for (qsizetype i = 0;;) {
    // One line, up to its line end (CR, LF or CR LF).
    qsizetype end = i;
    while (end < size && in[end] != u'\r' && in[end] != u'\n') ++end;
    longest = std::max(longest, static_cast<size_t>(end - i));
    converter.convert(std::u16string_view(in + i, static_cast<size_t>(end - i)), result, written);
    if (end == size) break;
    if (written == result.size()) result.resize(written + written / 2 + 16);
    reinterpret_cast<char16_t*>(result.data())[written++] = lineBreak;
    i = end + 1;
    if (in[end] == u'\r' && i < size && in[i] == u'\n') ++i;
  }
  ExportLineConverter::releaseAfter(longest);
  result.truncate(written);
  return result;
}

}  // namespace ExportModule
