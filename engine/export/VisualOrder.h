#pragma once
// The visual order of a line for the exports that reverse the word order and keep the run order:
// the Unicode Bidirectional Algorithm with a
// right-to-left paragraph level on each paragraph of the line, tokens kept whole left to right,
// brackets mirrored where they read right to left, marks kept after their letter, a letter pair
// that a ligature row joins kept side by side with its marks after it. With letters in logical
// order (reverseLetters 0) each Arabic word keeps its letters in reading order where it stands.
#include <string>
#include <vector>

#include "engine/export/BidiLevels.h"
#include "engine/export/LinePieces.h"
#include "engine/export/ShapedLine.h"
#include "engine/export/Utf16LineWriter.h"
#include "engine/tables/EngineTables.h"

namespace KeyCodeSystemModule {

class VisualOrder {
 public:
  VisualOrder(const EngineTables& tables, ShaperSwitches switches)
      : t_(tables), switches_(switches) {}
  // Appends the (shaped) line in visual order to out.
  void write(const ShapedLine& line, std::u32string& out);
  // The same into a UTF-16 line writer (begun and ended by the caller).
  void write(const ShapedLine& line, Utf16LineWriter& writer);
  // The characters [0, n) of line as one piece of a longer line cut where LineCuts.h says: their
  // levels, then each level run in logical order, in its own direction, written to `to` by a
  // writer begun afresh, and added to pieces. False when pieces refuses a run, or when an Arabic
  // word stands at two levels while its letters are kept in reading order. shared: BD16's
  // openings that the piece shares with the rest of the line (LineCuts::lastOutsideBrackets).
  bool writePiece(const ShapedLine& line, size_t n, const UnicodeBidi::SharedOpenings& shared,
                  Utf16LineWriter& writer, char16_t* to, LinePieces& pieces);
  void setSwitches(ShaperSwitches switches) { switches_ = switches; }

 private:
  template <typename Sink>
  void paragraph(const ShapedLine& line, size_t start, size_t end, bool allRightToLeft, Sink& sink);
  template <typename Sink>
  void rightToLeftRun(const ShapedLine& line, size_t start, size_t end, Sink& sink);
  template <typename Sink>
  void leftToRightRun(const ShapedLine& line, size_t start, size_t end, Sink& sink);
  template <typename Sink>
  void paragraphs(const ShapedLine& line, Sink& sink);
  bool joinsAsLigature(const ShapedLine& line, size_t first, size_t second) const;
  template <typename Sink>
  void inOrder(const ShapedLine& line, Sink& sink);

  const EngineTables& t_;
  ShaperSwitches switches_;
  UnicodeBidi::LevelResolver resolver_;
  std::vector<uint8_t> levels_;
  struct Run {
    size_t start, end;
    uint8_t level;
  };
  std::vector<Run> runs_;
  std::vector<uint8_t> runLevels_;  // the level of each run, for the reordering
  std::vector<int32_t> runOrder_;
  std::vector<uint32_t> stretch_;  // letters in reading order: the stretch of one word
  std::vector<uint8_t> picked_;
};

}  // namespace KeyCodeSystemModule
