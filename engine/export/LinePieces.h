#pragma once
// A line too long for the processor's cache, converted piece by piece (LineShaper's pieces): the
// level runs of each piece are written where the pieces' outputs are kept, then put together in
// the line's visual order. Where two pieces meet, the run that ends the first and the run that
// starts the second are one run of the line (the cuts lie inside runs): a right-to-left run's
// parts are taken last to first, a left-to-right run's first to last.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace KeyCodeSystemModule {

// How long a piece is, about: the UTF-16 units a long line is read in, and the characters of a
// shaped line that go through the steps after the shaper at a time. A piece and what is worked
// out for it stay in the cache. Settable for tests, which cut short lines into many pieces.
size_t linePieceLength();
void setLinePieceLength(size_t length);

class LinePieces {
 public:
  // Starts a line.
  void clear();
  // Room for the output of a piece of n characters (two units each at most): the start of it.
  char16_t* startPiece(size_t n);
  // The next run of the current piece, in logical order: its output and its level. False when it
  // starts a piece at another level than the run it continues (the line is then not cut there).
  bool addRun(const char16_t* begin, const char16_t* end, uint8_t level);
  // The units the runs hold.
  size_t units() const { return units_; }
  // The pieces the line was cut into.
  size_t pieces() const { return pieces_; }
  // Writes the line in visual order to out (room for units()), its trailing blanks trimmed.
  // Returns the end of what it wrote.
  char16_t* assemble(char16_t* out) const;

 private:
  struct Run {
    const char16_t* begin;
    const char16_t* end;
    uint8_t level;
    bool continues;  // the first run of a piece after the first: part of the run before it
  };
  struct Chunk {
    std::unique_ptr<char16_t[]> units;
    size_t size = 0;
  };
  std::vector<Chunk> chunks_;  // one for each piece, kept from line to line
  size_t pieces_ = 0;
  bool pieceStarts_ = false;
  std::vector<Run> runs_;
  size_t units_ = 0;
};

}  // namespace KeyCodeSystemModule
