#pragma once
// Where a line too long for the cache may be cut so that its pieces, each shaped, ordered and
// written on its own, give what the whole line gives. A piece ends:
//  - inside a word of left-to-right letters: the two characters on each side of the cut are
//    letters of class L and nothing else, and the token run the cut stands in has held only such
//    letters since it began (so every token is decided as in the whole line, and a piece that
//    follows starts after an L);
//  - or at the start of an Arabic word after a blank (the blank, as any neutral before a
//    right-to-left letter, and the letter both take the paragraph's right-to-left level);
// and never inside a bracket pair of the bidirectional algorithm (BD16). An opening bracket that
// no closing bracket of its kind follows in the line pairs with none: it holds no cut, and the
// pieces after it start with it on BD16's stack (as do those after the 64th opening, where BD16
// stops looking for pairs). Once a piece has grown long without a cut, the openings on the stack
// are taken to pair with none too; a later piece in which one of them pairs refuses the line,
// which is then converted whole. The line holds no explicit embedding, override, isolate or
// paragraph separator (the caller's test), so it is one isolating run sequence at level 1. A piece
// then starts with a strong letter, so no rule of its own looks before it (W1, W2, W7, N0 and N1
// start from that letter), and the piece before ends with a strong letter or with blanks before a
// right-to-left one, where L1 and N1 agree.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/export/ShapedLine.h"
#include "engine/tables/EngineTables.h"

namespace KeyCodeSystemModule {

// The closing brackets of a line: where the last of each kind stands, found the first time it is
// asked for (a scan of the whole line, needed only where an opening bracket holds every cut).
class LineClosers {
 public:
  // text: from the line's start; the line ends at its first CR or LF, or with text.
  void reset(std::u16string_view text) {
    text_ = text;
    found_ = false;
  }
  // Whether no closing bracket with this key (UnicodeBidi::bracketKey) stands at or after unit
  // `from` of the line. A closing bracket in a token counts too: the answer errs on the side of
  // a pair.
  bool noneFrom(char32_t key, size_t from);

 private:
  std::u16string_view text_;
  bool found_ = false;
  std::vector<std::pair<char32_t, size_t>> last_;  // key, unit of the last closing bracket
};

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
  // held: the keys of BD16's openings on the stack as the piece starts, taken to pair with none;
  // on return, those as the next one starts. closers: the line's closing brackets, the piece
  // starting at unit pieceStart of the line. guess: the openings on the stack may be taken to
  // pair with none. heldPairs: one of the held openings pairs in the piece (the line cannot be
  // cut as it was).
  size_t lastOutsideBrackets(const ShapedLine& line, std::vector<char32_t>& held,
                             LineClosers& closers, size_t pieceStart, bool guess,
                             bool& heldPairs) const;
  // Whether one of the held openings pairs in the characters [0, n) of the last piece.
  static bool heldPairIn(const ShapedLine& line, size_t n, const std::vector<char32_t>& held);

 private:
  // The last candidate at which every opening on the stack above the held ones pairs with none
  // (without closers and guess: there is none), or 0; held and heldPairs as above.
  size_t lastCut(const ShapedLine& line, std::vector<char32_t>& held, LineClosers* closers,
                 size_t pieceStart, bool guess, bool& heldPairs) const;

  std::vector<uint32_t> candidates_;  // last first
};

}  // namespace KeyCodeSystemModule
