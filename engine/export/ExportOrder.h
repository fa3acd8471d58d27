#pragma once
// The ordering stage of the export: a shaped line in the order its export asks for, the visual
// order of the bidirectional algorithm (VisualOrder.h) for a reversed word order that keeps the
// run order, else whole words (WordByWordOrder.h). NUL is dropped and the trailing blanks are
// trimmed here for a UTF-32 line, by the line writer for a UTF-16 one (Utf16LineWriter.h).
#include <string>

#include "engine/export/ShapedLine.h"
#include "engine/export/Utf16LineWriter.h"
#include "engine/export/VisualOrder.h"
#include "engine/export/WordByWordOrder.h"
#include "engine/tables/EngineTables.h"

namespace KeyCodeSystemModule {

class LineOrder {
 public:
  LineOrder(const EngineTables& tables, ShaperSwitches switches);
  void setSwitches(ShaperSwitches switches);
  // Whether the line is put in the visual order (which wants tokens and no word list).
  bool visual() const { return visual_; }

  // Appends the line in its order to out.
  void write(const ShapedLine& line, std::u32string& out);
  // The same into a UTF-16 line writer (begun and ended by the caller).
  void write(const ShapedLine& line, Utf16LineWriter& writer);
  // One piece of a long line, in the visual order (LineShaper::readFirstLineInPieces).
  bool writePiece(const ShapedLine& line, size_t n, const UnicodeBidi::SharedOpenings& shared,
                  Utf16LineWriter& writer, char16_t* to, LinePieces& pieces) {
    return visualOrder_.writePiece(line, n, shared, writer, to, pieces);
  }

 private:
  bool visual_;
  VisualOrder visualOrder_;
  WordByWordOrder wordOrder_;
};

}  // namespace KeyCodeSystemModule
