#pragma once
// The line shaper: the characters of a line classified in one pass, their presentation forms,
// then the order the switches ask for (the bidirectional visual order, or whole words).
#include <string>
#include <string_view>
#include <vector>

#include "engine/export/ExportOrder.h"
#include "engine/export/ExportTokens.h"
#include "engine/export/JoiningForms.h"
#include "engine/export/LineCuts.h"
#include "engine/export/LinePieces.h"
#include "engine/export/ShapedLine.h"
#include "engine/tables/EngineTables.h"

namespace KeyCodeSystemModule {

// What the shaper is given.
enum class LineInput {
  // A line as typed: the shaper filters it (CR becomes a blank, the filter list's characters
  // CR) and finds where Arabic meets non-Arabic itself.
  AsTyped,
  // A line already filtered, which may hold the boundary markers of NormalizeTextForExport (a
  // blank and U+EFFFD where Arabic meets non-Arabic): only those places end a word there.
  Marked,
};

class LineShaper {
 public:
  LineShaper(const EngineTables& tables, ShaperSwitches switches, LineInput input);

  // What the shaper first looks up for a character: its bidi class, its ShapedLine flags (with
  // digits shaped as Arabic, and for the font encoding without), and what the input filter does
  // to it. Built into the tables for the BMP by describeCharacters.
  static uint32_t describe(const EngineTables& tables, char32_t c);
  // For each character of a text, whether it counts as Arabic where the shaper cuts words (as
  // the Arabic ranges, and a ZWJ or ZWNJ beside an Arabic character).
  static std::vector<uint8_t> arabicForWords(const EngineTables& tables, std::u32string_view text);
  static void describeCharacters(EngineTables& tables);

  // Other switches for the lines to come; the buffers stay.
  void setSwitches(ShaperSwitches switches);

  // Shapes one line and appends the result to out. The shaper can be used again.
  void shape(std::u32string_view line, std::u32string& out);
  // The same for a line in UTF-16 (surrogate pairs read as one character); without markers.
  void shape(std::u16string_view line, std::u32string& out);
  // The same in two steps, into a UTF-16 writer (begun and ended by the caller): the line read
  // and shaped, then written in its order.
  const ShapedLine& read(std::u16string_view line);
  // The same for the first line of text, which ends at its first CR or LF (or with text), read
  // as its end is looked for: length is the line's.
  const ShapedLine& readFirstLine(std::u16string_view text, size_t& length);
  void write(Utf16LineWriter& writer);

  // What readFirstLineInPieces did.
  enum class Pieces {
    Whole,    // the line is short: read and shaped as by readFirstLine, for write
    Written,  // the line is long: written piece by piece into pieces, for their assembly
    Refused,  // the line cannot be cut (it holds explicit embeddings, isolates or paragraph
              // separators, or, with letters in reading order, an Arabic word at two levels):
              // nothing written, for readFirstLine
  };
  // Whether this shaper's lines may be cut into pieces: the visual order, lines as typed.
  bool cutsLongLines() const;
  // The first line of text (as readFirstLine), read in pieces of about pieceLength characters
  // each of which is shaped, ordered and written before the next is read, when it is longer
  // than one. length is the line's.
  Pieces readFirstLineInPieces(std::u16string_view text, size_t pieceLength, LinePieces& pieces,
                               Utf16LineWriter& writer, size_t& length);
  // The line last read.
  const ShapedLine& line() const { return line_; }
  // The tokens of the last line shaped for the visual order.
  const std::vector<Token>& tokens() const { return tokens_; }

 private:
  // What the load has found so far.
  struct Loading {
    size_t w = 0;  // the characters loaded
    uint32_t held = 0;
    uint32_t described = 0;  // every bit of any character's description
    size_t wide = 0;
  };
  template <typename Unit>
  void load(const Unit* in, size_t n);
  void reserveLoad(size_t n);
  template <typename Unit>
  size_t loadPiece(const Unit* in, size_t n, size_t w, Loading& loading);
  template <typename Unit, int FlagsShift>
  size_t loadPieceWith(const Unit* in, size_t n, size_t w, Loading& loading);
  void endLoad(const Loading& loading);

  static void joinersInWords(uint8_t* flags, size_t n);
  void shapeWords();
  void shapeForms(size_t n);
  void applyTokens(size_t n);

  size_t loadWindow(std::u16string_view text, size_t limit, bool& lineEnds);
  // Long lines (LineShaperPieces.cpp): the first line of text, whose first `units` are loaded.
  Pieces writeInPieces(std::u16string_view text, size_t units, size_t pieceLength,
                       LinePieces& pieces, Utf16LineWriter& writer, size_t& length);
  void passOverPiece(size_t n);

  const EngineTables& t_;
  ShaperSwitches switches_;
  const bool markers_, filter_;  // from the LineInput
  JoiningForms forms_;
  LineOrder order_;
  TokenFinder tokenFinder_;
  LineCuts cuts_;
  LineClosers closers_;
  HeldOpenings heldOpenings_, pieceOpenings_;
  std::vector<uint32_t> pairedAfter_;
  ShapedLine line_;
  std::vector<uint32_t> glueAt_;
  std::vector<Token> tokens_;
};

// The tokens of a line as the visual order keeps them, by these tables.
std::vector<Token> tokensOf(const EngineTables& tables, std::u32string_view line);

}  // namespace KeyCodeSystemModule
