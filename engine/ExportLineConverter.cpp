#include "engine/ExportLineConverter.h"

#include <algorithm>

#include "engine/LigatureStream.h"
#include "engine/ParseArabic.h"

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
      shaper_(tables,
              {profile.reverseLetters != 0, profile.reverseWords != 0, profile.vavMode == 1,
               profile.keepRunOrder == 1},
              false, true) {
  // The visual order: a reversed word order that keeps the runs' order.
  const bool visual = profile.reverseWords != 0 && profile.keepRunOrder == 1;
  if (visual && profile.vavMode != 1 && !profile.convert &&
      KeyCodeSystemModule::Utf16LineWriter::serves(tables)) {
    ligatures_ =
        KeyCodeSystemModule::Utf16LineWriter::ligaturesOf(tables, profile.ligatureReverse != 0);
    writer_.emplace(tables, profile.ligatureReverse != 0, ligatures_, numberConvert);
  }
}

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
  shaper_.shape(line, shaped_);
  out.reserve(out.size() + shaped_.size());
  finish([&](char32_t c) { out.push_back(c); });
}

void ExportLineConverter::convert(std::u16string_view line, QString& out, qsizetype& written) {
  if (writer_) {
    const KeyCodeSystemModule::ShapedLine& shaped = shaper_.read(line);
    // One unit for each character, two for those above the BMP; ligatures only shorten it.
    const bool mayWiden = !tables_.FormsInBmp || !UnicodeBidi::mirrorsStayInBmp();
    const qsizetype room =
        static_cast<qsizetype>(mayWiden ? 2 * shaped.size() : shaped.size() + shaped.wide);
    if (out.size() - written < room)
      out.resize(std::max(written + room, out.size() + out.size() / 2));
    char16_t* units = reinterpret_cast<char16_t*>(out.data());
    writer_->begin(units + written);
    shaper_.writeVisualOrder(*writer_);
    written = writer_->end() - units;
    return;
  }
  shaped_.clear();
  shaper_.shape(line, shaped_);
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
