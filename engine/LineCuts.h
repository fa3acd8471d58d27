#pragma once
// Where a line too long for the cache may be cut so that its pieces, each shaped, ordered and
// written on its own, give what the whole line gives. A piece ends:
//  - inside a word of left-to-right letters: the two characters on each side of the cut are
//    letters of class L and nothing else, and the token run the cut stands in has held only such
//    letters since it began (so every token is decided as in the whole line, and a piece that
//    follows starts after an L);
//  - or at the start of an Arabic word after a blank (the blank, as any neutral before a
//    right-to-left letter, and the letter both take the paragraph's right-to-left level);
// and never inside a bracket pair of the bidirectional algorithm (BD16). The line holds no
// explicit embedding, override, isolate or paragraph separator (the caller's test), so it is one
// isolating run sequence at level 1. A piece then starts with a strong letter, so no rule of its
// own looks before it (W1, W2, W7, N0 and N1 start from that letter), and the piece before ends
// with a strong letter or with blanks before a right-to-left one, where L1 and N1 agree.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/EngineTables.h"
#include "engine/ShapedLine.h"

namespace KeyCodeSystemModule {

class LineCuts {
 public:
  // Whether the tables let a line be cut: their ligature rows join right-to-left letters only,
  // so that no row can join two characters where the pieces' runs meet.
  static bool serve(const EngineTables& tables);

  // The places where the loaded characters [0, n) of a piece may be cut by their characters,
  // classes (before tokens) and flags, last first, at most `most` of them. Call before the
  // tokens change the classes.
  void find(const ShapedLine& line, size_t n, size_t most);
  // Of those, the last that lies outside every bracket pair, by the classes once the tokens are
  // applied (a bracket in a token is no bracket): the first character of the next piece, or 0.
  size_t lastOutsideBrackets(const ShapedLine& line) const;

 private:
  std::vector<uint32_t> candidates_;  // last first
};

}  // namespace KeyCodeSystemModule
