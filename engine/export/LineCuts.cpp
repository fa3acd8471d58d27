#include "engine/export/LineCuts.h"

#include <algorithm>
#include <array>

#include "engine/export/BidiLevels.h"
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

void LineCuts::find(const ShapedLine& line, size_t n, size_t most) {
  candidates_.clear();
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
    candidates_.push_back(static_cast<uint32_t>(p));
  }
}

size_t LineCuts::lastOutsideBrackets(const ShapedLine& line, std::vector<char32_t>& held,
                                     LineClosers& closers, size_t pieceStart, bool guess,
                                     bool& heldPairs) const {
  heldPairs = false;
  if (candidates_.empty()) return 0;
  if (!line.holds(ON)) return candidates_.front();
  // Most lines close their brackets soon: only where none of the cuts lies outside them is the
  // rest of the line looked at for the closing ones, and only after that is a guess made.
  if (const size_t cut = lastCut(line, held, nullptr, pieceStart, false, heldPairs)) return cut;
  if (heldPairs) return 0;
  if (const size_t cut = lastCut(line, held, &closers, pieceStart, false, heldPairs)) return cut;
  return guess ? lastCut(line, held, &closers, pieceStart, true, heldPairs) : 0;
}

size_t LineCuts::lastCut(const ShapedLine& line, std::vector<char32_t>& held, LineClosers* closers,
                         size_t pieceStart, bool guess, bool& heldPairs) const {
  // BD16 over the piece, up to the last candidate.
  BracketStack stack(held.data(), held.size());
  const size_t start = stack.depth();
  const auto pairsWithNone = [&](size_t i) {
    for (size_t s = start; s < stack.depth() && !guess; ++s) {
      if (!closers || !closers->noneFrom(stack.keyAt(s), pieceStart + i)) return false;
    }
    return true;
  };
  size_t next = candidates_.size();  // the candidates first to last
  size_t best = 0;
  std::array<char32_t, BracketStack::kMaxDepth> bestKeys;
  size_t bestDepth = 0;
  bool stopped = false;  // BD16 looks for no more pairs
  const size_t last = candidates_.front();
  for (size_t i = 0; i <= last; ++i) {
    if (next > 0 && i == candidates_[next - 1]) {
      if (stopped || pairsWithNone(i)) {
        best = i;
        // Once BD16 has stopped, no opening pairs: the next pieces find no pair either.
        bestDepth = stopped ? BracketStack::kMaxDepth : stack.depth();
        for (size_t s = 0; s < bestDepth; ++s) bestKeys[s] = stopped ? 0 : stack.keyAt(s);
      }
      --next;
    }
    if (stopped || i == last || line.classes[i] != ON) continue;
    size_t closed;
    const BracketStack::Step step = stack.take(line.text[i], 0, closed);
    stopped = step == BracketStack::Step::Full;
    if (step == BracketStack::Step::Closed && closed == BracketStack::kHeld) {
      heldPairs = true;
      return 0;
    }
  }
  if (best > 0) held.assign(bestKeys.begin(), bestKeys.begin() + bestDepth);
  return best;
}

bool LineCuts::heldPairIn(const ShapedLine& line, size_t n, const std::vector<char32_t>& held) {
  if (held.empty()) return false;
  BracketStack stack(held.data(), held.size());
  for (size_t i = 0; i < n; ++i) {
    if (line.classes[i] != ON) continue;
    size_t closed;
    const BracketStack::Step step = stack.take(line.text[i], 0, closed);
    if (step == BracketStack::Step::Full) return false;
    if (step == BracketStack::Step::Closed && closed == BracketStack::kHeld) return true;
  }
  return false;
}

bool LineClosers::noneFrom(char32_t key, size_t from) {
  if (!found_) {
    found_ = true;
    last_.clear();
    const size_t end = ExportModule::lineEndFrom(text_.data(), 0, text_.size());
    for (size_t u = 0; u < end; ++u) {
      const char16_t c = text_[u];
      // Below U+0080 only ")", "]" and "}" close a pair.
      if (c < 0x80 ? c != u')' && c != u']' && c != u'}'
                   : bracketType(propertiesOf(c)) != CloseBracket)
        continue;
      const char32_t k = bracketKey(c);
      const auto found = std::find_if(last_.begin(), last_.end(),
                                      [k](const auto& entry) { return entry.first == k; });
      if (found != last_.end())
        found->second = u;
      else
        last_.emplace_back(k, u);
    }
  }
  const auto found = std::find_if(last_.begin(), last_.end(),
                                  [key](const auto& entry) { return entry.first == key; });
  return found == last_.end() || found->second < from;
}

}  // namespace KeyCodeSystemModule
