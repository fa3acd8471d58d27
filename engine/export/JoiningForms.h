#pragma once
// The presentation form of every character of a line, word by word, in logical order: the
// joining state machine of the line shaper. The state carries from word to word; a one-character
// word is left as it is. Marks are looked through when a letter looks at the one after it.
#include <cstddef>
#include <cstdint>

#include "engine/export/ShapedLine.h"
#include "engine/tables/EngineTables.h"

namespace KeyCodeSystemModule {

class JoiningForms {
 public:
  JoiningForms(const EngineTables& tables) : t_(tables) {}

  // Starts a line.
  void reset();
  // Writes the form of each character of word[0..n) to forms[0..n), which may be word itself;
  // flags: the ShapedLine flags of the word's characters.
  void word(const char32_t* word, const uint8_t* flags, size_t n, char32_t* forms);
  // Whether words of plain letters take the straight pass (plainWord); off, every word goes
  // character by character, which the tests hold the pass against.
  void setPlainPass(bool on) { plainPass_ = on; }
  // A word of n characters none of which is shaped as Arabic: its effect on the joining state.
  void passOver(size_t n) {
    if (n < 2) return;
    state_.keepFlags = state_.standsAlone = state_.nextCannotJoin = false;
    state_.afterBreak = state_.breaksNext = true;
  }

 private:
  // The facts of c: a reference into the tables, or (above the BMP) to a copy that the next such
  // call replaces.
  const ShapingFacts& facts(char32_t c) const {
    if (c < factsSize_) [[likely]]
      return facts_[c];
    scratch_ = t_.factsOf(c);
    return scratch_;
  }
  // Whether a letter with these facts has a form that joins the letter before it.
  static bool hasMiddleOrLeft(const ShapingFacts& f) { return f.middle > 0 || f.left > 0; }
  bool hasMiddleOrLeft(char32_t c) const {
    if (c < factsSize_) [[likely]]
      return hasMiddleOrLeft(facts_[c]);
    return hasMiddleOrLeft(t_.factsOf(c));
  }
  // The joining state (named in JoiningForms.cpp), carried from character to character and word
  // to word: one bit each, so that it stays in a register while a word is shaped.
  struct State {
    bool breaksNext : 1 = false;
    bool afterBreak : 1 = false;
    bool nextCannotJoin : 1 = false;
    bool standsAlone : 1 = false;
    bool keepFlags : 1 = false;
    bool lastBreaks : 1 = false;
    bool tatweelAhead : 1 = false;
    bool nextToTatweel : 1 = false;
    size_t ahead = 0;  // the last character found by lookAhead in the current word
  };
  bool isPlainWord(const char32_t* word, const uint8_t* flags, size_t n) const;
  void plainWord(const char32_t* word, size_t n, char32_t* forms);
  char32_t lookAhead(State& s, const char32_t* word, const uint8_t* flags, size_t n,
                     size_t i) const;
  char32_t character(State& s, const char32_t* word, const uint8_t* flags, size_t n,
                     size_t i) const;
  int32_t formAtEnd(const State& s, char32_t c, const ShapingFacts& f) const;
  int32_t formAtStart(State& s, char32_t c, const ShapingFacts& f) const;
  int32_t formInside(State& s, char32_t c, const ShapingFacts& f) const;
  void settle(State& s, char32_t c, const ShapingFacts& f, int32_t formCode, bool first) const;

  const EngineTables& t_;
  const ShapingFacts* facts_ = nullptr;  // the tables' facts, as reset() found them
  size_t factsSize_ = 0;
  mutable ShapingFacts scratch_;  // the facts of a character above the BMP
  State state_;
  bool plainPass_ = true;
};

}  // namespace KeyCodeSystemModule
