#include <algorithm>

#include "engine/ExportModule.h"
#include "engine/KeyCodeSystemModule.h"
#include "engine/ParseArabic.h"
#include "storage/Globals.h"

namespace ExportModule {

namespace {

using KeyCodeSystemModule::BoundaryMarker;

std::u32string toU32(const QString& text) { return text.toStdU32String(); }
QString fromU32(const std::u32string& text) { return QString::fromStdU32String(text); }

std::u32string unifyLineEnds(std::u32string_view text) {
  const std::u32string lineBreak = ExportLineBreak();
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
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

std::u32string ExportLineBreak() { return Globals::TargetWin_32Mode ? std::u32string(U"\r\n") : std::u32string(U"\r"); }

std::u32string NormalizeTextForExport(const KeyCodeSystemModule::EngineTables& tables, std::u32string_view text) {
  const std::u32string unified = unifyLineEnds(text);
  std::u32string out;
  out.reserve(unified.size() + unified.size() / 4);
  for (size_t i = 0; i < unified.size(); ++i) {
    const char32_t c = unified[i];
    if (i > 0 && c != U' ' && unified[i - 1] != U' ' &&
        KeyCodeSystemModule::isArabic(tables, unified[i - 1]) != KeyCodeSystemModule::isArabic(tables, c)) {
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
  const char32_t blankMarker[] = {U' ', BoundaryMarker};
  const char32_t markerBlank[] = {BoundaryMarker, U' '};
  replaceAll(out, std::u32string_view(blankMarker, 2), U"");
  replaceAll(out, std::u32string_view(markerBlank, 2), U"");
  std::erase(out, BoundaryMarker);
  return out;
}

QString DeNormalizeTextForExport(const QString& text) { return fromU32(DeNormalizeTextForExport(toU32(text))); }

std::u32string ConvertNumbers(std::u32string text, int32_t mode) {
  if (mode == 1) {
    for (char32_t& c : text) {
      if (c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
    }
  } else if (mode == 2) {
    for (char32_t& c : text) {
      if (c >= 0x0660 && c <= 0x0669) c = U'0' + (c - 0x0660);
      else if (c >= 0x06F0 && c <= 0x06F9) c = U'0' + (c - 0x06F0);
    }
  }
  return text;
}

QString ConvertNumbers(const QString& text, int32_t mode) { return fromU32(ConvertNumbers(toU32(text), mode)); }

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

std::u32string ConverTTexts(const KeyCodeSystemModule::EngineTables& tables, std::u32string_view text,
                            int32_t mode) {
  if (mode == 201) return U"Not yet implimented";
  if (mode != 301) return {};
  std::u32string out;
  out.reserve(text.size());
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    const int32_t row = tables.VavMasterDict.value(*it, -1);
    if (row > 0) out += tables.VavExpDict.value(row);
    else out += *it;
  }
  return out;
}

QString ConverTTexts(const QString& text, int32_t mode) {
  return fromU32(ConverTTexts(KeyCodeSystemModule::Tables(), toU32(text), mode));
}

ExportProfile ExportProfileFor(int32_t code) {
  ExportProfile p;
  if (code == 0) {
    p.skip = true;
  } else if (code >= 1 && code <= 99) {
    switch (code) {
      case 1: p.reverseWords = 1; p.keepRunOrder = 1; break;
      case 2:
      case 3: p.keepRunOrder = 1; break;
      case 11:
      case 21:
        p.reverseLetters = 1;
        p.reverseWords = 1;
        p.keepRunOrder = 1;
        p.ligatureReverse = 1;
        break;
      default: break;
    }
  } else if (code >= 201 && code <= 299) {
    p.convert = true;
    p.convertMode = code;
    if (code == 201) p.reverseWords = 1;
  } else if (code >= 301 && code <= 399) {
    p.convert = true;
    p.convertMode = code;
    p.reverseLines = true;
    p.vavMode = 1;
  }
  return p;
}

std::u32string ConvertForExport(const KeyCodeSystemModule::EngineTables& tables, std::u32string_view text,
                                int32_t exportCode, int32_t numberConvert) {
  const ExportProfile profile = ExportProfileFor(exportCode);
  std::u32string result = unifyLineEnds(text);
  if (!profile.skip) {
    const std::u32string lineBreak = ExportLineBreak();
    const std::u32string normalised = NormalizeTextForExport(tables, result);
    std::vector<std::u32string_view> lines;
    size_t start = 0;
    while (true) {
      const size_t found = normalised.find(lineBreak, start);
      if (found == std::u32string::npos) {
        lines.emplace_back(normalised.data() + start, normalised.size() - start);
        break;
      }
      lines.emplace_back(normalised.data() + start, found - start);
      start = found + lineBreak.size();
    }
    if (profile.reverseLines) std::reverse(lines.begin(), lines.end());
    std::u32string joined;
    joined.reserve(normalised.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) joined += lineBreak;
      joined += KeyCodeSystemModule::ParseArabic(tables, lines[i], profile.reverseLetters, profile.reverseWords,
                                                 profile.vavMode, profile.keepRunOrder);
    }
    result = DeNormalizeTextForExport(KeyCodeSystemModule::ApplyLigatures(tables, std::move(joined),
                                                                          profile.ligatureReverse));
    if (profile.convert) result = ConverTTexts(tables, result, profile.convertMode);
  }
  if (numberConvert > 0) result = ConvertNumbers(std::move(result), numberConvert);
  return CleanFinalText(std::move(result));
}

QString ConvertForExport(const QString& text, int32_t exportCode, int32_t numberConvert) {
  return fromU32(ConvertForExport(KeyCodeSystemModule::Tables(), toU32(text), exportCode, numberConvert));
}

}  // namespace ExportModule
