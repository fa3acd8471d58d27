#include "engine/export/LineCuts.h"

#include <algorithm>
#include <array>

#include "engine/export/BidiLevels.h"
#include "engine/export/ExportTokens.h"
#include "engine/export/LineLoop.h"

namespace KeyCodeSystemModule {

namespace {

using namespace UnicodeBidi;

// A letter of class L with no flag at all: not Arabic, no mark, no blank, no joiner, no explicit
// mark, nothing that ends a token run.
bool plainLetter(const ShapedLine& line, size_t i) {
  return line.classes[i] == L && line.flags[i] == 0;
}

bool startsArabicWordAfterBlank(const ShapedLine& line, size_t p) {
  const uint8_t f = line.flags[p];
  const BidiClass c = line.classes[p];
  return (line.flags[p - 1] & ShapedLine::Blank) && (c == R || c == AL) &&
         (f & ShapedLine::Arabic) && !(f & (ShapedLine::Combining | ShapedLine::Joiner));
}

}  // namespace

bool LineCuts::serve(const EngineTables& tables) {
  const auto rightToLeft = [](char32_t c) {
    const BidiClass cls = classOf(propertiesOf(c));
    return cls == R || cls == AL;
  };
  for (const auto* rows : {&tables.LigatureRows, &tables.LigatureRowsReverse}) {
    for (const auto& [source, ligature] : *rows) {
      if (!std::all_of(source.begin(), source.end(), rightToLeft)) return false;
    }
  }
  return true;
}

namespace {

// Whether a markup tag opens before a cut at p that the token finder would close from after it
// (TokenFinder::closesTag looks back past blanks to the tag's "<"): the first character before p
// where that look back stops (TokenFinder::endsTagSearch) is a "<". The candidates come last first,
// and each part of the piece is looked at once.
class OpenTags {
 public:
  explicit OpenTags(const ShapedLine& line) : line_(line) {}
  bool before(size_t p) {
    if (!looked_ || nearest_ >= static_cast<ptrdiff_t>(p)) {
      looked_ = true;
      nearest_ = -1;
      for (size_t j = p; j-- > 0;) {
        if (TokenFinder::endsTagSearch(line_.text[j], line_.flags[j])) {
          nearest_ = static_cast<ptrdiff_t>(j);
          break;
        }
      }
    }
    return nearest_ >= 0 && line_.text[static_cast<size_t>(nearest_)] == U'<';
  }

 private:
  const ShapedLine& line_;
  bool looked_ = false;
  ptrdiff_t nearest_ = -1;  // where the first of them before the last p stands, or -1
};

}  // namespace

void LineCuts::find(const ShapedLine& line, size_t n, size_t most) {
  candidates_.clear();
  OpenTags openTags(line);
  // A left-to-right cut at p needs the token run that p - 1 stands in to hold only L letters back
  // to its start. allLettersDownTo: the lowest position known to be in such a run.
  // A piece of L letters only (a long word, say) holds such runs alone.
  size_t allLettersDownTo = line.held == 1u << L ? 0 : SIZE_MAX;
  for (size_t p = n >= 2 ? n - 2 : 0; p >= 2 && candidates_.size() < most; --p) {
    if (startsArabicWordAfterBlank(line, p)) {
      candidates_.push_back(static_cast<uint32_t>(p));
      continue;
    }
    if (!plainLetter(line, p + 1) || !plainLetter(line, p) || !plainLetter(line, p - 1) ||
        !plainLetter(line, p - 2))
      continue;
    if (allLettersDownTo > p - 1) {
      size_t j = p - 1;
      while (j > 0 && !(line.flags[j - 1] & ShapedLine::EndsRun) && line.classes[j - 1] == L) --j;
      if (j > 0 && !(line.flags[j - 1] & ShapedLine::EndsRun)) {
        // Something else than an L letter in the run: no cut in it from there on.
        p = j;  // the loop steps to j - 1
        continue;
      }
      // The run starts at j, or began in an earlier piece, which was cut inside letters only.
      allLettersDownTo = j;
    }
    if (openTags.before(p)) continue;
    candidates_.push_back(static_cast<uint32_t>(p));
  }
}

size_t LineCuts::lastOutsideBrackets(const ShapedLine& line, HeldOpenings& held,
                                     std::vector<uint32_t>& pairedAfter, LineClosers& closers,
                                     size_t pieceStart, bool guess, bool& wrong) const {
  wrong = false;
  pairedAfter.clear();
  if (candidates_.empty()) return 0;
  if (!line.holds(ON)) return candidates_.front();
  // Most lines close their brackets soon: only where none of the cuts lies outside them is the
  // rest of the line looked at for the closing ones, and only after that is a guess made.
  if (const size_t cut = lastCut(line, held, pairedAfter, nullptr, pieceStart, false, wrong))
    return cut;
  if (wrong) return 0;
  if (const size_t cut = lastCut(line, held, pairedAfter, &closers, pieceStart, false, wrong))
    return cut;
  if (wrong || !guess) return 0;
  return lastCut(line, held, pairedAfter, &closers, pieceStart, true, wrong);
}

namespace {

// What BD16, N0 and N1 have met so far in a piece, for the pairs that reach past it.
class PairWatch {
 public:
  PairWatch(const HeldOpenings& held, bool atLineStart)
      : stack_(held.keys.data(), held.size()),
        paired_(held.paired.data()),
        heldLeft_(stack_.depth()),
        rightToLeftBefore_(atLineStart),
        leftToRightForDigits_(false) {}

  // The next character; false when a held opening pairs otherwise than it was taken to.
  bool take(const ShapedLine& line, size_t i) {
    const BidiClass c = line.classes[i];
    if (c == L || c == R || c == AL || c == AN || c == EN) {
      // A European digit reads as the letter before it when that is left to right (W7).
      const bool rightToLeft = c == EN ? !leftToRightForDigits_ : c != L;
      if (c != EN && c != AN) leftToRightForDigits_ = c == L;
      (rightToLeft ? lastRightToLeft_ : lastLeftToRight_) = i + 1;
      rightToLeftBefore_ = rightToLeft;
      // The openings since the last strong character learn what follows them.
      for (size_t s = stack_.depth(); s-- > heldLeft_ && !followedKnown_[s];) {
        followedKnown_[s] = true;
        rightToLeftAfter_[s] = rightToLeft;
      }
      return true;
    }
    if (c != ON || stopped_) return true;
    size_t closed;
    const size_t depth = stack_.depth();
    switch (stack_.take(line.text[i], i, closed)) {
      case BracketStack::Step::Opened:
        rightToLeftAt_[depth] = rightToLeftBefore_;
        followedKnown_[depth] = false;
        return true;
      case BracketStack::Step::Full:
        stopped_ = true;  // no pair from here on: nor those that had to pair later
        return !anyMustPair(0);
      case BracketStack::Step::Closed:
        if (!BracketStack::isHeld(closed)) return true;
        {
          // The openings above it are given up.
          const size_t h = BracketStack::heldIndex(closed);
          const bool agrees = paired_[h] != HeldOpenings::kNone && !anyMustPair(h + 1);
          heldLeft_ = h;
          return agrees;
        }
      case BracketStack::Step::None: return true;
    }
    return true;
  }
  // How the opening at stack slot s (one of the piece's own) stands before the character at i:
  // N0 would give its pair the paragraph's direction (it encloses right-to-left text, or
  // left-to-right text with right-to-left text or the line's start before it) and N1 would give
  // it that direction too if it paired with none (right-to-left text before or after it): kEither;
  // only N0: kIfItPairs; else kNone.
  uint8_t decided(size_t s) const {
    const size_t at = stack_.tagAt(s);
    const bool pairDecided = lastRightToLeft_ > at || (lastLeftToRight_ > at && rightToLeftAt_[s]);
    if (!pairDecided) return HeldOpenings::kNone;
    return rightToLeftAt_[s] || (followedKnown_[s] && rightToLeftAfter_[s])
               ? HeldOpenings::kEither
               : HeldOpenings::kIfItPairs;
  }
  bool anyMustPair(size_t from) const {
    for (size_t h = from; h < heldLeft_; ++h)
      if (paired_[h] == HeldOpenings::kIfItPairs) return true;
    return false;
  }
  const BracketStack& stack() const { return stack_; }
  size_t heldLeft() const { return heldLeft_; }
  bool stopped() const { return stopped_; }

 private:
  BracketStack stack_;
  const uint8_t* paired_;
  size_t heldLeft_;  // the held openings still on the stack
  bool stopped_ = false;
  size_t lastLeftToRight_ = 0, lastRightToLeft_ = 0;  // one past the last such character
  bool rightToLeftBefore_;                            // the last strong character's direction
  bool leftToRightForDigits_;                         // the last letter's, for W7
  // For each slot: the direction of the last strong character before its opening, and of the
  // first one after it, once known.
  std::array<bool, BracketStack::kMaxDepth> rightToLeftAt_{}, rightToLeftAfter_{}, followedKnown_{};
};

}  // namespace

size_t LineCuts::lastCut(const ShapedLine& line, HeldOpenings& held,
                         std::vector<uint32_t>& pairedAfter, LineClosers* closers,
                         size_t pieceStart, bool guess, bool& wrong) const {
  PairWatch watch(held, pieceStart == 0);
  // How the opening at stack slot s stands at a cut before i: HeldOpenings' kinds, or -1 (no
  // cut there).
  const auto standing = [&](size_t s, size_t i) -> int {
    if (watch.stopped()) return HeldOpenings::kNone;
    if (!closers) return -1;
    const char32_t key = watch.stack().keyAt(s);
    if (closers->noneFrom(key, pieceStart + i)) return HeldOpenings::kNone;
    const uint8_t decided = watch.decided(s);
    if (decided == HeldOpenings::kEither) return decided;
    // Taken to pair only where a closing bracket that is surely none of a token's follows.
    if (decided == HeldOpenings::kIfItPairs && !closers->noSureOneFrom(key, pieceStart + i))
      return decided;
    return guess ? HeldOpenings::kNone : -1;
  };
  size_t next = candidates_.size();  // the candidates first to last
  size_t best = 0;
  HeldOpenings bestHeld;
  const size_t last = candidates_.front();
  for (size_t i = 0; i <= last; ++i) {
    if (next > 0 && i == candidates_[next - 1]) {
      --next;
      const BracketStack& stack = watch.stack();
      std::array<uint8_t, BracketStack::kMaxDepth> states;
      bool fits = true;
      for (size_t s = watch.heldLeft(); s < stack.depth() && fits; ++s) {
        const int state = standing(s, i);
        fits = state >= 0;
        states[s] = static_cast<uint8_t>(std::max(state, 0));
      }
      if (fits) {
        best = i;
        bestHeld.clear();
        // Once BD16 has stopped, no opening pairs: the next pieces find no pair either.
        const size_t depth = watch.stopped() ? BracketStack::kMaxDepth : stack.depth();
        for (size_t s = 0; s < depth; ++s) {
          bestHeld.keys.push_back(watch.stopped() ? 0 : stack.keyAt(s));
          bestHeld.paired.push_back(watch.stopped()        ? HeldOpenings::kNone
                                    : s < watch.heldLeft() ? held.paired[s]
                                                           : states[s]);
        }
        pairedAfter.clear();
        for (size_t s = watch.heldLeft(); s < depth; ++s)
          if (bestHeld.paired[s]) pairedAfter.push_back(static_cast<uint32_t>(stack.tagAt(s)));
      }
    }
    if (i < last && !watch.take(line, i)) {
      wrong = true;
      return 0;
    }
  }
  if (best > 0) held = std::move(bestHeld);
  return best;
}

bool LineCuts::lastPieceAgrees(const ShapedLine& line, size_t n, const HeldOpenings& held) {
  if (held.size() == 0) return true;
  PairWatch watch(held, false);
  for (size_t i = 0; i < n; ++i)
    if (!watch.take(line, i)) return false;
  // Those that had to pair must have paired by the line's end.
  return !watch.anyMustPair(0);
}

size_t LineClosers::entryOf(const Lasts& lasts, char32_t key) {
  size_t e = 0;
  while (e < lasts.size() && lasts[e].first != key) ++e;
  return e;
}

void LineClosers::note(Lasts& lasts, char32_t key, size_t unit) {
  const size_t e = entryOf(lasts, key);
  if (e < lasts.size())
    lasts[e].second = unit;
  else
    lasts.emplace_back(key, unit);
}

void LineClosers::find() {
  found_ = true;
  last_.clear();
  lastSure_.clear();
  const size_t end = ExportModule::lineEndFrom(text_.data(), 0, text_.size());
  // The closing brackets of the run being read (between blanks, separators, controls, marks and
  // right-to-left letters, which end token runs), and whether a letter that may make it a token
  // stands in it: a left-to-right one, or one above the BMP.
  std::vector<std::pair<char32_t, size_t>> inRun;
  bool mayBeToken = false;
  const auto endRun = [&] {
    if (!mayBeToken)
      for (const auto& [key, unit] : inRun) note(lastSure_, key, unit);
    inRun.clear();
    mayBeToken = false;
  };
  for (size_t u = 0; u < end; ++u) {
    const char16_t c = text_[u];
    // Below U+0080 only ")", "]" and "}" close a pair.
    if (c < 0x80 ? c == u')' || c == u']' || c == u'}'
                 : bracketType(propertiesOf(c)) == CloseBracket) {
      note(last_, bracketKey(c), u);
      inRun.emplace_back(bracketKey(c), u);
      continue;
    }
    // A right-to-left letter is taken to end the run too: a run that holds one is no token.
    const BidiClass cls = classOf(propertiesOf(c));
    if (TokenFinder::endsRun(c, cls, cls == R || cls == AL))
      endRun();
    else if (cls == L || (c & 0xF800) == 0xD800)
      mayBeToken = true;
  }
  endRun();
}

bool LineClosers::noneIn(const Lasts& lasts, char32_t key, size_t from) {
  if (!found_) find();
  const size_t e = entryOf(lasts, key);
  return e == lasts.size() || lasts[e].second < from;
}

}  // namespace KeyCodeSystemModule
