#include "engine/JoiningForms.h"

namespace KeyCodeSystemModule {

namespace {
constexpr char32_t kTatweel = 0x0640;
}

void JoiningForms::reset() {
  breaksNext_ = afterBreak_ = nextCannotJoin_ = standsAlone_ = false;
  keepFlags_ = lastBreaks_ = tatweelAhead_ = nextToTatweel_ = false;
}

void JoiningForms::word(const char32_t* word, size_t n, char32_t* forms) {
  ahead_ = 0;
  if (n == 1) {
    forms[0] = word[0];
    return;
  }
  // In place is safe: a character's form is written once it is decided, and only the characters
  // after it are looked at again.
  for (size_t i = 0; i < n; ++i) forms[i] = character(word, n, i);
}

// The next character of the word that takes part in joining (marks are looked through), or 0.
// Remembers where it stopped: the marks before that point are not looked at again.
char32_t JoiningForms::lookAhead(const char32_t* word, size_t n, size_t i) {
  size_t j = ahead_ > i ? ahead_ : i + 1;
  while (j < n && isTransparent(word[j])) ++j;
  ahead_ = j;
  return j < n ? word[j] : 0;
}

char32_t JoiningForms::character(const char32_t* word, size_t n, size_t i) {
  const char32_t c = word[i];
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
  if (!isArabic(c)) {
    breaksNext_ = true;
    return c;
  }
  const ShapingFacts& f = facts(c);
  const char32_t next = lookAhead(word, n, i);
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
  return static_cast<char32_t>(formCode);
}

}  // namespace KeyCodeSystemModule
