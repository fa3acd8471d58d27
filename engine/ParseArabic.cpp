#include "engine/ParseArabic.h"

#include <algorithm>
#include <vector>

#include "engine/JoiningForms.h"
#include "engine/KeyCodeSystemModule.h"
#include "engine/ShapedLine.h"
#include "engine/VisualOrder.h"
#include "engine/WordByWordOrder.h"
#include "storage/Errors.h"
#include "storage/Globals.h"

namespace KeyCodeSystemModule {

namespace {

// Code points above U+10FFFF and surrogates are not characters: they read as U+FFFD.
char32_t valid(char32_t c) { return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c; }

class LineShaper {
 public:
  // markers: the line may hold the boundary markers of NormalizeTextForExport (a blank and
  // U+EFFFD where Arabic meets non-Arabic); without, those places are found in the line itself.
  LineShaper(const EngineTables& tables, ShaperSwitches switches, bool markers)
      : t_(tables),
        switches_(switches),
        markers_(markers),
        // Without keepRunOrder a reversed word order reverses every word, as it always did.
        visual_(switches.vavMode || (switches.reverseWords && switches.keepRunOrder)),
        forms_(tables, switches.vavMode),
        visualOrder_(tables, switches),
        logicalOrder_(tables, switches) {}

  // Shapes one filtered line and appends the result to out. The shaper can be used again.
  void shape(std::u32string_view text, std::u32string& out) {
    split(text);
    forms_.reset();
    line_.forms.assign(line_.text.begin(), line_.text.end());
    for (const ShapedLine::Word& w : line_.words) {
      if (w.end > w.start)
        forms_.word(line_.text.data() + w.start, w.end - w.start, line_.forms.data() + w.start);
    }
    if (visual_) {
      visualOrder_.write(line_, out);
      return;
    }
    const size_t begin = out.size();
    logicalOrder_.write(line_, out);
    out.erase(std::remove(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end(), U'\0'),
              out.end());
    while (out.size() > begin && out.back() == U' ') out.pop_back();
  }

 private:
  // The line's characters without markers, and its words: cut at every blank (the word
  // separator) and wherever a marker stood or, without markers, Arabic meets non-Arabic.
  void split(std::u32string_view text) {
    ShapedLine& line = line_;
    line.text.clear();
    glueAt_.clear();
    for (size_t i = 0; i < text.size(); ++i) {
      if (markers_ && text[i] == U' ' && i + 1 < text.size() && text[i + 1] == BoundaryMarker) {
        glueAt_.push_back(line.text.size());
        ++i;
        continue;
      }
      line.text.push_back(valid(text[i]));
    }
    const size_t n = line.size();
    line.arabic.resize(n);
    line.shapes.resize(n);
    for (size_t i = 0; i < n; ++i) {
      line.arabic[i] = isArabic(t_, line.text[i]);
      line.shapes[i] = forms_.isArabic(line.text[i]);
    }
    line.words.clear();
    const std::u32string& space = t_.TextBreakeSpace;
    size_t wordStart = 0, nextGlue = 0;
    bool glued = false;
    for (size_t i = 0; i < n;) {
      bool glueHere = false;
      if (markers_) {
        while (nextGlue < glueAt_.size() && glueAt_[nextGlue] < i) ++nextGlue;
        glueHere = nextGlue < glueAt_.size() && glueAt_[nextGlue] == i && i > wordStart;
      } else {
        glueHere = i > 0 && line.text[i] != U' ' && line.text[i - 1] != U' ' &&
                   line.arabic[i] != line.arabic[i - 1];
      }
      if (glueHere) {
        line.words.push_back({wordStart, i, glued});
        wordStart = i;
        glued = true;
      }
      if (space.size() == 1 ? line.text[i] == space[0]
                            : !space.empty() && line.text.compare(i, space.size(), space) == 0) {
        line.words.push_back({wordStart, i, glued});
        i += space.size();
        wordStart = i;
        glued = false;
        continue;
      }
      ++i;
    }
    line.words.push_back({wordStart, n, glued});
  }

  const EngineTables& t_;
  const ShaperSwitches switches_;
  const bool markers_, visual_;
  JoiningForms forms_;
  VisualOrder visualOrder_;
  WordByWordOrder logicalOrder_;
  ShapedLine line_;
  std::vector<size_t> glueAt_;
};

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
  LineShaper shaper(tables, switchesOf(reverseLetters, reverseWords, vavMode, keepRunOrder), true);
  std::u32string out;
  shaper.shape(FilterInput(tables, line), out);
  return out;
}

struct LineParser::Shaper : LineShaper {
  using LineShaper::LineShaper;
};

LineParser::LineParser(const EngineTables& tables, int32_t reverseLetters, int32_t reverseWords,
                       int32_t vavMode, int32_t keepRunOrder)
    : tables_(tables),
      shaper_(std::make_unique<Shaper>(
          tables, switchesOf(reverseLetters, reverseWords, vavMode, keepRunOrder), false)) {}

LineParser::~LineParser() = default;

void LineParser::parse(std::u32string_view line, std::u32string& out) {
  // FilterInput in one pass: CR becomes a blank, then every filtered character a CR.
  const std::vector<char32_t>& filter = tables_.FilterCharacters;
  filtered_.resize(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    const char32_t c = line[i] == U'\r' ? U' ' : valid(line[i]);
    filtered_[i] = std::find(filter.begin(), filter.end(), c) != filter.end() ? U'\r' : c;
  }
  shaper_->shape(filtered_, out);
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
