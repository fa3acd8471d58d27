#pragma once
// The embedding levels of one paragraph by the Unicode Bidirectional Algorithm (UAX #9): explicit
// embeddings, overrides and isolates (X1-X10), weak types (W1-W7), paired brackets (N0),
// neutrals (N1, N2), implicit levels (I1, I2) and the reset of separators and trailing blanks
// (L1). Characters removed by X9 take the level of the character after them, as ICU gives them.
// Linear in the length of the paragraph; the buffers are kept between calls.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/tables/UnicodeBidi.h"

namespace UnicodeBidi {

// BD16's stack of opening brackets in one isolating run sequence: at most 63; at the 64th the
// search for pairs stops. A closing bracket pairs with the nearest opening of its kind, and the
// openings above that one are given up.
class BracketStack {
 public:
  static constexpr size_t kMaxDepth = 63;
  enum class Step { None, Opened, Closed, Full };
  // held: BD16's openings before the text (a long line's, from before the piece of it looked
  // at), from the bottom, by their keys (0: no bracket's, once the search has stopped). A closing
  // bracket that pairs with the s-th of them is closed with the tag heldTag(s).
  BracketStack(const char32_t* keys, size_t count) : depth_(std::min(count, kMaxDepth)) {
    for (size_t s = 0; s < depth_; ++s) stack_[s] = {keys[s], heldTag(s)};
  }
  static constexpr size_t heldTag(size_t s) { return SIZE_MAX - s; }
  static constexpr bool isHeld(size_t tag) { return tag > SIZE_MAX - kMaxDepth; }
  static constexpr size_t heldIndex(size_t tag) { return SIZE_MAX - tag; }
  // The next character of class ON. An opening bracket is kept with its tag; for a closing
  // bracket that pairs, closed is the tag of its opening.
  Step take(char32_t c, size_t tag, size_t& closed) {
    const BracketType bracket = bracketType(propertiesOf(c));
    if (bracket == OpenBracket) {
      if (depth_ == kMaxDepth) return Step::Full;
      stack_[depth_++] = {bracketKey(c), tag};
      return Step::Opened;
    }
    if (bracket != CloseBracket || depth_ == 0) return Step::None;
    const char32_t key = bracketKey(c);
    for (size_t s = depth_; s-- > 0;) {
      if (stack_[s].key == key) {
        closed = stack_[s].tag;
        depth_ = s;
        return Step::Closed;
      }
    }
    return Step::None;
  }
  // The openings not yet closed.
  size_t depth() const { return depth_; }
  // The key of the s-th of them from the bottom (0 for one held from the start).
  char32_t keyAt(size_t s) const { return stack_[s].key; }
  size_t tagAt(size_t s) const { return stack_[s].tag; }

 private:
  struct Opening {
    char32_t key;
    size_t tag;
  };
  std::array<Opening, kMaxDepth> stack_;
  size_t depth_ = 0;
};

// BD16's openings that a piece of a long line shares with the rest of the line (LineCuts.h).
// One that pairs across the piece's edge has its pair's direction decided where the cut was
// made: N0 gives both its brackets the embedding direction.
struct SharedOpenings {
  // On the stack as the piece starts, from the bottom: their keys, and for each whether it pairs
  // in the piece or after it (else it pairs with none).
  const char32_t* heldKeys = nullptr;
  const uint8_t* heldPaired = nullptr;
  size_t held = 0;
  // The piece's own openings that pair after it, by position.
  const uint32_t* pairedAfter = nullptr;
  size_t pairedAfterCount = 0;
};

class LevelResolver {
 public:
  // classes: one bidi class per character (a caller may have changed some: a changed bracket is
  // no longer a bracket); text: the characters themselves, for the bracket pairs; paragraphLevel
  // 0 or 1. Writes one level per character into levels. classesHeld: a bit (1 << class) for
  // every class the paragraph may hold, when the caller knows. Returns a level no level given
  // exceeds (without explicit embeddings the paragraph level and the two above it at most).
  // shared: the openings a piece of a long line shares with the rest of it.
  uint8_t resolve(const BidiClass* classes, const char32_t* text, size_t n, uint8_t paragraphLevel,
                  uint8_t* levels, uint32_t classesHeld = ~0u, const SharedOpenings& shared = {});

  // The paragraph level its text gives (P2, P3): 1 when the first strong character outside any
  // isolate is right-to-left, else 0.
  uint8_t paragraphLevelOf(const BidiClass* classes, size_t n);

 private:
  void matchIsolates(size_t n);
  int firstStrong(size_t from, size_t to) const;  // 0 L, 1 R or AL, -1 none
  void explicitLevels(size_t n, uint8_t paragraphLevel, uint8_t* levels);
  void isolatingRunSequences(size_t n, uint8_t paragraphLevel, uint8_t* levels);
  // The rules of one isolating run sequence: types[0..m) its characters' types side by side,
  // positions[k] the paragraph position of the k-th (nullptr: k itself). from: where the types
  // are read the first time, when they are not yet in types (which the weak rules then fill).
  void resolveSequence(BidiClass* types, size_t m, const int32_t* positions, BidiClass sos,
                       BidiClass eos, uint8_t level, uint8_t* levels,
                       const BidiClass* from = nullptr);
  void weakTypes(BidiClass sos, const BidiClass* from);
  // Mapped: positions_ maps the sequence to the paragraph.
  template <bool Mapped>
  void pairedBrackets(BidiClass sos, uint8_t level);
  template <bool Mapped>
  void neutralsAndLevels(BidiClass sos, BidiClass eos, uint8_t level, uint8_t* levels);
  void separatorsAndTrailingBlanks(size_t n, uint8_t paragraphLevel, uint8_t* levels,
                                   bool separatorsOrRemoved) const;

  const BidiClass* classes_ = nullptr;
  uint32_t held_ = ~0u;  // the classes the paragraph may hold
  SharedOpenings shared_;
  const char32_t* text_ = nullptr;
  std::vector<BidiClass> types_;          // working types; BN marks a character X9 removed
  std::vector<BidiClass> explicitTypes_;  // the types after X1-X9, before the weak rules
  const BidiClass* explicit_ = nullptr;   // those types (the classes when X1-X9 change none)
  std::vector<BidiClass> sequenceTypes_;
  BidiClass* seq_ = nullptr;  // the sequence being resolved: its types, length, positions
  size_t m_ = 0;
  const int32_t* positions_ = nullptr;
  std::vector<int32_t> matchingPdi_;  // for an isolate initiator: its PDI, or -1
  std::vector<uint8_t> pdiMatched_;
  std::vector<uint8_t> embedding_;       // the explicit levels
  std::vector<int32_t> kept_;            // the characters X9 keeps, in order
  std::vector<int32_t> runStart_;        // level runs, as ranges of kept_
  std::vector<int32_t> nextRun_;         // the next level run of the same isolating run sequence
  std::vector<int32_t> pdiRun_;          // for a matched PDI (by position): the run whose sequence
                                         // it continues, else -1
  std::vector<int32_t> sequenceStarts_;  // the first level run of each sequence
  std::vector<int32_t> sequence_;        // the positions of the sequence being resolved
  // The opening brackets of the sequence in order, with their closing brackets (or -1).
  std::vector<std::pair<int32_t, int32_t>> openings_;
  std::vector<int32_t> isolateStack_;
};

// L2: the positions 0..n-1 in visual order, left to right, for the levels given.
void visualOrder(const uint8_t* levels, size_t n, std::vector<int32_t>& order);

}  // namespace UnicodeBidi
