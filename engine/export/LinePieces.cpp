/*
 * Keeps each piece's output in a chunk reused from line to line and records the level runs in
 * logical order, then writes the line in visual order. A run that starts a later piece is marked
 * as continuing the run before it, so addRun refuses a level change there and assemble treats both
 * parts as one run.
 */
#include "engine/export/LinePieces.h"

#include <algorithm>
#include <atomic>

namespace KeyCodeSystemModule {

namespace {

// 64 Ki characters take about 0.6 MiB with their classes, flags, levels and output.
std::atomic<size_t> pieceLength{size_t{1} << 16};

}  // namespace

size_t linePieceLength() { return pieceLength.load(std::memory_order_relaxed); }

void setLinePieceLength(size_t length) {
  // Lengths below 8 are raised to 8: setLinePieceLength(3) stores 8.
  pieceLength.store(std::max<size_t>(length, 8), std::memory_order_relaxed);
}

void LinePieces::clear() {
  pieces_ = 0;
  pieceStarts_ = false;
  runs_.clear();
  units_ = 0;
}

char16_t* LinePieces::startPiece(size_t n) {
  if (pieces_ == chunks_.size()) chunks_.emplace_back();
  Chunk& chunk = chunks_[pieces_++];
  // Chunks only grow: a chunk of 200 units serves a later piece of 100 characters unchanged.
  if (chunk.size < 2 * n) {
    chunk.size = 2 * n;
    chunk.units = std::make_unique_for_overwrite<char16_t[]>(chunk.size);
  }
  pieceStarts_ = pieces_ > 1;
  return chunk.units.get();
}

bool LinePieces::addRun(const char16_t* begin, const char16_t* end, uint8_t level) {
  const bool continues = pieceStarts_;
  pieceStarts_ = false;
  // The first run of a later piece continues the last run stored, so their levels must match.
  if (continues && runs_.back().level != level) return false;
  runs_.push_back({begin, end, level, continues});
  units_ += static_cast<size_t>(end - begin);
  return true;
}

char16_t* LinePieces::assemble(char16_t* out) const {
  char16_t* const start = out;
  const auto copy = [&](const Run& run) { out = std::copy(run.begin, run.end, out); };
  // L2: the runs of the line last to first, each run's parts in its own direction.
  for (size_t end = runs_.size(); end > 0;) {
    size_t first = end - 1;
    while (first > 0 && runs_[first].continues) --first;
    if (runs_[first].level & 1) {
      for (size_t r = end; r-- > first;) copy(runs_[r]);
    } else {
      for (size_t r = first; r < end; ++r) copy(runs_[r]);
    }
    end = first;
  }
  while (out > start && out[-1] == u' ') --out;
  return out;
}

}  // namespace KeyCodeSystemModule
