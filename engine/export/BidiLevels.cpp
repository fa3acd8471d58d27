#include "engine/export/BidiLevels.h"

#include <algorithm>
#include <array>

namespace UnicodeBidi {

namespace {

constexpr uint8_t kMaxDepth = 125;

bool isIsolateInitiator(BidiClass c) { return c == LRI || c == RLI || c == FSI; }
// BN and the embedding and override controls (LRE, LRO, RLE, RLO, PDF).
bool isRemovedByX9(BidiClass c) { return c == BN || (c >= LRE && c <= PDF); }
// Neutrals and isolate formatting characters (NI).
constexpr uint32_t kNeutrals =
    1u << B | 1u << S | 1u << WS | 1u << ON | 1u << LRI | 1u << RLI | 1u << FSI | 1u << PDI;
static_assert(PDI + 1 == ClassCount && ClassCount <= 32);
bool isNeutral(BidiClass c) { return kNeutrals >> c & 1; }
// What L1 resets before a separator and at the end of the line (with BN and the explicit
// formatting characters, as ICU does).
bool isBlankForL1(BidiClass c) { return c == WS || c == B || c == S || c == BN || c >= LRE; }
// The direction a character gives its neighbours in N0 and N1: numbers count as R.
constexpr auto kStrongDirections = [] {
  std::array<BidiClass, ClassCount + 1> direction{};
  direction.fill(ClassCount);
  direction[L] = L;
  direction[R] = direction[AL] = direction[EN] = direction[AN] = R;
  return direction;
}();
BidiClass strongDirection(BidiClass c) { return kStrongDirections[c]; }
BidiClass directionOfLevel(uint8_t level) { return (level & 1) ? R : L; }
uint8_t nextOdd(uint8_t level) { return static_cast<uint8_t>((level + 1) | 1); }
uint8_t nextEven(uint8_t level) { return static_cast<uint8_t>((level + 2) & ~1); }

}  // namespace

void LevelResolver::matchIsolates(size_t n) {
  matchingPdi_.assign(n, -1);
  pdiMatched_.assign(n, 0);
  isolateStack_.clear();
  for (size_t i = 0; i < n; ++i) {
    const BidiClass c = classes_[i];
    if (isIsolateInitiator(c)) {
      isolateStack_.push_back(static_cast<int32_t>(i));
    } else if (c == PDI && !isolateStack_.empty()) {
      matchingPdi_[static_cast<size_t>(isolateStack_.back())] = static_cast<int32_t>(i);
      pdiMatched_[i] = 1;
      isolateStack_.pop_back();
    }
  }
}

int LevelResolver::firstStrong(size_t from, size_t to) const {
  for (size_t j = from; j < to; ++j) {
    const BidiClass c = classes_[j];
    if (c == L) return 0;
    if (c == R || c == AL) return 1;
    if (isIsolateInitiator(c)) {
      if (matchingPdi_[j] < 0) return -1;  // the isolate runs to the end
      j = static_cast<size_t>(matchingPdi_[j]);
    }
  }
  return -1;
}

uint8_t LevelResolver::paragraphLevelOf(const BidiClass* classes, size_t n) {
  classes_ = classes;
  matchIsolates(n);
  return firstStrong(0, n) == 1 ? 1 : 0;
}

void LevelResolver::explicitLevels(size_t n, uint8_t paragraphLevel, uint8_t* levels) {
  struct Entry {
    uint8_t level;
    BidiClass override;  // L, R, or ClassCount for none
    bool isolate;
  };
  std::array<Entry, kMaxDepth + 2> stack;
  size_t depth = 1;
  stack[0] = {paragraphLevel, ClassCount, false};
  int overflowIsolates = 0, overflowEmbeddings = 0, validIsolates = 0;
  for (size_t i = 0; i < n; ++i) {
    const BidiClass c = classes_[i];
    const Entry& top = stack[depth - 1];
    switch (c) {
      case RLE:
      case LRE:
      case RLO:
      case LRO: {
        const uint8_t level = (c == RLE || c == RLO) ? nextOdd(top.level) : nextEven(top.level);
        levels[i] = top.level;
        if (level <= kMaxDepth && overflowIsolates == 0 && overflowEmbeddings == 0) {
          const BidiClass override = c == RLO ? R : c == LRO ? L : ClassCount;
          stack[depth++] = {level, override, false};
        } else if (overflowIsolates == 0) {
          ++overflowEmbeddings;
        }
        types_[i] = BN;
        break;
      }
      case RLI:
      case LRI:
      case FSI: {
        levels[i] = top.level;
        if (top.override != ClassCount) types_[i] = top.override;
        bool rightToLeft = c == RLI;
        if (c == FSI) {
          const int32_t end = matchingPdi_[i];
          rightToLeft = firstStrong(i + 1, end < 0 ? n : static_cast<size_t>(end)) == 1;
        }
        const uint8_t level = rightToLeft ? nextOdd(top.level) : nextEven(top.level);
        if (level <= kMaxDepth && overflowIsolates == 0 && overflowEmbeddings == 0) {
          ++validIsolates;
          stack[depth++] = {level, ClassCount, true};
        } else {
          ++overflowIsolates;
        }
        break;
      }
      case PDI:
        if (overflowIsolates > 0) {
          --overflowIsolates;
        } else if (validIsolates > 0) {
          overflowEmbeddings = 0;
          while (!stack[depth - 1].isolate) --depth;
          --depth;
          --validIsolates;
        }
        levels[i] = stack[depth - 1].level;
        if (stack[depth - 1].override != ClassCount) types_[i] = stack[depth - 1].override;
        break;
      case PDF:
        if (overflowIsolates > 0) {
        } else if (overflowEmbeddings > 0) {
          --overflowEmbeddings;
        } else if (!top.isolate && depth >= 2) {
          --depth;
        }
        levels[i] = stack[depth - 1].level;
        types_[i] = BN;
        break;
      case B: levels[i] = paragraphLevel; break;
      case BN: levels[i] = top.level; break;
      default:
        levels[i] = top.level;
        if (top.override != ClassCount) types_[i] = top.override;
        break;
    }
  }
}

uint8_t LevelResolver::resolve(const BidiClass* classes, const char32_t* text, size_t n,
                               uint8_t paragraphLevel, uint8_t* levels, uint32_t classesHeld,
                               const SharedOpenings& shared) {
  classes_ = classes;
  text_ = text;
  held_ = classesHeld;
  shared_ = shared;
  constexpr uint32_t explicitOrRemovedClasses = 1u << BN | 1u << LRE | 1u << LRO | 1u << RLE |
                                                1u << RLO | 1u << PDF | 1u << LRI | 1u << RLI |
                                                1u << FSI | 1u << PDI;
  bool explicitOrRemoved = false;
  if (classesHeld & explicitOrRemovedClasses) {
    for (size_t i = 0; i < n && !explicitOrRemoved; ++i)
      explicitOrRemoved = isRemovedByX9(classes[i]) || classes[i] >= LRI;
  }
  uint8_t highest;
  if (!explicitOrRemoved) {
    // No embeddings, overrides, isolates or characters to remove: the paragraph is one level run
    // and one isolating run sequence, at the paragraph level.
    // (Every character gets its level from the sequence's rules.)
    explicit_ = classes;
    const BidiClass direction = directionOfLevel(paragraphLevel);
    // Without the classes the weak rules change (nor ON, for the brackets) no type changes: the
    // rules read the classes themselves, and a long line is not copied once more.
    constexpr uint32_t changingClasses =
        1u << NSM | 1u << AL | 1u << ES | 1u << CS | 1u << ET | 1u << EN | 1u << ON;
    BidiClass* types;
    const BidiClass* from = nullptr;
    if (classesHeld & changingClasses) {
      // The weak rules write the types as they read the classes. The buffer only grows: a
      // resize from line to line would clear what it adds.
      if (types_.size() < n) types_.resize(n);
      types = types_.data();
      from = classes;
    } else {
      types = const_cast<BidiClass*>(classes);  // only read: no rule has anything to change
    }
    if (n > 0)
      resolveSequence(types, n, nullptr, direction, direction, paragraphLevel, levels, from);
    highest = (paragraphLevel & 1) ? paragraphLevel + 1 : paragraphLevel + 2;
  } else {
    types_.assign(classes, classes + n);
    matchIsolates(n);
    explicitLevels(n, paragraphLevel, levels);
    explicitTypes_ = types_;
    explicit_ = explicitTypes_.data();
    isolatingRunSequences(n, paragraphLevel, levels);
    highest = kMaxDepth + 1;
  }
  separatorsAndTrailingBlanks(n, paragraphLevel, levels,
                              classesHeld & (explicitOrRemovedClasses | 1u << S | 1u << B));
  return highest;
}

void LevelResolver::isolatingRunSequences(size_t n, uint8_t paragraphLevel, uint8_t* levels) {
  kept_.clear();
  for (size_t i = 0; i < n; ++i) {
    if (types_[i] != BN) kept_.push_back(static_cast<int32_t>(i));
  }
  // The explicit levels, before the implicit rules raise some.
  embedding_.assign(levels, levels + n);
  runStart_.clear();
  for (size_t k = 0; k < kept_.size(); ++k) {
    if (k == 0 ||
        embedding_[static_cast<size_t>(kept_[k])] != embedding_[static_cast<size_t>(kept_[k - 1])])
      runStart_.push_back(static_cast<int32_t>(k));
  }
  const size_t runs = runStart_.size();
  runStart_.push_back(static_cast<int32_t>(kept_.size()));
  nextRun_.assign(runs, -1);
  pdiRun_.assign(n, -1);
  std::vector<int32_t>& starts = sequenceStarts_;
  starts.clear();
  for (size_t r = 0; r < runs; ++r) {
    const auto first = static_cast<size_t>(kept_[static_cast<size_t>(runStart_[r])]);
    const auto last = static_cast<size_t>(kept_[static_cast<size_t>(runStart_[r + 1]) - 1]);
    if (classes_[first] == PDI && pdiMatched_[first] && pdiRun_[first] >= 0)
      nextRun_[static_cast<size_t>(pdiRun_[first])] = static_cast<int32_t>(r);
    else
      starts.push_back(static_cast<int32_t>(r));
    if (isIsolateInitiator(classes_[last]) && matchingPdi_[last] >= 0)
      pdiRun_[static_cast<size_t>(matchingPdi_[last])] = static_cast<int32_t>(r);
  }
  for (const int32_t start : starts) {
    sequence_.clear();
    int32_t r = start, lastRun = start;
    while (r >= 0) {
      const auto ru = static_cast<size_t>(r);
      sequence_.insert(sequence_.end(), kept_.begin() + runStart_[ru],
                       kept_.begin() + runStart_[ru + 1]);
      lastRun = r;
      r = nextRun_[ru];
    }
    const auto firstKept = static_cast<size_t>(runStart_[static_cast<size_t>(start)]);
    const auto endKept = static_cast<size_t>(runStart_[static_cast<size_t>(lastRun) + 1]);
    const auto first = static_cast<size_t>(sequence_.front());
    const auto last = static_cast<size_t>(sequence_.back());
    const uint8_t level = embedding_[first];
    const uint8_t before =
        firstKept > 0 ? embedding_[static_cast<size_t>(kept_[firstKept - 1])] : paragraphLevel;
    const uint8_t after = (isIsolateInitiator(classes_[last]) || endKept >= kept_.size())
                              ? paragraphLevel
                              : embedding_[static_cast<size_t>(kept_[endKept])];
    // The sequence's types side by side while its rules run.
    sequenceTypes_.resize(sequence_.size());
    for (size_t k = 0; k < sequence_.size(); ++k)
      sequenceTypes_[k] = types_[static_cast<size_t>(sequence_[k])];
    resolveSequence(sequenceTypes_.data(), sequence_.size(), sequence_.data(),
                    directionOfLevel(std::max(level, before)),
                    directionOfLevel(std::max(embedding_[last], after)), level, levels);
  }
}

void LevelResolver::resolveSequence(BidiClass* types, size_t m, const int32_t* positions,
                                    BidiClass sos, BidiClass eos, uint8_t level, uint8_t* levels,
                                    const BidiClass* from) {
  seq_ = types;
  m_ = m;
  positions_ = positions;
  weakTypes(sos, from);
  if (positions) {
    pairedBrackets<true>(sos, level);
    neutralsAndLevels<true>(sos, eos, level, levels);
  } else {
    pairedBrackets<false>(sos, level);
    neutralsAndLevels<false>(sos, eos, level, levels);
  }
}

void LevelResolver::weakTypes(BidiClass sos, const BidiClass* from) {
  const size_t m = m_;
  BidiClass* types = seq_;
  // The types as they come: from, until the first rule that runs has written them all into
  // types (a short line is not copied by itself first).
  const BidiClass* in = from ? from : types;
  // A rule runs only where the paragraph may hold the classes it changes (overrides make only L
  // and R).
  const auto holds = [&](uint32_t classes) { return (held_ & classes) != 0; };
  // W1: a mark takes the type of what it follows (ON after an isolate initiator or PDI).
  BidiClass previous = sos;
  if (holds(1u << NSM)) {
    for (size_t k = 0; k < m; ++k) {
      BidiClass t = in[k];
      if (t == NSM) t = (isIsolateInitiator(previous) || previous == PDI) ? ON : previous;
      types[k] = t;
      previous = t;
    }
    in = types;
  }
  // Which of W4-W7 have anything to change.
  const bool separators = holds(1u << ES | 1u << CS) && holds(1u << EN | 1u << AN);
  const bool terminators = holds(1u << ET) && holds(1u << EN);
  const bool weak = holds(1u << ES | 1u << ET | 1u << CS | 1u << EN);
  // W2: European digits after Arabic letters are Arabic numbers; W3: AL is R. One type at a
  // time, with the last strong type (L, R or AL) before it.
  BidiClass lastStrong = sos;
  const auto w2w3 = [&lastStrong](BidiClass t) {
    if (t == L || t == R) {
      lastStrong = t;
    } else if (t == AL) {
      lastStrong = AL;
      t = R;
    } else if (t == EN && lastStrong == AL) {
      t = AN;
    }
    return t;
  };
  // W6: the separators and terminators left are neutrals; W7: European digits after L are L.
  // One type at a time, with the last L or R (as W3 left it) before it.
  BidiClass lastStrongAfterW3 = sos;
  const auto w6w7 = [&lastStrongAfterW3](BidiClass t) {
    if (t == ES || t == ET || t == CS) {
      t = ON;
    } else if (t == L || t == R) {
      lastStrongAfterW3 = t;
    } else if (t == EN && lastStrongAfterW3 == L) {
      t = L;
    }
    return t;
  };
  if (holds(1u << AL) && weak && !separators && !terminators) {
    // Without W4 and W5, W6 and W7 follow W3 in the same pass.
    for (size_t k = 0; k < m; ++k) types[k] = w6w7(w2w3(in[k]));
    return;
  }
  if (holds(1u << AL)) {
    for (size_t k = 0; k < m; ++k) types[k] = w2w3(in[k]);
    in = types;
  }
  if (in != types) std::copy(in, in + m, types);
  // W4: a single separator between two numbers of one kind joins them.
  for (size_t k = 1; k + 1 < m && separators; ++k) {
    const BidiClass t = types[k];
    if (t != ES && t != CS) continue;
    const BidiClass before = types[k - 1], after = types[k + 1];
    if (before != after) continue;
    if (before == EN || (t == CS && before == AN)) types[k] = before;
  }
  // W5: terminators next to European digits are European digits.
  for (size_t k = 0; k < m && terminators;) {
    if (types[k] != ET) {
      ++k;
      continue;
    }
    size_t end = k;
    while (end < m && types[end] == ET) ++end;
    if ((k > 0 && types[k - 1] == EN) || (end < m && types[end] == EN)) {
      for (size_t j = k; j < end; ++j) types[j] = EN;
    }
    k = end;
  }
  // W6, W7.
  for (size_t k = 0; k < m && weak; ++k) types[k] = w6w7(types[k]);
}

template <bool Mapped>
void LevelResolver::pairedBrackets(BidiClass sos, uint8_t level) {
  const size_t m = m_;
  BidiClass* types = seq_;
  const auto at = [&](size_t k) { return Mapped ? static_cast<size_t>(positions_[k]) : k; };
  // BD16: the pairs. The openings are kept in the order they come, each with its closing bracket
  // once found (tagged with its place in openings_).
  BracketStack stack(shared_.heldKeys, shared_.held);
  bool anyPair = false;
  openings_.clear();
  // A bracket is ON as it comes; W6 makes the separators and terminators ON, none of them a
  // bracket. Without ON there is nothing to look for.
  if (!(held_ & (1u << ON | 1u << ES | 1u << CS | 1u << ET))) return;
  const BidiClass embedding = directionOfLevel(level);
  // A bracket that pairs across the edge of a piece, and the marks after it, take the embedding
  // direction (its pair's opening comes before every pair of the piece).
  const auto resolveShared = [&](size_t k) {
    types[k] = embedding;
    for (size_t j = k + 1; j < m && explicit_[at(j)] == NSM; ++j) types[j] = embedding;
  };
  for (size_t k = 0; k < m; ++k) {
    if (types[k] != ON) continue;
    size_t closed;
    const BracketStack::Step step = stack.take(text_[at(k)], openings_.size(), closed);
    if (step == BracketStack::Step::Full) break;
    if (step == BracketStack::Step::Opened) {
      openings_.push_back({static_cast<int32_t>(k), -1});
    } else if (step == BracketStack::Step::Closed) {
      if (BracketStack::isHeld(closed)) {
        if (shared_.heldPaired[BracketStack::heldIndex(closed)]) resolveShared(k);
      } else {
        openings_[closed].second = static_cast<int32_t>(k);
        anyPair = true;
      }
    }
  }
  for (size_t p = 0; p < shared_.pairedAfterCount; ++p) {
    const uint32_t position = shared_.pairedAfter[p];
    if (!Mapped) {
      resolveShared(position);
      continue;
    }
    // The sequence keeps the paragraph's order (a piece holds no isolate).
    const int32_t* found =
        std::lower_bound(positions_, positions_ + m, static_cast<int32_t>(position));
    if (found != positions_ + m && *found == static_cast<int32_t>(position))
      resolveShared(static_cast<size_t>(found - positions_));
  }
  if (!anyPair) return;
  // N0: each pair, in the order of its opening bracket, takes the direction of what it encloses.
  BidiClass context = sos;  // the last strong direction before the opening bracket
  size_t swept = 0;
  for (const auto& [opening, closing] : openings_) {
    if (closing < 0) continue;
    const auto k = static_cast<size_t>(opening);
    for (; swept < k; ++swept) {
      const BidiClass s = strongDirection(types[swept]);
      if (s != ClassCount) context = s;
    }
    const auto close = static_cast<size_t>(closing);
    bool sameAsEmbedding = false, opposite = false;
    for (size_t j = k + 1; j < close; ++j) {
      const BidiClass s = strongDirection(types[j]);
      if (s == embedding) {
        sameAsEmbedding = true;
        break;
      }
      if (s != ClassCount) opposite = true;
    }
    BidiClass resolved;
    if (sameAsEmbedding)
      resolved = embedding;
    else if (opposite)
      resolved = context;  // opposite context keeps the opposite direction, else the embedding's
    else
      continue;
    for (const size_t bracket : {k, close}) {
      types[bracket] = resolved;
      for (size_t j = bracket + 1; j < m && explicit_[at(j)] == NSM; ++j) types[j] = resolved;
    }
  }
}

// N1, N2, then I1, I2 in the same pass: a run of neutrals takes the direction of the strong
// text on both sides if they agree, else the embedding direction; then every character its
// level.
template <bool Mapped>
void LevelResolver::neutralsAndLevels(BidiClass sos, BidiClass eos, uint8_t level,
                                      uint8_t* levels) {
  const size_t m = m_;
  const BidiClass* types = seq_;
  const int32_t* positions = positions_;
  const auto at = [&](size_t k) { return Mapped ? static_cast<size_t>(positions[k]) : k; };
  const BidiClass embedding = directionOfLevel(level);
  // I1, I2: what each resolved type adds to the level, at an even and at an odd one.
  static constexpr auto raises = [] {
    std::array<std::array<uint8_t, ClassCount + 1>, 2> add{};
    add[0][R] = 1;
    add[0][AN] = add[0][EN] = 2;
    add[1][L] = add[1][EN] = add[1][AN] = 1;
    return add;
  }();
  const uint8_t* raise = raises[level & 1].data();
  const auto levelOf = [&](BidiClass t) { return static_cast<uint8_t>(level + raise[t]); };
  BidiClass before = sos;
  for (size_t k = 0; k < m;) {
    const BidiClass t = types[k];
    if (!isNeutral(t)) {
      before = strongDirection(t);
      levels[at(k)] = levelOf(t);
      ++k;
      continue;
    }
    size_t end = k;
    while (end < m && isNeutral(types[end])) ++end;
    const BidiClass after = end < m ? strongDirection(types[end]) : eos;
    const uint8_t resolved = levelOf(before == after ? after : embedding);
    if (end == k + 1)  // mostly a single blank: no call to fill it
      levels[at(k)] = resolved;
    else
      for (size_t j = k; j < end; ++j) levels[at(j)] = resolved;
    k = end;
  }
}

void LevelResolver::separatorsAndTrailingBlanks(size_t n, uint8_t paragraphLevel, uint8_t* levels,
                                                bool separatorsOrRemoved) const {
  size_t i = n;
  while (i > 0 && isBlankForL1(classes_[i - 1])) levels[--i] = paragraphLevel;
  if (!separatorsOrRemoved) return;
  while (i > 0) {
    --i;
    const BidiClass c = classes_[i];
    if (isRemovedByX9(c)) {
      levels[i] = levels[i + 1];
    } else if (c == B || c == S) {
      levels[i] = paragraphLevel;
      while (i > 0 && isBlankForL1(classes_[i - 1])) levels[--i] = paragraphLevel;
    }
  }
}

void visualOrder(const uint8_t* levels, size_t n, std::vector<int32_t>& order) {
  order.resize(n);
  uint8_t highest = 0, lowestOdd = 0xFF;
  for (size_t i = 0; i < n; ++i) {
    order[i] = static_cast<int32_t>(i);
    highest = std::max(highest, levels[i]);
    if (levels[i] & 1) lowestOdd = std::min(lowestOdd, levels[i]);
  }
  // From the highest level down to the lowest odd one, reverse every run at that level or above.
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (size_t i = 0; i < n;) {
      if (levels[order[i]] < level) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < n && levels[order[end]] >= level) ++end;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                   order.begin() + static_cast<std::ptrdiff_t>(end));
      i = end;
    }
  }
}

}  // namespace UnicodeBidi
