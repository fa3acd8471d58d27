#pragma once
// The visual order of a line for the exports that reverse the word order (and the font
// encoding, which turns the result around): the Unicode Bidirectional Algorithm with a
// right-to-left paragraph level on each paragraph of the line, tokens kept whole left to right,
// brackets mirrored where they read right to left, marks kept after their letter, a letter pair
// that a ligature row joins kept side by side with its marks after it. With letters in logical
// order (reverseLetters 0) each Arabic word keeps its letters in reading order where it stands.
#include <string>
#include <vector>

#include "engine/BidiLevels.h"
#include "engine/EngineTables.h"
#include "engine/ExportTokens.h"
#include "engine/ShapedLine.h"

namespace KeyCodeSystemModule {

class VisualOrder {
 public:
  VisualOrder(const EngineTables& tables, ShaperSwitches switches)
      : t_(tables), switches_(switches) {}
  // Appends the (shaped) line in visual order to out; for the font encoding, back to front. NUL
  // is dropped and trailing blanks of the visual order are trimmed.
  void write(const ShapedLine& line, std::u32string& out);

  struct Entry {
    int32_t position;
    bool mirror;
  };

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
  void lettersInReadingOrder(const ShapedLine& line);

  const EngineTables& t_;
  const ShaperSwitches switches_;
  UnicodeBidi::LevelResolver resolver_;
  TokenFinder tokenFinder_;
  std::vector<Token> tokens_;
  std::vector<UnicodeBidi::BidiClass> classes_;
  std::vector<uint8_t> levels_;
  std::vector<Entry> entries_;  // the characters in visual order (letters in reading order)
  struct Run {
    size_t start, end;
    uint8_t level;
  };
  std::vector<Run> runs_;
  std::vector<int32_t> runOrder_;
  std::vector<int32_t> wordOf_;  // per character: its Arabic word, or -1
  std::vector<uint8_t> picked_;
};

}  // namespace KeyCodeSystemModule
