#pragma once
// Where a line too long for the cache may be cut so that its pieces, each shaped, ordered and
// written on its own, give what the whole line gives. A piece ends:
//  - inside a word of left-to-right letters: the two characters on each side of the cut are
//    letters of class L and nothing else, and the token run the cut stands in has held only such
//    letters since it began (so every token is decided as in the whole line, and a piece that
//    follows starts after an L);
//  - or at the start of an Arabic word after a blank (the blank, as any neutral before a
//    right-to-left letter, and the letter both take the paragraph's right-to-left level);
// and inside a bracket pair of the bidirectional algorithm (BD16) only where the pair's direction
// is decided (N0): the pair encloses a right-to-left letter or an Arabic digit before the cut, or a
// left-to-right letter with right-to-left text before its opening bracket. Both its brackets
// then take the paragraph's direction, whatever else the pair holds, and the pieces are told so.
// Where the opening bracket would take that direction too if it paired with none (right-to-left
// text before or after it, N1), nothing depends on where or whether it closes; else the rest of
// the line must hold a closing bracket of its kind outside any token, and a later piece in which
// it pairs with none refuses the line, which is then converted whole. An opening bracket that no
// closing bracket of its kind follows in the line pairs with none: it holds no cut, and the pieces
// after it start with it on BD16's stack (as do those after the 64th opening, where BD16 stops
// looking for pairs). Once a piece has grown long without a cut, the openings on the stack whose
// pairs are undecided are taken to pair with none too; a later piece in which one of them pairs
// refuses the line. The line holds no explicit embedding, override, isolate or paragraph separator
// (the caller's test), so it is one isolating run sequence at level 1. A piece then starts with a
// strong letter, so no rule of its own looks before it (W1, W2, W7, N0 and N1 start from that
// letter), and the piece before ends with a strong letter or with blanks before a right-to-left
// one, where L1 and N1 agree.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/export/BidiLevels.h"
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
  bool noneFrom(char32_t key, size_t from) { return noneIn(last_, key, from); }
  // Whether none stands there that is surely no part of a token (no left-to-right letter shares
  // its run): the answer errs on the side of no pair.
  bool noSureOneFrom(char32_t key, size_t from) { return noneIn(lastSure_, key, from); }

 private:
  using Lasts = std::vector<std::pair<char32_t, size_t>>;  // key, unit of the last closing bracket
  void find();
  bool noneIn(const Lasts& lasts, char32_t key, size_t from);
  // Where the key's entry stands in lasts, or lasts.size().
  static size_t entryOf(const Lasts& lasts, char32_t key);
  static void note(Lasts& lasts, char32_t key, size_t unit);

  std::u16string_view text_;
  bool found_ = false;
  Lasts last_, lastSure_;
};

// BD16's openings on its stack as a piece of a line starts, from the bottom, kept from piece to
// piece.
struct HeldOpenings {
  std::vector<char32_t> keys;  // UnicodeBidi::bracketKey, or 0 once BD16 has stopped
  // How each stands: pairs with none, or takes the paragraph's direction whether or not it pairs
  // (N0 and N1 agree), or takes it and must pair.
  static constexpr uint8_t kNone = 0, kEither = 1, kIfItPairs = 2;
  std::vector<uint8_t> paired;
  void clear() {
    keys.clear();
    paired.clear();
  }
  size_t size() const { return keys.size(); }
  // As the resolver of a piece takes them, with the piece's own openings paired after it.
  UnicodeBidi::SharedOpenings shared(const std::vector<uint32_t>& pairedAfter) const {
    return {keys.data(), paired.data(), keys.size(), pairedAfter.data(), pairedAfter.size()};
  }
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
  // Of those, the last that lies outside every bracket pair whose direction is undecided, by the
  // classes once the tokens are applied (a bracket in a token is no bracket): the first character
  // of the next piece, or 0. held: BD16's openings on the stack as the piece starts; on return,
  // those as the next one starts. pairedAfter: on return, the piece's own openings that pair after
  // it. closers: the line's closing brackets, the piece starting at unit pieceStart of the line.
  // guess: the openings on the stack whose pairs are undecided may be taken to pair with none.
  // wrong: one of the held openings pairs otherwise than it was taken to (the line cannot be cut
  // as it was).
  size_t lastOutsideBrackets(const ShapedLine& line, HeldOpenings& held,
                             std::vector<uint32_t>& pairedAfter, LineClosers& closers,
                             size_t pieceStart, bool guess, bool& wrong) const;
  // Whether the held openings pair in the characters [0, n) of the last piece as they were taken
  // to: those taken to pair do, and the others do not.
  static bool lastPieceAgrees(const ShapedLine& line, size_t n, const HeldOpenings& held);

 private:
  // The last candidate at which every opening on the stack above the held ones pairs with none
  // or has its pair decided (without closers: at which there is no such opening), or 0; held,
  // pairedAfter and wrong as above.
  size_t lastCut(const ShapedLine& line, HeldOpenings& held, std::vector<uint32_t>& pairedAfter,
                 LineClosers* closers, size_t pieceStart, bool guess, bool& wrong) const;

  std::vector<uint32_t> candidates_;  // last first
};

}  // namespace KeyCodeSystemModule
