#include "engine/ParseArabic.h"

#include <QChar>

#include <vector>

#include "storage/Globals.h"

namespace KeyCodeSystemModule {

namespace {

constexpr char32_t kTatweel = 0x0640;

bool isArabicIndicDigit(char32_t c) {
  return (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}
bool isNumberSeparator(char32_t c) { return c == 0x066B || c == 0x066C; }

// A run of neutrals only (no letters or digits of a left-to-right or number class).
bool isNeutralRun(std::u32string_view run) {
  for (const char32_t c : run) {
    if (c == BoundaryMarker) continue;  // private use: reads as left-to-right
    const QChar::Direction d = QChar::direction(c);
    if (d == QChar::DirL || d == QChar::DirEN || d == QChar::DirAN) return false;
  }
  return true;
}

// Where the line's order is reversed, a run of neutrals stands in right-to-left context: its
// brackets take their mirrored partners so that they still embrace their text.
void mirrorNeutralRun(std::u32string& run) {
  if (!isNeutralRun(run)) return;
  for (char32_t& c : run) {
    if (QChar::hasMirrored(c)) c = QChar::mirroredChar(c);
  }
}

void removeCharacter(std::u32string& text, char32_t c) {
  std::erase(text, c);
}

struct PlacedWord {
  std::u32string text;
  int index;  // position of the word in the line
  int unit;   // words of one run of words without Arabic letters share a unit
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

  std::u32string shape(std::u32string_view text) {
    const std::u32string_view space = t_.TextBreakeSpace;
    std::vector<std::u32string_view> words;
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
    for (int w = static_cast<int>(words.size()) - 1; w >= 0; --w) shapeWord(words[static_cast<size_t>(w)], w);
    return join(words.size());
  }

 private:
  ShapingFacts facts(char32_t c) const { return t_.factsOf(c); }
  bool hasMiddleOrLeft(char32_t c) const {
    const ShapingFacts f = facts(c);
    return f.middle > 0 || f.left > 0;
  }
  bool isArabicHere(char32_t c) const {
    const ShapingFacts f = facts(c);
    return f.arabic && !(vavMode_ && f.numeral);
  }

  void shapeWord(std::u32string_view word, int index) {
    logical_.clear();
    reversed_.clear();
    frontGroup_ = 0;
    frontIsNumber_ = false;
    glued_[static_cast<size_t>(index)] = !word.empty() && word.front() == BoundaryMarker;
    const size_t n = word.size();
    if (n == 1) {
      logical_.assign(word);
      reversed_.assign(word);
      // A one-letter Arabic word is still an Arabic word for the word order.
      wordHasArabic_ = isArabicHere(word.front());
      if (!wordHasArabic_ && mirror_) {
        mirrorNeutralRun(logical_);
        mirrorNeutralRun(reversed_);
      }
    } else {
      for (size_t i = 0; i < n; ++i) character(word, i);
    }
    endWord(index);
  }

  // The next character that takes part in joining: marks are looked through.
  char32_t lookAhead(std::u32string_view word, size_t i) const {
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
      if (afterBreak_) formCode = static_cast<int32_t>(c);
      else if (nextCannotJoin_) formCode = f.left;
      else if (standsAlone_) formCode = f.isolated;
      else formCode = f.left;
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
      else if (nextToTatweel_ && !nextCannotJoin_) formCode = afterBreak_ ? f.right : f.middle;
      else if (afterBreak_) formCode = f.right;
      else if (nextCannotJoin_) formCode = f.left;
      else if (f.forcedFinal) formCode = f.left;
      else formCode = f.middle;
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
      if (vavMode_) runText_.insert(runText_.begin(), c);
      else runText_.push_back(c);
    } else {
      runText_.assign(1, c);
    }
    inRun_ = true;
    breaksNext_ = true;
  }

  void emitArabic(char32_t ch, char32_t original, std::u32string_view word, size_t i) {
    wordHasArabic_ = true;
    inRun_ = false;
    if (mirror_) mirrorNeutralRun(runText_);
    logical_.insert(0, runText_);
    logical_.push_back(ch);
    const bool isMark = facts(original).transparent;
    const bool isDigit = isArabicIndicDigit(original) ||
                         (isNumberSeparator(original) && frontIsNumber_ && i + 1 < word.size() &&
                          isArabicIndicDigit(word[i + 1]));
    if (runText_.empty() && frontGroup_ > 0 && (isMark || (isDigit && frontIsNumber_))) {
      // Marks stay after their letter, and a number keeps its digits in reading order.
      reversed_.insert(reversed_.begin() + static_cast<std::ptrdiff_t>(frontGroup_), ch);
      ++frontGroup_;
    } else {
      reversed_.insert(0, runText_);
      reversed_.insert(reversed_.begin(), ch);
      frontGroup_ = 1;
      frontIsNumber_ = isDigit;
    }
    runText_.clear();
  }

  void endWord(int index) {
    if (mirror_ && !runText_.empty()) mirrorNeutralRun(runText_);
    std::u32string word = runText_ + (reverseLetters_ ? reversed_ : logical_);
    removeCharacter(word, BoundaryMarker);
    int unit;
    if (keepRunOrder_ && !wordHasArabic_ && !prevWordHasArabic_) {
      if (placed_.empty()) {
        unit = nextUnit_++;
        placed_.push_back({std::move(word), index, unit});
      } else {
        unit = lastUnit_;
        const auto at = static_cast<std::ptrdiff_t>(placed_.size() - 1) - runWordsPlaced_;
        placed_.insert(placed_.begin() + at, {std::move(word), index, unit});
        ++runWordsPlaced_;
      }
    } else {
      if (keepRunOrder_) runWordsPlaced_ = 0;
      unit = nextUnit_++;
      placed_.push_back({std::move(word), index, unit});
    }
    lastUnit_ = unit;
    prevWordHasArabic_ = wordHasArabic_;
    wordHasArabic_ = false;
    runText_.clear();
  }

  // Whether the words x and y, side by side in the output, were glued in the line: the
  // boundary between them in the line is one that had no blank.
  bool glued(const PlacedWord& x, const PlacedWord& y, const std::vector<std::pair<int, int>>& spans) const {
    int boundary = -1;
    if (x.unit == y.unit) {
      if (std::abs(x.index - y.index) == 1) boundary = std::max(x.index, y.index);
    } else {
      const auto& a = spans[static_cast<size_t>(x.unit)];
      const auto& b = spans[static_cast<size_t>(y.unit)];
      if (a.second + 1 == b.first) boundary = b.first;
      else if (b.second + 1 == a.first) boundary = a.first;
    }
    return boundary >= 0 && glued_[static_cast<size_t>(boundary)];
  }

  std::u32string join(size_t wordCount) const {
    std::vector<std::pair<int, int>> spans(static_cast<size_t>(nextUnit_), {static_cast<int>(wordCount), -1});
    for (const PlacedWord& p : placed_) {
      auto& span = spans[static_cast<size_t>(p.unit)];
      span.first = std::min(span.first, p.index);
      span.second = std::max(span.second, p.index);
    }
    std::vector<const PlacedWord*> order;
    order.reserve(placed_.size());
    if (reverseWords_) {
      for (const PlacedWord& p : placed_) order.push_back(&p);
    } else {
      for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) order.push_back(&*it);
    }
    std::u32string out;
    for (size_t k = 0; k < order.size(); ++k) {
      out += order[k]->text;
      if (k + 1 < order.size() && glued(*order[k], *order[k + 1], spans)) continue;
      out += t_.TextBreakeSpace;
    }
    removeCharacter(out, U'\0');
    while (!out.empty() && (out.back() == U' ' || out.back() == U'\t')) out.pop_back();
    return out;
  }

  const EngineTables& t_;
  const bool reverseLetters_, reverseWords_, vavMode_, keepRunOrder_, mirror_;

  bool breaksNext_ = false, afterBreak_ = false, nextCannotJoin_ = false, standsAlone_ = false;
  bool keepFlags_ = false, lastBreaks_ = false, tatweelAhead_ = false, nextToTatweel_ = false;
  bool inRun_ = false, wordHasArabic_ = false, prevWordHasArabic_ = false;
  std::u32string runText_, logical_, reversed_;
  size_t frontGroup_ = 0;  // characters at the front of reversed_ that belong to the last letter
  bool frontIsNumber_ = false;
  int runWordsPlaced_ = 0;
  int nextUnit_ = 0, lastUnit_ = 0;
  std::vector<PlacedWord> placed_;
  std::vector<bool> glued_;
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

std::u32string ParseArabic(const EngineTables& tables, std::u32string_view line, int32_t reverseLetters,
                           int32_t reverseWords, int32_t vavMode, int32_t keepRunOrder) {
  LineShaper shaper(tables, reverseLetters, reverseWords, vavMode, keepRunOrder);
  return shaper.shape(FilterInput(tables, line));
}

QString ParseArabic(const QString& line, int32_t reverseLetters, int32_t reverseWords, int32_t vavMode,
                    int32_t keepRunOrder) {
  try {
    const EngineTables& tables = Tables();
    if (tables.Facts.empty()) throw std::runtime_error("the engine tables are not set up");
    return fromU32(ParseArabic(tables, toU32(line), reverseLetters, reverseWords, vavMode, keepRunOrder));
  } catch (...) {
    Globals::ReportCaught("Export Engine-A-001");
    return QString();
  }
}

std::u32string ApplyLigatures(const EngineTables& tables, std::u32string text, int32_t reverse) {
  const TextByRow& sources = reverse != 0 ? tables.LigatureDictSourceReverse : tables.LigatureDictSource;
  const auto rows = static_cast<int32_t>(tables.LigatureDict.size());
  for (int32_t row = 1; row <= rows; ++row) {
    const auto source = sources.constFind(row);
    if (source == sources.cend() || source->empty()) continue;
    const std::u32string ligature = tables.LigatureDict.value(row);
    if (text.find(*source) == std::u32string::npos) continue;
    std::u32string out;
    out.reserve(text.size());
    size_t at = 0;
    while (true) {
      const size_t found = text.find(*source, at);
      if (found == std::u32string::npos) break;
      out.append(text, at, found - at);
      out += ligature;
      at = found + source->size();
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
