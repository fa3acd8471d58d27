#include <algorithm>
#include <memory>

#include "engine/ExportCodeTable.h"
#include "engine/ExportModule.h"
#include "engine/KeyCodeSystemModule.h"
#include "engine/ParseArabic.h"
#include "storage/Globals.h"

namespace ExportModule {

namespace {

using KeyCodeSystemModule::BoundaryMarker;

std::u32string toU32(const QString& text) { return text.toStdU32String(); }
QString fromU32(const std::u32string& text) { return QString::fromStdU32String(text); }

// Code points above U+10FFFF and surrogates are not characters: they read as U+FFFD.
char32_t valid(char32_t c) { return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c; }

// Every line end made the platform's; invalid code points made U+FFFD.
std::u32string unifyLineEnds(std::u32string_view text) {
  const std::u32string lineBreak = ExportLineBreak();
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = valid(text[i]);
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

std::u32string ExportLineBreak() {
  return Globals::TargetWin_32Mode ? std::u32string(U"\r\n") : std::u32string(U"\r");
}

std::u32string NormalizeTextForExport(const KeyCodeSystemModule::EngineTables& tables,
                                      std::u32string_view text) {
  const std::u32string unified = unifyLineEnds(text);
  std::u32string out;
  out.reserve(unified.size() + unified.size() / 4);
  for (size_t i = 0; i < unified.size(); ++i) {
    const char32_t c = unified[i];
    if (i > 0 && c != U' ' && unified[i - 1] != U' ' &&
        KeyCodeSystemModule::isArabic(tables, unified[i - 1]) !=
            KeyCodeSystemModule::isArabic(tables, c)) {
      out += U' ';
      out += BoundaryMarker;
    }
    out += c;
  }
  return out;
}

QString NormalizeTextForExport(const QString& text) {
  return fromU32(NormalizeTextForExport(KeyCodeSystemModule::Tables(), toU32(text)));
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
  if (mode == 1) {
    for (char32_t& c : text) {
      if (c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
    }
  } else if (mode == 2) {
    for (char32_t& c : text) {
      if (c >= 0x0660 && c <= 0x0669)
        c = U'0' + (c - 0x0660);
      else if (c >= 0x06F0 && c <= 0x06F9)
        c = U'0' + (c - 0x06F0);
    }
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
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    const char32_t c = valid(*it);
    const int32_t row = tables.VavMasterDict.value(c, -1);
    if (row > 0)
      out += tables.VavExpDict.value(row);
    else
      out += c;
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
                                int32_t numberConvert) {
  std::u32string result = unifyLineEnds(text);
  if (!profile.skip) {
    const std::u32string lineBreak = ExportLineBreak();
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
    KeyCodeSystemModule::LineParser parser(tables, profile.reverseLetters, profile.reverseWords,
                                           profile.vavMode, profile.keepRunOrder);
    std::u32string joined;
    joined.reserve(result.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) joined += lineBreak;
      parser.parse(lines[i], joined);
    }
    result =
        KeyCodeSystemModule::ApplyLigatures(tables, std::move(joined), profile.ligatureReverse);
    if (profile.convert) result = ConverTTexts(tables, result, profile.convertMode);
  }
  if (numberConvert > 0) result = ConvertNumbers(std::move(result), numberConvert);
  return CleanFinalText(std::move(result));
}

// The same conversion line by line, for a one-character line break: no step of it reaches across
// a line end (ligature sources are letter pairs), and the font encoding's lines taken last to
// first and then turned around are each line turned around in its own place. Small buffers keep
// the work in the cache.
class LineConverter {
 public:
  LineConverter(const KeyCodeSystemModule::EngineTables& tables, const ExportProfile& profile,
                int32_t numberConvert)
      : tables_(tables),
        profile_(profile),
        numberConvert_(numberConvert),
        parser_(tables, profile.reverseLetters, profile.reverseWords, profile.vavMode,
                profile.keepRunOrder) {}

  // The converted line (without its line break), NUL removed.
  const std::u32string& convert(std::u32string_view line) {
    shaped_.clear();
    parser_.parse(line, shaped_);
    shaped_ =
        KeyCodeSystemModule::ApplyLigatures(tables_, std::move(shaped_), profile_.ligatureReverse);
    if (profile_.convert) shaped_ = ConverTTexts(tables_, shaped_, profile_.convertMode);
    if (numberConvert_ > 0) shaped_ = ConvertNumbers(std::move(shaped_), numberConvert_);
    std::erase(shaped_, U'\0');
    return shaped_;
  }

 private:
  const KeyCodeSystemModule::EngineTables& tables_;
  const ExportProfile profile_;
  const int32_t numberConvert_;
  KeyCodeSystemModule::LineParser parser_;
  std::u32string shaped_;
};

// The last converter used on this thread, kept for the next export with the same code: its
// buffers are warm. Not kept after a line longer than this, so that little memory stays held.
constexpr size_t kKeptLineLength = 1 << 18;

struct KeptConverter {
  const KeyCodeSystemModule::EngineTables* tables = nullptr;
  int32_t exportCode = 0, numberConvert = 0;
  std::unique_ptr<LineConverter> converter;
};

LineConverter& converterFor(KeptConverter& kept, const KeyCodeSystemModule::EngineTables& tables,
                            int32_t exportCode, int32_t numberConvert) {
  if (!kept.converter || kept.tables != &tables || kept.exportCode != exportCode ||
      kept.numberConvert != numberConvert) {
    kept.converter =
        std::make_unique<LineConverter>(tables, ExportProfileFor(exportCode), numberConvert);
    kept.tables = &tables;
    kept.exportCode = exportCode;
    kept.numberConvert = numberConvert;
  }
  return *kept.converter;
}

thread_local KeptConverter keptConverter;

bool convertsLineByLine(const ExportProfile& profile) {
  return !profile.skip && ExportLineBreak().size() == 1 &&
         (!profile.convert || profile.convertMode == 301);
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
                                std::u32string_view text, int32_t exportCode,
                                int32_t numberConvert) {
  const ExportProfile profile = ExportProfileFor(exportCode);
  if (!convertsLineByLine(profile)) return convertWholeText(tables, text, profile, numberConvert);
  LineConverter& converter = converterFor(keptConverter, tables, exportCode, numberConvert);
  const char32_t lineBreak = ExportLineBreak().front();
  std::u32string result;
  result.reserve(text.size() + text.size() / 8);
  size_t longest = 0;
  forEachLine(text, [&](qsizetype at, qsizetype end, bool hasBreak) {
    longest = std::max(longest, static_cast<size_t>(end - at));
    result +=
        converter.convert(text.substr(static_cast<size_t>(at), static_cast<size_t>(end - at)));
    if (hasBreak) result.push_back(lineBreak);
  });
  if (longest > kKeptLineLength) keptConverter.converter.reset();
  return result;
}

QString ConvertForExport(const QString& text, int32_t exportCode, int32_t numberConvert) {
  const KeyCodeSystemModule::EngineTables& tables = KeyCodeSystemModule::Tables();
  const ExportProfile profile = ExportProfileFor(exportCode);
  if (!convertsLineByLine(profile))
    return fromU32(convertWholeText(tables, toU32(text), profile, numberConvert));
  // Line by line from the UTF-16 text into the UTF-16 result: no whole-text copies.
  LineConverter& converter = converterFor(keptConverter, tables, exportCode, numberConvert);
  size_t longest = 0;
  const char16_t lineBreak = static_cast<char16_t>(ExportLineBreak().front());
  const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
  QString result(text.size() + text.size() / 8 + 16, Qt::Uninitialized);
  qsizetype written = 0;
  std::u32string line;
  const qsizetype size = text.size();
  for (qsizetype i = 0;;) {
    // One line, decoded up to its line end (CR, LF or CR LF).
    qsizetype end = i;
    while (end < size && in[end] != u'\r' && in[end] != u'\n') ++end;
    longest = std::max(longest, static_cast<size_t>(end - i));
    line.resize(static_cast<size_t>(end - i));
    size_t n = 0;
    for (; i < end; ++i) {
      const char16_t c = in[i];
      if (QChar::isHighSurrogate(c) && i + 1 < end && QChar::isLowSurrogate(in[i + 1])) {
        line[n++] = QChar::surrogateToUcs4(c, in[i + 1]);
        ++i;
      } else {
        line[n++] = c;
      }
    }
    line.resize(n);
    const char16_t c = i < size ? in[i] : 0;
    const bool hasBreak = i < size;
    const std::u32string& converted = converter.convert(line);
    const qsizetype needed = written + 2 * static_cast<qsizetype>(converted.size()) + 1;
    if (needed > result.size()) result.resize(std::max(needed, result.size() * 2));
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    for (const char32_t d : converted) {
      if (QChar::requiresSurrogates(d)) {
        out[written++] = QChar::highSurrogate(d);
        out[written++] = QChar::lowSurrogate(d);
      } else {
        out[written++] = static_cast<char16_t>(d);
      }
    }
    if (!hasBreak) break;
    out[written++] = lineBreak;
    ++i;
    if (c == u'\r' && i < size && in[i] == u'\n') ++i;
  }
  if (longest > kKeptLineLength) keptConverter.converter.reset();
  result.truncate(written);
  return result;
}

}  // namespace ExportModule
