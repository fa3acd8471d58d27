#include "engine/export/ExportLineConverter.h"

#include <algorithm>

#include "engine/export/ExportEncode.h"
#include "engine/export/ExportLigate.h"
#include "engine/export/LineLoop.h"
#include "engine/export/Utf16Units.h"
#include "engine/tables/UnicodeBidi.h"

namespace ExportModule {

namespace {

// The last converter used on this thread, kept for the next export: its buffers are warm, and
// a long line's buffers need not be faulted in again (about eight bytes for each character of
// the longest line taken whole, four of one converted in pieces). Not kept after a line longer
// than this.
constexpr size_t kKeptLineLength = 1 << 24;

struct KeptConverter {
  const KeyCodeSystemModule::EngineTables* tables = nullptr;
  std::unique_ptr<ExportLineConverter> converter;
};

thread_local KeptConverter keptConverter;

KeyCodeSystemModule::ShaperSwitches switchesOf(const ExportProfile& profile) {
  return KeyCodeSystemModule::ShaperSwitches::of(profile.reverseLetters, profile.reverseWords,
                                                 profile.vavMode, profile.keepRunOrder);
}

}  // namespace

ExportLineConverter::ExportLineConverter(const KeyCodeSystemModule::EngineTables& tables)
    : tables_(tables),
      shaper_(tables, switchesOf(profile_), KeyCodeSystemModule::LineInput::AsTyped) {}

void ExportLineConverter::prepare(const ExportProfile& profile, int32_t numberConvert) {
  profile_ = profile;
  numberConvert_ = numberConvert;
  shaper_.setSwitches(switchesOf(profile));
  writer_.reset();
  // The font encoding turns the line around after its ligatures: it takes the steps one by one.
  // What the rows allow was worked out when they were loaded.
  if (!profile.convert && tables_.LigaturesServeLineWriter) {
    const bool reverse = profile.ligatureReverse != 0;
    writer_.emplace(tables_, reverse,
                    reverse ? tables_.LigatureCharactersReverse : tables_.LigatureCharacters,
                    numberConvert);
  }
  cutsLines_ = writer_ && shaper_.cutsLongLines() && tables_.LigaturesServeLineCuts;
}

ExportLineConverter& ExportLineConverter::kept(const KeyCodeSystemModule::EngineTables& tables,
                                               int32_t exportCode, int32_t numberConvert) {
  KeptConverter& kept = keptConverter;
  if (!kept.converter || kept.tables != &tables) {
    kept.converter = std::make_unique<ExportLineConverter>(tables);
    kept.tables = &tables;
  }
  kept.converter->prepare(ExportProfileFor(exportCode), numberConvert);
  return *kept.converter;
}

void ExportLineConverter::releaseAfter(size_t longestLine) {
  if (longestLine > kKeptLineLength) keptConverter.converter.reset();
}

namespace {

// UTF-16 units appended to a QString, which grows when a line needs more than it holds.
class Utf16Out {
 public:
  Utf16Out(QString& out, qsizetype written)
      : out_(out),
        at_(reinterpret_cast<char16_t*>(out.data()) + written),
        end_(reinterpret_cast<char16_t*>(out.data()) + out.size()) {}
  void put(char32_t c) {
    if (end_ - at_ < 2) [[unlikely]]
      grow();
    at_ = putUtf16(at_, c);
  }
  qsizetype written() const { return at_ - reinterpret_cast<const char16_t*>(out_.constData()); }

 private:
  void grow() {
    const qsizetype written = this->written();
    out_.resize(std::max(written + 64, out_.size() + out_.size() / 2));
    at_ = reinterpret_cast<char16_t*>(out_.data()) + written;
    end_ = reinterpret_cast<char16_t*>(out_.data()) + out_.size();
  }
  QString& out_;
  char16_t* at_;
  char16_t* end_;
};

struct Utf32Out {
  std::u32string& out;
  void put(char32_t c) { out.push_back(c); }
};

}  // namespace

// The shaped line through the steps after the shaper: ligatures, the font encoding (the line
// back to front, each character through its table), the digits; NUL dropped. A long line goes
// in stretches, last to first for the font encoding, which turns the line around.
template <typename Out>
void ExportLineConverter::finish(Out& out) {
  if (shaped_.size() <= 2 * KeyCodeSystemModule::linePieceLength()) {
    finishStretch(shaped_, out);
    return;
  }
  findStretches();
  const size_t count = stretchStarts_.size() - 1;
  for (size_t k = 0; k < count; ++k) {
    const size_t s = profile_.convert ? count - 1 - k : k;
    stretch_.assign(shaped_, stretchStarts_[s], stretchStarts_[s + 1] - stretchStarts_[s]);
    finishStretch(stretch_, out);
  }
}

template <typename Out>
void ExportLineConverter::finishStretch(std::u32string& stretch, Out& out) {
  stretch =
      KeyCodeSystemModule::ApplyLigatures(tables_, std::move(stretch), profile_.ligatureReverse);
  // The digits and the NUL removal, one character at a time after the font encoding's.
  const auto put = [&](char32_t c) {
    if (c != U'\0') out.put(convertedDigit(c, numberConvert_));
  };
  // Line by line only the font encoding 301 converts (convertsLineByLine).
  if (profile_.convert && profile_.convertMode == 301) {
    encodeBackToFront(tables_, stretch, put);
    return;
  }
  if (profile_.convert) stretch = ConverTTexts(tables_, stretch, profile_.convertMode);
  for (const char32_t c : stretch) put(c);
}

// Where the stretches of the shaped line start (and, last, its end): a piece's length apart, each
// at a character that is no mark (the font encoding keeps a mark on its letter) and in no
// ligature row's source.
void ExportLineConverter::findStretches() {
  stretchStarts_.assign(1, 0);
  const std::vector<char32_t>& sources = tables_.LigatureSourceCharacters;
  const auto startsStretch = [&](char32_t c) {
    return !UnicodeBidi::isCombiningMark(c) &&
           !std::binary_search(sources.begin(), sources.end(), c);
  };
  const size_t n = shaped_.size(), length = KeyCodeSystemModule::linePieceLength();
  for (size_t at = length; at < n; at += length) {
    while (at < n && !startsStretch(shaped_[at])) ++at;
    if (at < n) stretchStarts_.push_back(at);
  }
  stretchStarts_.push_back(n);
}

void ExportLineConverter::convert(std::u32string_view line, std::u32string& out) {
  shaped_.clear();
  shaper_.shape(line, shaped_);
  out.reserve(out.size() + shaped_.size());
  Utf32Out sink{out};
  finish(sink);
}

void ExportLineConverter::convert(std::u16string_view line, QString& out, qsizetype& written) {
  if (writer_) {
    writeShaped(shaper_.read(line), out, written);
    return;
  }
  shaped_.clear();
  shaper_.shape(line, shaped_);
  Utf16Out sink(out, written);
  finish(sink);
  written = sink.written();
}

size_t ExportLineConverter::convertFirstLine(std::u16string_view text, QString& out,
                                             qsizetype& written) {
  size_t length;
  if (writer_) {
    using Pieces = KeyCodeSystemModule::LineShaper::Pieces;
    if (cutsLines_) {
      switch (shaper_.readFirstLineInPieces(text, KeyCodeSystemModule::linePieceLength(), pieces_,
                                            *writer_, length)) {
        case Pieces::Whole: writeShaped(shaper_.line(), out, written); return length;
        case Pieces::Written: writePieces(out, written); return length;
        case Pieces::Refused: break;
      }
    }
    writeShaped(shaper_.readFirstLine(text, length), out, written);
  } else {
    length = lineEndFrom(text.data(), 0, text.size());
    convert(text.substr(0, length), out, written);
  }
  return length;
}

void ExportLineConverter::writeShaped(const KeyCodeSystemModule::ShapedLine& shaped, QString& out,
                                      qsizetype& written) {
  // One unit for each character, two for those above the BMP; ligatures only shorten it (and
  // the word orders put back no more blanks than they took).
  const bool mayWiden = !tables_.FormsInBmp || !UnicodeBidi::mirrorsStayInBmp();
  const qsizetype room =
      static_cast<qsizetype>(mayWiden ? 2 * shaped.size() : shaped.size() + shaped.wide);
  if (out.size() - written < room)
    out.resize(std::max(written + room, out.size() + out.size() / 2));
  char16_t* units = reinterpret_cast<char16_t*>(out.data());
  writer_->begin(units + written);
  shaper_.write(*writer_);
  written = writer_->end() - units;
}

void ExportLineConverter::writePieces(QString& out, qsizetype& written) {
  const auto room = static_cast<qsizetype>(pieces_.units());
  if (out.size() - written < room)
    out.resize(std::max(written + room, out.size() + out.size() / 2));
  char16_t* units = reinterpret_cast<char16_t*>(out.data());
  written = pieces_.assemble(units + written) - units;
}

}  // namespace ExportModule
