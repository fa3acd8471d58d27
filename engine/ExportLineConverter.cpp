#include "engine/ExportLineConverter.h"

#include <algorithm>

#include "engine/LigatureStream.h"

namespace ExportModule {

namespace {

// The last converter used on this thread, kept for the next export with the same code: its
// buffers are warm. Not kept after a line longer than this, so that little memory stays held.
constexpr size_t kKeptLineLength = 1 << 18;

struct KeptConverter {
  const KeyCodeSystemModule::EngineTables* tables = nullptr;
  int32_t exportCode = 0, numberConvert = 0;
  std::unique_ptr<ExportLineConverter> converter;
};

thread_local KeptConverter keptConverter;

}  // namespace

ExportLineConverter::ExportLineConverter(const KeyCodeSystemModule::EngineTables& tables,
                                         const ExportProfile& profile, int32_t numberConvert)
    : tables_(tables),
      profile_(profile),
      numberConvert_(numberConvert),
      oneCopy_(!profile.convert && tables.LigatureRowsIndependent && tables.LigaturesOneCharacter),
      parser_(tables, profile.reverseLetters, profile.reverseWords, profile.vavMode,
              profile.keepRunOrder) {}

ExportLineConverter& ExportLineConverter::kept(const KeyCodeSystemModule::EngineTables& tables,
                                               int32_t exportCode, int32_t numberConvert) {
  KeptConverter& kept = keptConverter;
  if (!kept.converter || kept.tables != &tables || kept.exportCode != exportCode ||
      kept.numberConvert != numberConvert) {
    kept.converter =
        std::make_unique<ExportLineConverter>(tables, ExportProfileFor(exportCode), numberConvert);
    kept.tables = &tables;
    kept.exportCode = exportCode;
    kept.numberConvert = numberConvert;
  }
  return *kept.converter;
}

void ExportLineConverter::releaseAfter(size_t longestLine) {
  if (longestLine > kKeptLineLength) keptConverter.converter.reset();
}

inline char32_t ExportLineConverter::digit(char32_t c) const {
  if (numberConvert_ == 1) {
    if (c >= U'0' && c <= U'9') return 0x0660 + (c - U'0');
  } else if (numberConvert_ == 2) {
    if (c >= 0x0660 && c <= 0x0669) return U'0' + (c - 0x0660);
    if (c >= 0x06F0 && c <= 0x06F9) return U'0' + (c - 0x06F0);
  }
  return c;
}

// The shaped line through the remaining steps, each character handed to put; NUL dropped.
template <typename Put>
void ExportLineConverter::finish(Put&& put) {
  if (oneCopy_) {
    const auto step = [&](char32_t c) {
      if (c != U'\0') put(digit(c));
    };
    KeyCodeSystemModule::forEachWithLigatures(tables_, shaped_.data(), shaped_.size(),
                                              profile_.ligatureReverse != 0, step);
    return;
  }
  shaped_ =
      KeyCodeSystemModule::ApplyLigatures(tables_, std::move(shaped_), profile_.ligatureReverse);
  if (profile_.convert) shaped_ = ConverTTexts(tables_, shaped_, profile_.convertMode);
  for (const char32_t c : shaped_) {
    if (c != U'\0') put(digit(c));
  }
}

void ExportLineConverter::convert(std::u32string_view line, std::u32string& out) {
  shaped_.clear();
  parser_.parse(line, shaped_);
  out.reserve(out.size() + shaped_.size());
  finish([&](char32_t c) { out.push_back(c); });
}

void ExportLineConverter::convert(std::u16string_view line, QString& out, qsizetype& written) {
  shaped_.clear();
  parser_.parse(line, shaped_);
  char16_t* units = reinterpret_cast<char16_t*>(out.data());
  qsizetype room = out.size() - written;
  const auto grow = [&](qsizetype needed) {
    out.resize(std::max(written + needed, out.size() * 2));
    units = reinterpret_cast<char16_t*>(out.data());
    room = out.size() - written;
  };
  // At most two units for each character the steps leave, unless a ligature or the font
  // encoding makes more.
  if (room < 2 * static_cast<qsizetype>(shaped_.size())) grow(2 * shaped_.size());
  finish([&](char32_t c) {
    if (room < 2) [[unlikely]]
      grow(2 * shaped_.size() + 2);
    if (c < 0x10000) {
      units[written++] = static_cast<char16_t>(c);
      --room;
    } else {
      units[written++] = QChar::highSurrogate(c);
      units[written++] = QChar::lowSurrogate(c);
      room -= 2;
    }
  });
}

}  // namespace ExportModule
