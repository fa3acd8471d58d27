#include "engine/JoiningForms.h"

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

inline char32_t JoiningForms::character(State& s, const char32_t* word, const uint8_t* flags,
                                        size_t n, size_t i) const {
  const char32_t c = word[i];
  const bool first = i == 0;
  const bool last = i + 1 == n;
  int32_t formCode = -1;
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

  if (last) {
    if (s.afterBreak) s.standsAlone = true;
    if (s.afterBreak)
      formCode = static_cast<int32_t>(c);
    else if (s.nextCannotJoin)
      formCode = f.left;
    else if (s.standsAlone)
      formCode = f.isolated;
    else
      formCode = f.left;
    if (formCode <= 0) formCode = static_cast<int32_t>(c);
  } else if (first) {
    s.afterBreak = true;
    if (s.nextCannotJoin) s.standsAlone = true;
    if (s.standsAlone) {
      formCode = static_cast<int32_t>(c);
    } else {
      formCode = f.right;
      if (formCode <= 0) {
        formCode = static_cast<int32_t>(c);
        if (!joinCausing(c) && !f.transparent) s.breaksNext = true;
      }
    }
  } else {
    // Joined to nothing on either side: the letter stands alone.
    if (s.afterBreak && s.nextCannotJoin) s.standsAlone = true;
    if (s.standsAlone) formCode = static_cast<int32_t>(c);
    // A letter that cannot join the tatweel after it ends its group there.
    else if (s.nextToTatweel && !s.nextCannotJoin)
      formCode = s.afterBreak ? f.right : f.middle;
    else if (s.afterBreak)
      formCode = f.right;
    else if (s.nextCannotJoin)
      formCode = f.left;
    else if (f.forcedFinal)
      formCode = f.left;
    else
      formCode = f.middle;
  }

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
  if (formCode <= 0) formCode = static_cast<int32_t>(c);
  return static_cast<char32_t>(formCode);
}

void JoiningForms::reset() {
  state_ = State{};
  facts_ = t_.Facts.data();
  factsSize_ = t_.Facts.size();
}

void JoiningForms::word(const char32_t* word, const uint8_t* flags, size_t n, char32_t* forms) {
  if (n == 1) {
    forms[0] = word[0];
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
