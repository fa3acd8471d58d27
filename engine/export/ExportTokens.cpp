#include "engine/export/ExportTokens.h"

#include <algorithm>
#include <optional>

namespace KeyCodeSystemModule {

namespace {

using namespace UnicodeBidi;

bool isSentencePunctuation(char32_t c) {
  switch (c) {
    case U'.':
    case U',':
    case U';':
    case U':':
    case U'!':
    case U'?':
    case 0x2026:  // horizontal ellipsis
      return true;
    default: return false;
  }
}

// What joins two words into one ("Ctrl+S", "word-2b", "a_b", "a/b").
bool isConnector(char32_t c, BidiClass cls) { return cls == ES || c == U'_' || c == U'/'; }

bool isNeutral(BidiClass cls) { return cls == ES || cls == ET || cls == CS || cls == ON; }

// What stands between two words: a connector, a common separator (",", ".", ":", "/", no-break
// space) or sentence punctuation.
bool isSeparator(char32_t c, BidiClass cls) {
  return cls == CS || isConnector(c, cls) || isSentencePunctuation(c);
}

bool isAsciiLetterOrDigit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

}  // namespace

// After an explicit mark (LRM, RLM, ALM) a separator peels (the "/" of "d\u200F/M", a colon, a
// comma, a hyphen): the mark ends the token, and the separator is placed by the bidirectional
// algorithm. What the token's own syntax starts with stays ("%1$s", "${name}", "#tag", "@user").
// Before a mark every neutral peels but the ">" that closes a tag ("<br>", "</b>"). At an edge
// that touches an Arabic letter only what stands between the token and the word peels: sentence
// punctuation, and a connector ("+", "-", "_", "/") that joins the two and appears nowhere else in
// the token ("Ctrl+...", "...-2b", ".../Office"). The token's own characters stay in it: "%", "$",
// "#", "@", "<", ">", and a connector it uses again ("%s", "$HOME", "/usr/bin", "--no-cache",
// "C++", "<b>"). At either edge a format character and a quotation mark peel, and so does a
// bracket whose pair is not inside the token; none: the edge decides.
std::optional<bool> TokenFinder::peelsAtEitherEdge(size_t k) const {
  const BidiClass cls = classes_[k];
  const uint16_t props = propertiesOf(text_[k]);
  if (cls == BN || (props & Bits::Quotation)) return true;
  if (bracketType(props) != NoBracket && cls == ON) return !pairsInside(k);
  return std::nullopt;
}

bool TokenFinder::peelsAtStart(size_t k) const {
  if (const std::optional<bool> either = peelsAtEitherEdge(k)) return *either;
  const char32_t c = text_[k];
  const BidiClass cls = classes_[k];
  if (c == 0x00BF || c == 0x00A1) return true;  // inverted question and exclamation marks
  if (markBefore_) return isSeparator(c, cls);
  if (!gluedBefore_) return false;
  if (isSentencePunctuation(c)) return true;
  return k == start_ && isConnector(c, cls) &&
         std::find(text_ + k + 1, text_ + end_, c) == text_ + end_;
}

bool TokenFinder::peelsAtEnd(size_t k) const {
  if (const std::optional<bool> either = peelsAtEitherEdge(k)) return *either;
  const char32_t c = text_[k];
  const BidiClass cls = classes_[k];
  if (isSentencePunctuation(c)) {
    if (c != U';') return true;
    // The semicolon that closes an entity ("&lt;", "&#60;") belongs to it.
    size_t j = k;
    while (j > start_ && (isAsciiLetterOrDigit(text_[j - 1]) || text_[j - 1] == U'#')) --j;
    return !(j < k && j > start_ && text_[j - 1] == U'&');
  }
  if (markAfter_) return isNeutral(cls) && !(c == U'>' && closesTag(k));
  return gluedAfter_ && k + 1 == end_ && isConnector(c, cls) &&
         std::find(text_ + start_, text_ + k, c) == text_ + k;
}

// Whether the ">" at k closes a markup tag: a "<" before a letter, "/", "!" or "?" comes before
// it with no other ">" between, an Arabic character nor a mark (the tag may hold blanks, as
// <a href="x"> does, so it may have begun in an earlier run).
bool TokenFinder::closesTag(size_t k) const {
  for (size_t j = k; j-- > 0;) {
    if (!endsTagSearch(text_[j], flags_[j])) continue;
    if (text_[j] != U'<') return false;
    const char32_t next = text_[j + 1];
    return next == U'/' || next == U'!' || next == U'?' || classes_[j + 1] == L;
  }
  return false;
}

bool TokenFinder::peel(const char32_t* text, const uint8_t* flags, const BidiClass* classes,
                       size_t n, size_t s, size_t e, Token& token) {
  text_ = text;
  flags_ = flags;
  classes_ = classes;
  start_ = s;
  end_ = e;
  gluedBefore_ = s > 0 && (flags[s - 1] & ShapedLine::Arabic);
  gluedAfter_ = e < n && (flags[e] & ShapedLine::Arabic);
  markBefore_ = s > 0 && isExplicitMark(text[s - 1]);
  markAfter_ = e < n && isExplicitMark(text[e]);
  matchesFound_ = false;
  while (s < e && peelsAtStart(s)) ++s;
  while (e > s && peelsAtEnd(e - 1)) --e;
  // Nothing peeled: the run's own left-to-right letter is in it.
  const bool whole = s == start_ && e == end_;
  if (!whole && !std::any_of(classes + s, classes + e, [](BidiClass c) { return c == L; }))
    return false;
  token = {static_cast<uint32_t>(s), static_cast<uint32_t>(e), L};
  return true;
}

// Whether the bracket at k pairs inside the run. The pairs are found the first time a bracket
// stands at an edge.
bool TokenFinder::pairsInside(size_t k) const {
  if (!matchesFound_) {
    matchesFound_ = true;
    matched_.assign(end_ - start_, 0);
    openings_.clear();
    for (size_t j = start_; j < end_; ++j) {
      if (classes_[j] != ON) continue;
      const BracketType type = bracketType(propertiesOf(text_[j]));
      if (type == OpenBracket) {
        openings_.emplace_back(bracketKey(text_[j]), j);
      } else if (type == CloseBracket) {
        const char32_t key = bracketKey(text_[j]);
        for (size_t o = openings_.size(); o-- > 0;) {
          if (openings_[o].first != key) continue;
          matched_[openings_[o].second - start_] = matched_[j - start_] = 1;
          openings_.resize(o);
          break;
        }
      }
    }
  }
  return matched_[k - start_];
}

void TokenFinder::find(const char32_t* text, const uint8_t* flags, const BidiClass* classes,
                       size_t n, std::vector<Token>& tokens) {
  tokens.clear();
  // The classes of each run are gathered as the run is read: one pass over a long line.
  constexpr uint32_t rightToLeft = 1u << R | 1u << AL;
  size_t runStart = 0;
  uint32_t runClasses = 0;
  for (size_t w = 0; w <= n; ++w) {
    if (w < n && !(flags[w] & ShapedLine::EndsRun)) {
      runClasses |= 1u << classes[w];
      continue;
    }
    if (w > runStart && !(runClasses & rightToLeft) && (runClasses & 1u << L))
      tokenOfRun(text, flags, classes, n, runStart, w, runClasses == 1u << L, tokens);
    runStart = w + 1;
    runClasses = 0;
  }
}

// The token of the run [s, e), which holds a left-to-right letter and nothing right to left
// (allLeftToRight: nothing else either), if any: the run is no plain word (letters only, which
// read left to right as they are) unless a quotation mark at an edge peels off.
void TokenFinder::tokenOfRun(const char32_t* text, const uint8_t* flags, const BidiClass* classes,
                             size_t n, size_t s, size_t e, bool allLeftToRight,
                             std::vector<Token>& tokens) {
  const auto quotation = [&](size_t k) { return propertiesOf(text[k]) & Bits::Quotation; };
  if (allLeftToRight && !quotation(s) && !quotation(e - 1)) return;
  Token token;
  if (peel(text, flags, classes, n, s, e, token)) tokens.push_back(token);
}

}  // namespace KeyCodeSystemModule
