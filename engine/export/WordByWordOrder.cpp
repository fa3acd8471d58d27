#include "engine/export/WordByWordOrder.h"

#include <algorithm>

#include "engine/export/ExportEncode.h"
#include "engine/tables/UnicodeBidi.h"

namespace KeyCodeSystemModule {

namespace {

bool isArabicIndicDigit(char32_t c) {
  return (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}
bool isNumberSeparator(char32_t c) { return c == 0x066B || c == 0x066C; }
bool isLetterOrNumber(UnicodeBidi::BidiClass d) {
  return d == UnicodeBidi::L || d == UnicodeBidi::EN || d == UnicodeBidi::AN;
}

}  // namespace

// Where letters or words are reversed (the font encoding turns the whole line around), a run of
// neutrals only takes the mirrored brackets, so that they still embrace their text.
void WordByWordOrder::mirrorIfNeutral(std::u32string& run) const {
  if (!(switches_.reverseLetters || switches_.reverseWords || switches_.vavMode) || run.empty())
    return;
  if (std::any_of(run.begin(), run.end(),
                  [](char32_t c) { return isLetterOrNumber(UnicodeBidi::bidiClass(c)); }))
    return;
  for (char32_t& c : run) c = UnicodeBidi::mirrored(c);
}

void WordByWordOrder::flushGroup() {
  if (!groupOpen_) return;
  reversed_.append(groupRun_.rbegin(), groupRun_.rend());
  reversed_.append(group_.rbegin(), group_.rend());
  groupOpen_ = false;
}

// A run of non-Arabic characters as it is placed: for the font encoding built back to front (the
// encoding turns the line around, so the run reads in its own order again).
void WordByWordOrder::finishRun() {
  mirrorIfNeutral(run_);
  if (switches_.vavMode) ExportModule::reverseByCharacter(run_);
}

void WordByWordOrder::placeArabic(const ShapedLine& line, size_t i, size_t wordEnd) {
  const char32_t form = line.text[i];
  finishRun();
  if (!switches_.reverseLetters) {
    front_.append(run_.rbegin(), run_.rend());
    back_.push_back(form);
    run_.clear();
    return;
  }
  const char32_t c = line.text[i];
  const bool isMark = c < t_.Facts.size() ? t_.Facts[c].transparent : t_.factsOf(c).transparent;
  const bool isDigit =
      isArabicIndicDigit(c) || (isNumberSeparator(c) && groupIsNumber_ && i + 1 < wordEnd &&
                                isArabicIndicDigit(line.text[i + 1]));
  if (run_.empty() && groupOpen_ && (isMark || (isDigit && groupIsNumber_))) {
    // Marks stay after their letter, and a number keeps its digits in reading order.
    group_.push_back(form);
  } else {
    flushGroup();
    groupRun_ = run_;
    group_.assign(1, form);
    groupOpen_ = true;
    groupIsNumber_ = isDigit;
  }
  run_.clear();
}

void WordByWordOrder::wordText(const ShapedLine& line, const ShapedLine::Word& word) {
  const size_t n = word.end - word.start;
  if (n == 1) {
    run_.assign(1, line.text[word.start]);
    if (!line.shapes(word.start)) mirrorIfNeutral(run_);
    word_ += run_;
    return;
  }
  if (!word.shapes) {  // no Arabic letter: the word is one run
    run_.assign(line.text.data() + word.start, n);
    finishRun();
    word_ += run_;
    return;
  }
  run_.clear();
  front_.clear();
  back_.clear();
  reversed_.clear();
  groupOpen_ = groupIsNumber_ = false;
  for (size_t i = word.start; i < word.end; ++i) {
    if (line.shapes(i))
      placeArabic(line, i, word.end);
    else
      run_.push_back(line.text[i]);
  }
  finishRun();
  word_ += run_;
  if (!switches_.reverseLetters) {
    word_.append(front_.rbegin(), front_.rend());
    word_ += back_;
  } else {
    flushGroup();
    word_.append(reversed_.rbegin(), reversed_.rend());
  }
}

namespace {

struct TextOut {
  std::u32string& text;
  void operator+=(const std::u32string& piece) { text += piece; }
  void append(const char32_t* piece, size_t n) { text.append(piece, n); }
};

struct WriterOut {
  Utf16LineWriter& writer;
  void operator+=(const std::u32string& piece) { append(piece.data(), piece.size()); }
  void append(const char32_t* piece, size_t n) {
    for (size_t i = 0; i < n; ++i) writer.put(piece[i]);
  }
};

// Whether every character of the line is a blank or shapes as Arabic.
bool arabicWordsAndBlanksOnly(const ShapedLine& line) {
  const uint8_t* flags = line.flags.data();
  const size_t n = line.size();
  bool all = true;
  for (size_t i = 0; i < n; ++i) all &= (flags[i] & (ShapedLine::Shapes | ShapedLine::Blank)) != 0;
  return all;
}

// Whether every character of the word shapes as Arabic.
bool allShape(const ShapedLine& line, const ShapedLine::Word& word) {
  const uint8_t* flags = line.flags.data();
  for (size_t i = word.start; i < word.end; ++i) {
    if (!(flags[i] & ShapedLine::Shapes)) return false;
  }
  return true;
}

}  // namespace

void WordByWordOrder::write(const ShapedLine& line, std::u32string& out) {
  TextOut text{out};
  place(line, text);
}

void WordByWordOrder::write(const ShapedLine& line, Utf16LineWriter& writer) {
  WriterOut out{writer};
  place(line, out);
}

void WordByWordOrder::markArabicInOrder(const ShapedLine& line) {
  const std::vector<ShapedLine::Word>& words = line.words;
  const size_t count = words.size();
  hasArabic_.assign(count, 0);
  std::vector<uint8_t>& neutralOnly = neutralOnly_;
  neutralOnly.assign(count, 0);
  for (size_t w = 0; w < count; ++w) {
    // The shaper noted whether the word holds an Arabic letter.
    const bool arabic = words[w].shapes;
    bool letterOrNumber = false;
    for (size_t i = words[w].start; i < words[w].end && !arabic && !letterOrNumber; ++i)
      letterOrNumber = isLetterOrNumber(line.classes[i]);
    hasArabic_[w] = arabic;
    neutralOnly[w] = words[w].end > words[w].start && !arabic && !letterOrNumber;
  }
  // Punctuation glued to an Arabic word belongs to it: it stays beside that word instead of
  // joining a run of words without Arabic letters.
  std::vector<uint8_t>& arabicInOrder = arabicInOrder_;
  arabicInOrder.assign(hasArabic_.begin(), hasArabic_.end());
  for (size_t w = 0; w < count; ++w) {
    if (!neutralOnly[w]) continue;
    if ((words[w].glued && w > 0 && hasArabic_[w - 1]) ||
        (w + 1 < count && words[w + 1].glued && hasArabic_[w + 1]))
      arabicInOrder[w] = 1;
  }
}

template <typename Out>
void WordByWordOrder::place(const ShapedLine& line, Out& out) {
  const std::vector<ShapedLine::Word>& words = line.words;
  const size_t count = words.size();
  const std::u32string& space = t_.TextBreakeSpace;
  // Each word's text made as it is placed. Letters in reading order: a word of Arabic
  // characters only stands as it is.
  const auto appendWord = [&](size_t w) {
    const ShapedLine::Word& word = words[w];
    if (!switches_.reverseLetters && word.shapes && allShape(line, word)) {
      out.append(line.text.data() + word.start, word.end - word.start);
      return;
    }
    word_.clear();
    wordText(line, word);
    out += word_;
  };
  // Words in order with their letters as they stand: a line of Arabic words and blanks only
  // (Arabic prose) stands as it is.
  if (!switches_.reverseWords && !switches_.reverseLetters && space == U" " &&
      arabicWordsAndBlanksOnly(line)) {
    out.append(line.text.data(), line.size());
    return;
  }
  if (switches_.reverseWords) {
    for (size_t w = count; w-- > 0;) {
      appendWord(w);
      if (w > 0 && !words[w].glued) out += space;
    }
    return;
  }
  // Words in order; with keepRunOrder a run of words without Arabic letters turned around. The
  // boundary between two neighbouring words keeps its blank, or its glue. The font encoding,
  // which turns the whole line around, keeps the run order too: a Latin phrase reads in its
  // own order there.
  const bool keepRunOrder = switches_.keepRunOrder || switches_.vavMode;
  if (keepRunOrder) markArabicInOrder(line);
  for (size_t w = 0; w < count;) {
    size_t end = w + 1;
    // For the font encoding the blanks at a run's ends (empty words) stay where they are, so
    // that a trailing blank is trimmed and none moves to the front; each is looked at once.
    const auto empty = [&](size_t k) { return words[k].end == words[k].start; };
    if (keepRunOrder && !arabicInOrder_[w] && !(switches_.vavMode && empty(w))) {
      while (end < count && !arabicInOrder_[end]) ++end;
      if (switches_.vavMode)
        while (end > w + 1 && empty(end - 1)) --end;
    }
    if (w > 0 && !words[w].glued) out += space;
    for (size_t k = end; k-- > w;) {
      appendWord(k);
      if (k > w && !words[k].glued) out += space;
    }
    w = end;
  }
}

}  // namespace KeyCodeSystemModule
