#include "engine/export/JoiningForms.h"

namespace KeyCodeSystemModule {

namespace {
constexpr char32_t kTatweel = 0x0640;
constexpr char32_t kZwj = 0x200D;
// Join causing (ArabicShaping.txt type C): the tatweel and ZWJ join the letters on both sides.
bool joinCausing(char32_t c) { return c == kTatweel || c == kZwj; }
}  // namespace

// The next character of the word that takes part in joining (marks are looked through), or 0.
// Remembers where it stopped: the marks before that point are not looked at again.
inline char32_t JoiningForms::lookAhead(State& s, const char32_t* word, const uint8_t* flags,
                                        size_t n, size_t i) const {
  size_t j = s.ahead > i ? s.ahead : i + 1;
  while (j < n && (flags[j] & ShapedLine::Transparent)) ++j;
  s.ahead = j;
  return j < n ? word[j] : 0;
}

// The form of the character at i. The joining state, in the words HarfBuzz uses for its states:
//  - afterBreak: the previous character is not willing to join (U or R, a letter without the
//    form it needed, a non-Arabic character, the start of the line); clear: it is D in a
//    joining form, willing to join this one;
//  - breaksNext: this character is not willing to join the next one (becomes the next
//    character's afterBreak);
//  - nextCannotJoin: the next character (marks looked through) is U, R-only after this one, or
//    none: this letter takes its final form or stands alone;
//  - standsAlone: this letter joins neither side (ISOL, written as the nominal letter);
//  - keepFlags: the previous character was a mark (T) without a form: the state of the letter
//    before it holds for this one;
//  - lastBreaks: breaksNext as the last letter left it, which a mark passes on;
//  - tatweelAhead / nextToTatweel: the next / the previous character is join causing (C: the
//    tatweel or ZWJ), so this letter stays joined on that side.
inline char32_t JoiningForms::character(State& s, const char32_t* word, const uint8_t* flags,
                                        size_t n, size_t i) const {
  const char32_t c = word[i];
  s.nextCannotJoin = false;
  if (s.keepFlags) {
    // After a mark: its letter's joining state holds, but the mark's own break does not.
    s.keepFlags = false;
    s.breaksNext = false;
  } else {
    s.standsAlone = false;
    s.afterBreak = s.breaksNext;
    s.breaksNext = false;
  }
  if (!(flags[i] & ShapedLine::Shapes)) {
    s.breaksNext = true;
    return c;
  }
  const ShapingFacts& f = facts(c);
  const char32_t next = lookAhead(s, word, flags, n, i);
  if (f.transparent) s.breaksNext = s.lastBreaks;
  if (!s.breaksNext) {
    if (joinCausing(next) && !joinCausing(c)) s.tatweelAhead = true;
    if (!joinCausing(next) && !hasMiddleOrLeft(next)) s.nextCannotJoin = true;
  }
  s.nextToTatweel = s.tatweelAhead;
  s.tatweelAhead = joinCausing(next);
  if (f.finalInList) {
    s.nextCannotJoin = true;
    s.breaksNext = true;
  }
  const bool first = i == 0;
  const int32_t formCode = i + 1 == n ? formAtEnd(s, c, f)
                           : first    ? formAtStart(s, c, f)
                                      : formInside(s, c, f);
  settle(s, c, f, formCode, first);
  return formCode > 0 ? static_cast<char32_t>(formCode) : c;
}

// The last character of a word: final, or (after a break) the letter itself.
inline int32_t JoiningForms::formAtEnd(const State& s, char32_t c, const ShapingFacts& f) const {
  int32_t formCode;
  if (s.afterBreak)
    formCode = static_cast<int32_t>(c);
  else if (s.nextCannotJoin)
    formCode = f.left;
  else if (s.standsAlone)
    formCode = f.isolated;
  else
    formCode = f.left;
  return formCode > 0 ? formCode : static_cast<int32_t>(c);
}

// The first character of a word: initial, or the letter itself when it joins nothing after it.
inline int32_t JoiningForms::formAtStart(State& s, char32_t c, const ShapingFacts& f) const {
  s.afterBreak = true;
  if (s.nextCannotJoin) s.standsAlone = true;
  if (s.standsAlone) return static_cast<int32_t>(c);
  if (f.right > 0) return f.right;
  if (!joinCausing(c) && !f.transparent) s.breaksNext = true;
  return static_cast<int32_t>(c);
}

// A character inside a word. A missing form gives 0 or -1.
inline int32_t JoiningForms::formInside(State& s, char32_t c, const ShapingFacts& f) const {
  // Joined to nothing on either side: the letter stands alone.
  if (s.afterBreak && s.nextCannotJoin) s.standsAlone = true;
  if (s.standsAlone) return static_cast<int32_t>(c);
  // A letter that cannot join the join-causing character after it ends its group there.
  if (s.nextToTatweel && !s.nextCannotJoin) return s.afterBreak ? f.right : f.middle;
  if (s.afterBreak) return f.right;
  if (s.nextCannotJoin || f.forcedFinal) return f.left;
  return f.middle;
}

// The break after the character, once its form is chosen.
inline void JoiningForms::settle(State& s, char32_t c, const ShapingFacts& f, int32_t formCode,
                                 bool first) const {
  if (f.finalInList) {
    s.breaksNext = true;
  } else if (formCode <= 0) {
    if (f.transparent) {
      s.keepFlags = true;
      s.breaksNext = s.lastBreaks;
    } else if (!joinCausing(c)) {
      s.breaksNext = true;
    }
  } else if (first) {
    if (f.transparent) s.breaksNext = true;
  } else {
    s.breaksNext = false;
  }
  s.lastBreaks = s.breaksNext;
}

void JoiningForms::reset() {
  state_ = State{};
  facts_ = t_.Facts.data();
  factsSize_ = t_.Facts.size();
}

// Whether the word is letters only, with facts in the table, none of them a mark or join causing,
// and the state holds nothing over from a mark or a join-causing character: then plainWord()
// gives what character() gives.
bool JoiningForms::isPlainWord(const char32_t* word, const uint8_t* flags, size_t n) const {
  if (state_.keepFlags || state_.tatweelAhead) return false;
  for (size_t i = 0; i < n; ++i) {
    const char32_t c = word[i];
    if ((flags[i] & (ShapedLine::Shapes | ShapedLine::Transparent)) != ShapedLine::Shapes ||
        c >= factsSize_ || joinCausing(c))
      return false;
  }
  return true;
}

// character() for each letter of such a word: its next character is the letter after it (none
// for the last), so that the break before a letter and whether the next can join decide it.
void JoiningForms::plainWord(const char32_t* word, size_t n, char32_t* forms) {
  const ShapingFacts* facts = facts_;
  const bool endJoins = hasMiddleOrLeft(facts[0]);  // what lookAhead's 0 gives
  bool breaks = state_.breaksNext, afterBreak = false, alone = false, cannotJoin = false;
  const ShapingFacts* f = &facts[word[0]];
  for (size_t i = 0; i < n; ++i) {
    const char32_t c = word[i];
    const bool last = i + 1 == n;
    const ShapingFacts* next = last ? nullptr : &facts[word[i + 1]];
    const bool nextJoins = last ? endJoins : hasMiddleOrLeft(*next);
    cannotJoin = f->finalInList || !nextJoins;
    int32_t formCode;
    if (i == 0) {
      // formAtStart
      afterBreak = true;
      alone = cannotJoin;
      if (cannotJoin) {
        formCode = static_cast<int32_t>(c);
        breaks = f->finalInList;
      } else if (f->right > 0) {
        formCode = f->right;
        breaks = false;
      } else {
        formCode = static_cast<int32_t>(c);
        breaks = true;
      }
    } else if (last) {
      // formAtEnd
      afterBreak = breaks;
      alone = false;
      formCode = afterBreak || f->left <= 0 ? static_cast<int32_t>(c) : f->left;
      breaks = f->finalInList;
    } else {
      // formInside
      afterBreak = breaks;
      alone = afterBreak && cannotJoin;
      formCode = alone                          ? static_cast<int32_t>(c)
                 : afterBreak                   ? f->right
                 : cannotJoin || f->forcedFinal ? f->left
                                                : f->middle;
      breaks = f->finalInList || formCode <= 0;
    }
    forms[i] = formCode > 0 ? static_cast<char32_t>(formCode) : c;
    f = next;
  }
  state_.breaksNext = state_.lastBreaks = breaks;
  state_.afterBreak = afterBreak;
  state_.standsAlone = alone;
  state_.nextCannotJoin = cannotJoin;
  state_.nextToTatweel = false;
}

void JoiningForms::word(const char32_t* word, const uint8_t* flags, size_t n, char32_t* forms) {
  if (n == 1) {
    forms[0] = word[0];
    return;
  }
  if (plainPass_ && isPlainWord(word, flags, n)) {
    plainWord(word, n, forms);
    return;
  }
  State s = state_;
  s.ahead = 0;
  // In place is safe: a character's form is written once it is decided, and only the characters
  // after it are looked at again.
  for (size_t i = 0; i < n; ++i) forms[i] = character(s, word, flags, n, i);
  state_ = s;
}

}  // namespace KeyCodeSystemModule
