// A line too long for the cache, read, shaped, ordered and written piece by piece: each piece
// and what is worked out for it stay in the cache, and only the text and the result stream from
// memory. The pieces are cut where nothing reaches across (LineCuts.h); the joining state carries
// from piece to piece, and the pieces' runs are put in the line's order at the end (LinePieces).
#include <algorithm>

#include "engine/export/LineShaper.h"

namespace KeyCodeSystemModule {

namespace {

using namespace UnicodeBidi;

// What reaches across any cut: explicit embeddings, overrides and isolates, which make more than
// one isolating run sequence, and paragraph separators, which end the bidi paragraph.
constexpr uint32_t kReachesAcrossCuts = 1u << LRE | 1u << LRO | 1u << RLE | 1u << RLO | 1u << PDF |
                                        1u << LRI | 1u << RLI | 1u << FSI | 1u << PDI | 1u << B;
// The places to cut at looked at, last first, before the brackets are.
constexpr size_t kCandidates = 64;
// After how many pieces' length without a cut the openings on BD16's stack are taken to pair with
// none (LineCuts::lastOutsideBrackets).
constexpr size_t kGuessAfter = 16;

// The units that the last `characters` characters loaded from text[start, end) took: a
// surrogate pair is one character, as the load reads it.
size_t unitsOfLast(const char16_t* text, size_t start, size_t end, size_t characters) {
  size_t u = end;
  for (size_t k = 0; k < characters; ++k) {
    const bool pair =
        u >= start + 2 && (text[u - 1] & 0xFC00) == 0xDC00 && (text[u - 2] & 0xFC00) == 0xD800;
    u -= pair ? 2 : 1;
  }
  return end - u;
}

}  // namespace

bool LineShaper::cutsLongLines() const { return order_.visual() && filter_ && !markers_; }

// Words none of which shapes leave the joining state as passOver does once any of them has two
// characters or more, else as it was.
void LineShaper::passOverPiece(size_t n) {
  const uint8_t* flags = line_.flags.data();
  for (size_t i = 0; i + 1 < n; ++i) {
    const uint8_t a = flags[i], b = flags[i + 1];
    if (!((a | b) & ShapedLine::Blank) && !((a ^ b) & ShapedLine::Arabic)) {
      forms_.passOver(2);
      return;
    }
  }
}

LineShaper::Pieces LineShaper::writeInPieces(std::u16string_view text, size_t units,
                                             size_t pieceLength, LinePieces& pieces,
                                             Utf16LineWriter& writer, size_t& length) {
  pieces.clear();
  forms_.reset();
  closers_.reset(text);
  // BD16's openings on its stack as the piece starts, and those the piece ends with.
  HeldOpenings& held = heldOpenings_;
  HeldOpenings& pieceHeld = pieceOpenings_;
  held.clear();
  size_t at = 0;  // where the piece starts in text
  size_t window = pieceLength;
  bool lineEnds = false, loaded = true;
  while (true) {
    if (!loaded) units = loadWindow(text.substr(at), window, lineEnds);
    loaded = false;
    const size_t n = line_.size();
    if (line_.held & kReachesAcrossCuts) return Pieces::Refused;
    size_t cut = n;
    pieceHeld = held;
    pairedAfter_.clear();
    if (lineEnds) {
      applyTokens(n);
      if (!LineCuts::lastPieceAgrees(line_, n, held)) return Pieces::Refused;
    } else {
      cuts_.find(line_, n, kCandidates);
      applyTokens(n);
      bool wrong;
      cut = cuts_.lastOutsideBrackets(line_, held, pairedAfter_, closers_, at,
                                      window >= kGuessAfter * pieceLength, wrong);
      if (wrong) return Pieces::Refused;  // a pair was taken wrongly
      if (cut == 0) {
        window *= 2;  // nowhere to cut: a longer piece, read again
        continue;
      }
    }
    if (line_.flagsHeld & ShapedLine::Shapes)
      shapeForms(cut);
    else
      passOverPiece(cut);
    if (!order_.writePiece(line_, cut, pieceHeld.shared(pairedAfter_), writer,
                           pieces.startPiece(cut), pieces))
      return Pieces::Refused;
    if (lineEnds) {
      length = at + units;
      return Pieces::Written;
    }
    // What follows the cut is read again as the next piece.
    at += units - unitsOfLast(text.data(), at, at + units, n - cut);
    window = pieceLength;
  }
}

}  // namespace KeyCodeSystemModule
