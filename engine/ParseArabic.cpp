#include "engine/ParseArabic.h"

#include <QChar>
#include <algorithm>
#include <vector>

#include "storage/Errors.h"
#include "storage/Globals.h"

namespace KeyCodeSystemModule {

namespace {

constexpr char32_t kTatweel = 0x0640;

bool isArabicIndicDigit(char32_t c) {
  return (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}
bool isNumberSeparator(char32_t c) { return c == 0x066B || c == 0x066C; }

// A run of neutrals only (no letters or digits of a left-to-right or number class).
bool isNeutralRun(const EngineTables& t, std::u32string_view run) {
  for (const char32_t c : run) {
    if (c == BoundaryMarker) continue;  // private use: reads as left-to-right
    if (t.factsOf(c).leftToRight) return false;
  }
  return true;
}

// Where the line's order is reversed, a run of neutrals stands in right-to-left context: its
// brackets take their mirrored partners so that they still embrace their text.
void mirrorNeutralRun(const EngineTables& t, std::u32string& run) {
  if (run.empty() || !isNeutralRun(t, run)) return;
  for (char32_t& c : run) {
    if (const char32_t m = t.factsOf(c).mirror) c = m;
  }
}

struct PlacedWord {
  size_t start, length;  // the word's text in the shaper's word buffer
  int index;             // position of the word in the line
  int unit;              // words of one run of words without Arabic letters share a unit
};

class LineShaper {
 public:
  LineShaper(const EngineTables& tables, int32_t reverseLetters, int32_t reverseWords,
             int32_t vavMode, int32_t keepRunOrder)
      : t_(tables),
        reverseLetters_(reverseLetters != 0),
        reverseWords_(reverseWords != 0),
        vavMode_(vavMode == 1),
        // Font-encoding lines are turned back to front after shaping, so their runs of words
        // without Arabic letters need the same care as a reversed line's.
        keepRunOrder_(keepRunOrder == 1 || vavMode == 1),
        mirror_(reverseLetters != 0 || reverseWords != 0 || vavMode == 1) {}

  // Shapes one (filtered) line and appends the result to out. The shaper can be used again.
  void shape(std::u32string_view text, std::u32string& out) {
    reset();
    const std::u32string_view space = t_.TextBreakeSpace;
    std::vector<std::u32string_view>& words = words_;
    words.clear();
    if (space.empty()) {
      words.push_back(text);
    } else {
      size_t start = 0;
      while (true) {
        const size_t found = text.find(space, start);
        if (found == std::u32string_view::npos) {
          words.push_back(text.substr(start));
          break;
        }
        words.push_back(text.substr(start, found - start));
        start = found + space.size();
      }
    }
    glued_.assign(words.size(), false);
    hasArabic_.assign(words.size(), false);
    neutralOnly_.assign(words.size(), false);
    for (size_t w = 0; w < words.size(); ++w) {
      glued_[w] = !words[w].empty() && words[w].front() == BoundaryMarker;
      for (const char32_t c : words[w]) hasArabic_[w] = hasArabic_[w] || isArabicHere(c);
      neutralOnly_[w] = !words[w].empty() && !hasArabic_[w] && isNeutralRun(t_, words[w]);
    }
    for (int w = static_cast<int>(words.size()) - 1; w >= 0; --w)
      shapeWord(words[static_cast<size_t>(w)], w);
    join(words.size(), out);
  }

 private:
  // The facts of c; a reference into the tables, or (above the BMP) to a copy that the next
  // such call replaces.
  const ShapingFacts& facts(char32_t c) {
    if (c < t_.Facts.size()) return t_.Facts[c];
    scratch_ = t_.factsOf(c);
    return scratch_;
  }
  bool hasMiddleOrLeft(char32_t c) {
    const ShapingFacts& f = facts(c);
    return f.middle > 0 || f.left > 0;
  }
  bool isArabicHere(char32_t c) {
    const ShapingFacts& f = facts(c);
    return f.arabic && !(vavMode_ && f.numeral);
  }

  void shapeWord(std::u32string_view word, int index) {
    logical_.clear();
    reversed_.clear();
    frontGroup_ = 0;
    frontIsNumber_ = false;
    const size_t n = word.size();
    if (n == 1) {
      logical_.assign(word);
      reversed_.assign(word);
      // A one-letter Arabic word is still an Arabic word for the word order.
      wordHasArabic_ = isArabicHere(word.front());
      if (!wordHasArabic_ && mirror_) {
        mirrorNeutralRun(t_, logical_);
        mirrorNeutralRun(t_, reversed_);
      }
    } else {
      for (size_t i = 0; i < n; ++i) character(word, i);
    }
    endWord(index);
  }

  // The next character that takes part in joining: marks are looked through.
  char32_t lookAhead(std::u32string_view word, size_t i) {
    for (size_t j = i + 1; j < word.size(); ++j) {
      if (!facts(word[j]).transparent) return word[j];
    }
    return 0;
  }

  void character(std::u32string_view word, size_t i) {
    const char32_t c = word[i];
    const size_t n = word.size();
    const bool first = i == 0;
    const bool last = i + 1 == n;
    int32_t formCode = -1;
    nextCannotJoin_ = false;
    if (keepFlags_) {
      // After a mark: its letter's joining state holds, but the mark's own break does not.
      keepFlags_ = false;
      breaksNext_ = false;
    } else {
      standsAlone_ = false;
      afterBreak_ = breaksNext_;
      breaksNext_ = false;
    }
    if (!isArabicHere(c)) {
      emitRun(c);
      return;
    }
    const ShapingFacts f = facts(c);
    const char32_t next = lookAhead(word, i);
    if (f.transparent) breaksNext_ = lastBreaks_;
    if (!breaksNext_) {
      if (next == kTatweel && c != kTatweel) tatweelAhead_ = true;
      if (next != kTatweel && !hasMiddleOrLeft(next)) nextCannotJoin_ = true;
    }
    nextToTatweel_ = tatweelAhead_;
    tatweelAhead_ = next == kTatweel;
    if (f.finalInList) {
      nextCannotJoin_ = true;
      breaksNext_ = true;
    }

    if (last) {
      if (afterBreak_) standsAlone_ = true;
      if (afterBreak_)
        formCode = static_cast<int32_t>(c);
      else if (nextCannotJoin_)
        formCode = f.left;
      else if (standsAlone_)
        formCode = f.isolated;
      else
        formCode = f.left;
      if (formCode <= 0) formCode = static_cast<int32_t>(c);
    } else if (first) {
      afterBreak_ = true;
      if (nextCannotJoin_) standsAlone_ = true;
      if (standsAlone_) {
        formCode = static_cast<int32_t>(c);
      } else {
        formCode = f.right;
        if (formCode <= 0) {
          formCode = static_cast<int32_t>(c);
          if (c != kTatweel && !f.transparent) breaksNext_ = true;
        }
      }
    } else {
      // Joined to nothing on either side: the letter stands alone.
      if (afterBreak_ && nextCannotJoin_) standsAlone_ = true;
      if (standsAlone_) formCode = static_cast<int32_t>(c);
      // A letter that cannot join the tatweel after it ends its group there.
      else if (nextToTatweel_ && !nextCannotJoin_)
        formCode = afterBreak_ ? f.right : f.middle;
      else if (afterBreak_)
        formCode = f.right;
      else if (nextCannotJoin_)
        formCode = f.left;
      else if (f.forcedFinal)
        formCode = f.left;
      else
        formCode = f.middle;
    }

    if (f.finalInList) {
      breaksNext_ = true;
    } else if (formCode <= 0) {
      if (f.transparent) {
        keepFlags_ = true;
        breaksNext_ = lastBreaks_;
      } else if (c != kTatweel) {
        breaksNext_ = true;
      }
    } else if (first) {
      if (f.transparent) breaksNext_ = true;
    } else {
      breaksNext_ = false;
    }
    lastBreaks_ = breaksNext_;
    if (formCode <= 0) formCode = static_cast<int32_t>(c);
    emitArabic(static_cast<char32_t>(formCode), c, word, i);
  }

  void emitRun(char32_t c) {
    if (inRun_) {
      if (vavMode_)
        runText_.insert(runText_.begin(), c);
      else
        runText_.push_back(c);
    } else {
      runText_.assign(1, c);
    }
    inRun_ = true;
    breaksNext_ = true;
  }

  void emitArabic(char32_t ch, char32_t original, std::u32string_view word, size_t i) {
    wordHasArabic_ = true;
    inRun_ = false;
    if (mirror_) mirrorNeutralRun(t_, runText_);
    if (!reverseLetters_) {
      if (!runText_.empty()) logical_.insert(0, runText_);
      logical_.push_back(ch);
      runText_.clear();
      return;
    }
    // reversed_ holds the reversed word back to front: its end is the front of the word.
    const bool isMark = facts(original).transparent;
    const bool isDigit =
        isArabicIndicDigit(original) || (isNumberSeparator(original) && frontIsNumber_ &&
                                         i + 1 < word.size() && isArabicIndicDigit(word[i + 1]));
    if (runText_.empty() && frontGroup_ > 0 && (isMark || (isDigit && frontIsNumber_))) {
      // Marks stay after their letter, and a number keeps its digits in reading order.
      reversed_.insert(reversed_.end() - static_cast<std::ptrdiff_t>(frontGroup_), ch);
      ++frontGroup_;
    } else {
      reversed_.append(runText_.rbegin(), runText_.rend());
      reversed_.push_back(ch);
      frontGroup_ = 1;
      frontIsNumber_ = isDigit;
    }
    runText_.clear();
  }

  // Punctuation glued to an Arabic word belongs to it: it stays beside that word in the word
  // order instead of joining a neighbouring run of left-to-right words.
  bool attachedToArabic(int index) const {
    const auto w = static_cast<size_t>(index);
    if (!neutralOnly_[w]) return false;
    if (glued_[w] && w > 0 && hasArabic_[w - 1]) return true;
    return w + 1 < glued_.size() && glued_[w + 1] && hasArabic_[w + 1];
  }

  void endWord(int index) {
    if (attachedToArabic(index)) wordHasArabic_ = true;
    if (mirror_ && !runText_.empty()) mirrorNeutralRun(t_, runText_);
    const size_t start = wordBuffer_.size();
    for (const char32_t c : runText_) {
      if (c != BoundaryMarker) wordBuffer_.push_back(c);
    }
    if (reverseLetters_) {
      for (auto it = reversed_.rbegin(); it != reversed_.rend(); ++it) {
        if (*it != BoundaryMarker) wordBuffer_.push_back(*it);
      }
    } else {
      for (const char32_t c : logical_) {
        if (c != BoundaryMarker) wordBuffer_.push_back(c);
      }
    }
    const PlacedWord word{start, wordBuffer_.size() - start, index, 0};
    int unit;
    if (keepRunOrder_ && !wordHasArabic_ && !prevWordHasArabic_) {
      if (placed_.empty()) {
        unit = nextUnit_++;
        placed_.push_back(word);
        placed_.back().unit = unit;
      } else {
        unit = lastUnit_;
        const auto at = static_cast<std::ptrdiff_t>(placed_.size() - 1) - runWordsPlaced_;
        placed_.insert(placed_.begin() + at, word)->unit = unit;
        ++runWordsPlaced_;
      }
    } else {
      if (keepRunOrder_) runWordsPlaced_ = 0;
      unit = nextUnit_++;
      placed_.push_back(word);
      placed_.back().unit = unit;
    }
    lastUnit_ = unit;
    prevWordHasArabic_ = wordHasArabic_;
    wordHasArabic_ = false;
    runText_.clear();
  }

  // Whether the words x and y, side by side in the output, were glued in the line: the
  // boundary between them in the line is one that had no blank.
  bool glued(const PlacedWord& x, const PlacedWord& y,
             const std::vector<std::pair<int, int>>& spans) const {
    int boundary = -1;
    if (x.unit == y.unit) {
      if (std::abs(x.index - y.index) == 1) boundary = std::max(x.index, y.index);
    } else {
      const auto& a = spans[static_cast<size_t>(x.unit)];
      const auto& b = spans[static_cast<size_t>(y.unit)];
      if (a.second + 1 == b.first)
        boundary = b.first;
      else if (b.second + 1 == a.first)
        boundary = a.first;
    }
    return boundary >= 0 && glued_[static_cast<size_t>(boundary)];
  }

  void join(size_t wordCount, std::u32string& result) {
    std::vector<std::pair<int, int>>& spans = spans_;
    spans.assign(static_cast<size_t>(nextUnit_), {static_cast<int>(wordCount), -1});
    for (const PlacedWord& p : placed_) {
      auto& span = spans[static_cast<size_t>(p.unit)];
      span.first = std::min(span.first, p.index);
      span.second = std::max(span.second, p.index);
    }
    if (!reverseWords_) std::reverse(placed_.begin(), placed_.end());
    const size_t begin = result.size();
    for (size_t k = 0; k < placed_.size(); ++k) {
      const PlacedWord& word = placed_[k];
      for (size_t i = 0; i < word.length; ++i) {
        const char32_t c = wordBuffer_[word.start + i];
        if (c != U'\0') result.push_back(c);
      }
      if (k + 1 < placed_.size() && glued(word, placed_[k + 1], spans)) continue;
      for (const char32_t c : t_.TextBreakeSpace) {
        if (c != U'\0') result.push_back(c);
      }
    }
    while (result.size() > begin && (result.back() == U' ' || result.back() == U'\t'))
      result.pop_back();
  }

  void reset() {
    breaksNext_ = afterBreak_ = nextCannotJoin_ = standsAlone_ = false;
    keepFlags_ = lastBreaks_ = tatweelAhead_ = nextToTatweel_ = false;
    inRun_ = wordHasArabic_ = prevWordHasArabic_ = false;
    runText_.clear();
    runWordsPlaced_ = 0;
    nextUnit_ = lastUnit_ = 0;
    placed_.clear();
    wordBuffer_.clear();
  }

  const EngineTables& t_;
  const bool reverseLetters_, reverseWords_, vavMode_, keepRunOrder_, mirror_;

  bool breaksNext_ = false, afterBreak_ = false, nextCannotJoin_ = false, standsAlone_ = false;
  bool keepFlags_ = false, lastBreaks_ = false, tatweelAhead_ = false, nextToTatweel_ = false;
  bool inRun_ = false, wordHasArabic_ = false, prevWordHasArabic_ = false;
  std::u32string runText_, logical_;
  std::u32string reversed_;  // the word with reversed letters, kept back to front
  size_t frontGroup_ =
      0;  // characters at the front of the reversed word that belong to the last letter
  bool frontIsNumber_ = false;
  int runWordsPlaced_ = 0;
  int nextUnit_ = 0, lastUnit_ = 0;
  std::vector<PlacedWord> placed_;
  ShapingFacts scratch_;
  std::u32string wordBuffer_;
  std::vector<std::u32string_view> words_;
  std::vector<std::pair<int, int>> spans_;
  std::vector<bool> glued_;        // the word began where the line had no blank
  std::vector<bool> hasArabic_;    // the word holds an Arabic character
  std::vector<bool> neutralOnly_;  // the word holds neutrals only (punctuation, brackets)
};

std::u32string toU32(const QString& text) { return text.toStdU32String(); }
QString fromU32(const std::u32string& text) { return QString::fromStdU32String(text); }

}  // namespace

std::u32string FilterInput(const EngineTables& tables, std::u32string_view text) {
  std::u32string out(text);
  for (char32_t& c : out) {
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
  LineShaper shaper(tables, reverseLetters, reverseWords, vavMode, keepRunOrder);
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
      shaper_(
          std::make_unique<Shaper>(tables, reverseLetters, reverseWords, vavMode, keepRunOrder)) {}

LineParser::~LineParser() = default;

void LineParser::parse(std::u32string_view line, std::u32string& out) {
  // FilterInput in one pass: CR becomes a blank, then every filtered character a CR.
  const std::vector<char32_t>& filter = tables_.FilterCharacters;
  filtered_.resize(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    const char32_t c = line[i] == U'\r' ? U' ' : line[i];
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

std::u32string ApplyLigatures(const EngineTables& tables, std::u32string text, int32_t reverse) {
  // The rows as flat pairs, made by LoadLigatures together with the dictionaries.
  const auto& rows = reverse != 0 ? tables.LigatureRowsReverse : tables.LigatureRows;
  for (const auto& [sourceText, ligature] : rows) {
    const std::u32string* source = &sourceText;
    if (source->empty()) continue;
    size_t found = text.find(*source);
    if (found == std::u32string::npos) continue;
    if (ligature.size() <= source->size()) {
      // Never longer than what it replaces: compact the text in place.
      size_t write = found;
      size_t read = found;
      while (found != std::u32string::npos) {
        if (write != read)
          std::copy(text.begin() + read, text.begin() + found, text.begin() + write);
        write += found - read;
        std::copy(ligature.begin(), ligature.end(), text.begin() + write);
        write += ligature.size();
        read = found + source->size();
        found = text.find(*source, read);
      }
      std::copy(text.begin() + read, text.end(), text.begin() + write);
      text.resize(write + (text.size() - read));
      continue;
    }
    std::u32string out;
    out.reserve(text.size() + text.size() / 8);
    size_t at = 0;
    while (found != std::u32string::npos) {
      out.append(text, at, found - at);
      out += ligature;
      at = found + source->size();
      found = text.find(*source, at);
    }
    out.append(text, at, std::u32string::npos);
    text.swap(out);
  }
  return text;
}

QString ApplyLigatures(const QString& text, int32_t reverse) {
  return fromU32(ApplyLigatures(Tables(), toU32(text), reverse));
}

}  // namespace KeyCodeSystemModule
