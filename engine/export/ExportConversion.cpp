// The export's conversion, stage after stage: normalise (ExportNormalise), shape and order
// (LineShaper: JoiningForms, then VisualOrder or WordByWordOrder), ligate (ExportLigate),
// encode (ExportEncode). Line by line where no stage reaches across a line end
// (ExportLineConverter), else on the whole text.
#include "engine/export/ExportConversion.h"

#include <algorithm>
#include <vector>

#include "engine/export/ExportCodeTable.h"
#include "engine/export/ExportEncode.h"
#include "engine/export/ExportLigate.h"
#include "engine/export/ExportLineConverter.h"
#include "engine/export/ExportNormalise.h"
#include "engine/export/LargeBuffer.h"
#include "engine/export/LineLoop.h"
#include "engine/export/LineShaper.h"

namespace ExportModule {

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

// The conversion on the whole text at once: the lines shaped (last to first for the font
// encoding) and joined, then ligatures and the font encoding over the joined text. The shaper
// finds where Arabic meets non-Arabic itself: no boundary markers go into the text, so none of
// the user's own characters can be taken for one.
std::u32string convertWholeText(const KeyCodeSystemModule::EngineTables& tables,
                                std::u32string_view text, const ExportProfile& profile,
                                int32_t numberConvert, std::u32string_view lineBreak) {
  std::u32string result;
  if (profile.skip) {
    result = unifiedLineEnds(text, lineBreak);
  } else {
    std::vector<std::u32string_view> lines;
    forEachLine(text, [&](size_t start, size_t end, bool) {
      lines.push_back(text.substr(start, end - start));
    });
    if (profile.reverseLines) std::reverse(lines.begin(), lines.end());
    KeyCodeSystemModule::LineShaper shaper(
        tables,
        KeyCodeSystemModule::ShaperSwitches::of(profile.reverseLetters, profile.reverseWords,
                                                profile.vavMode, profile.keepRunOrder),
        KeyCodeSystemModule::LineInput::AsTyped);
    result.reserve(text.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) result += lineBreak;
      shaper.shape(lines[i], result);
    }
    result =
        KeyCodeSystemModule::ApplyLigatures(tables, std::move(result), profile.ligatureReverse);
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

}  // namespace

std::u32string ConvertForExport(const KeyCodeSystemModule::EngineTables& tables,
                                std::u32string_view text, int32_t exportCode, int32_t numberConvert,
                                std::u32string_view lineBreak) {
  const ExportProfile profile = ExportProfileFor(exportCode);
  if (!convertsLineByLine(profile, lineBreak.size()))
    return convertWholeText(tables, text, profile, numberConvert, lineBreak);
  ExportLineConverter& converter = ExportLineConverter::kept(tables, exportCode, numberConvert);
  std::u32string result;
  result.reserve(text.size() + text.size() / 8);
  KeyCodeSystemModule::adviseLargeBuffer(result.data(), result.capacity() * sizeof(char32_t));
  size_t longest = 0;
  forEachLine(text, [&](size_t start, size_t end, bool hasBreak) {
    longest = std::max(longest, end - start);
    converter.convert(text.substr(start, end - start), result);
    if (hasBreak) result.push_back(lineBreak.front());
  });
  ExportLineConverter::releaseAfter(longest);
  return result;
}

QString ConvertForExport(const QString& text, int32_t exportCode, int32_t numberConvert,
                         QStringView lineBreak) {
  const KeyCodeSystemModule::EngineTables& tables = KeyCodeSystemModule::Tables();
  const ExportProfile profile = ExportProfileFor(exportCode);
  if (!convertsLineByLine(profile, static_cast<size_t>(lineBreak.size())))
    return QString::fromStdU32String(convertWholeText(tables, text.toStdU32String(), profile,
                                                      numberConvert,
                                                      lineBreak.toString().toStdU32String()));
  // Line by line from the UTF-16 text into the UTF-16 result: no whole-text copies.
  ExportLineConverter& converter = ExportLineConverter::kept(tables, exportCode, numberConvert);
  const std::u16string_view in(reinterpret_cast<const char16_t*>(text.utf16()),
                               static_cast<size_t>(text.size()));
  QString result(text.size() + text.size() / 8 + 16, Qt::Uninitialized);
  KeyCodeSystemModule::adviseLargeBuffer(result.data(), static_cast<size_t>(result.size()) * 2);
  qsizetype written = 0;
  size_t longest = 0;
  // The lines as forEachLine finds them, each line's end found as the line is read.
  for (size_t at = 0;;) {
    const size_t length = converter.convertFirstLine(in.substr(at), result, written);
    longest = std::max(longest, length);
    const size_t end = at + length;
    if (end == in.size()) break;
    if (written == result.size()) result.resize(written + written / 2 + 16);
    reinterpret_cast<char16_t*>(result.data())[written++] = lineBreak.front().unicode();
    at = nextLineStart(in, end);
  }
  ExportLineConverter::releaseAfter(longest);
  result.truncate(written);
  return result;
}

}  // namespace ExportModule
