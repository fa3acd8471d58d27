#pragma once
// The parts of a line that the export keeps whole, left to right: placeholders ("%s", "%.*s"),
// entities ("&lt;"), options ("--no-cache"), calls ("open_file()"), names ("C++"). A token is a
// run of characters that are neither Arabic, blank, separators nor bidi controls, holding a
// left-to-right letter and nothing right-to-left, less what stands at its edges only for the
// sentence around it: quotation marks, brackets whose partner lies outside the run, sentence
// punctuation after it, the separator or punctuation between it and an Arabic word it touches,
// every neutral before an explicit mark (but the ">" that closes a tag) and a separator after one.
// Markup tags ("<b>", "</b>", "<br/>") are tokens. Numbers without letters are left to the
// bidirectional algorithm, which keeps their digits in order.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/export/ShapedLine.h"
#include "engine/tables/UnicodeBidi.h"

namespace KeyCodeSystemModule {

struct Token {
  uint32_t start, end;
  UnicodeBidi::BidiClass direction;  // the class all its characters take: L
};

class TokenFinder {
 public:
  // flags[i]: the ShapedLine flags of character i (Arabic, EndsRun); classes[i]: its bidi
  // class. Replaces the content of tokens with the line's tokens, in order.
  void find(const char32_t* text, const uint8_t* flags, const UnicodeBidi::BidiClass* classes,
            size_t n, std::vector<Token>& tokens);
  // Whether a character ends a run of token characters.
  static bool endsRun(char32_t c, UnicodeBidi::BidiClass cls, bool arabic) {
    using namespace UnicodeBidi;
    if (arabic || c == U' ') return true;
    if (cls == WS || cls == S || cls == B || cls >= LRE) return true;  // LRE..PDI
    return isExplicitMark(c);
  }
  // LRM, RLM, ALM: each ends a token.
  static bool isExplicitMark(char32_t c) { return c == 0x200E || c == 0x200F || c == 0x061C; }
  // Where the look back from a ">" for the "<" of its tag stops (closesTag): at either of them,
  // an Arabic character (flags: its ShapedLine flags) or an explicit mark.
  static bool endsTagSearch(char32_t c, uint8_t flags) {
    return c == U'<' || c == U'>' || (flags & ShapedLine::Arabic) || isExplicitMark(c);
  }

 private:
  void tokenOfRun(const char32_t* text, const uint8_t* flags, const UnicodeBidi::BidiClass* classes,
                  size_t n, size_t s, size_t e, bool allLeftToRight, std::vector<Token>& tokens);
  // The token of the run [s, e) of a line of n characters (a whole run: the characters at s - 1
  // and e, where they exist, end runs), which holds a left-to-right letter and nothing right to
  // left. False when nothing is left once its edges are peeled.
  bool peel(const char32_t* text, const uint8_t* flags, const UnicodeBidi::BidiClass* classes,
            size_t n, size_t s, size_t e, Token& token);
  std::optional<bool> peelsAtEitherEdge(size_t k) const;
  bool peelsAtStart(size_t k) const;
  bool peelsAtEnd(size_t k) const;
  bool pairsInside(size_t k) const;
  bool closesTag(size_t k) const;

  const char32_t* text_ = nullptr;
  const uint8_t* flags_ = nullptr;
  const UnicodeBidi::BidiClass* classes_ = nullptr;
  size_t start_ = 0, end_ = 0;                     // the run being looked at
  bool gluedBefore_ = false, gluedAfter_ = false;  // an Arabic character at that edge
  bool markBefore_ = false, markAfter_ = false;    // an explicit mark at that edge
  // Per character of the run: a bracket paired inside it (once found).
  mutable bool matchesFound_ = false;
  mutable std::vector<uint8_t> matched_;
  mutable std::vector<std::pair<char32_t, size_t>> openings_;
};

}  // namespace KeyCodeSystemModule
