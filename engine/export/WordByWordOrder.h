#pragma once
// The word orders that place whole words: the exports that keep the line's own order, a
// reversed word order without keepRunOrder, and the font encoding (words in the line's order,
// the runs of non-Arabic characters built back to front, digits among them, for the encoding
// to turn the line around). The words stand in the line's order, or every word
// reversed; with keepRunOrder every run of two or more words without Arabic letters is turned
// around as a block of words; the letters of each word are reversed on request. A run of
// non-Arabic characters inside a word goes in front of the Arabic letters before it. Words that
// were glued in the line stay glued.
#include <string>
#include <vector>

#include "engine/export/ShapedLine.h"
#include "engine/export/Utf16LineWriter.h"
#include "engine/tables/EngineTables.h"

namespace KeyCodeSystemModule {

class WordByWordOrder {
 public:
  WordByWordOrder(const EngineTables& tables, ShaperSwitches switches)
      : t_(tables), switches_(switches) {}
  // Appends the line in this order to out.
  void write(const ShapedLine& line, std::u32string& out);
  // The same into a UTF-16 line writer (begun and ended by the caller).
  void write(const ShapedLine& line, Utf16LineWriter& writer);
  void setSwitches(ShaperSwitches switches) { switches_ = switches; }

 private:
  template <typename Out>
  void place(const ShapedLine& line, Out& out);
  // Which words count as Arabic for keepRunOrder's order: those with an Arabic letter, and
  // punctuation glued to one.
  void markArabicInOrder(const ShapedLine& line);
  void wordText(const ShapedLine& line, const ShapedLine::Word& word);
  void placeArabic(const ShapedLine& line, size_t i, size_t wordEnd);
  void flushGroup();
  void finishRun();
  void mirrorIfNeutral(std::u32string& run) const;

  const EngineTables& t_;
  ShaperSwitches switches_;
  std::u32string word_;                 // the text of the word being placed
  std::vector<uint8_t> hasArabic_;      // per word: holds an Arabic letter
  std::vector<uint8_t> neutralOnly_;    // per word: punctuation only
  std::vector<uint8_t> arabicInOrder_;  // per word: counts as Arabic for the order
  std::u32string run_;                  // non-Arabic characters waiting to be placed
  std::u32string front_;                // letters in order: runs placed in front, back to front
  std::u32string back_;                 // letters in order: the letters
  std::u32string reversed_;             // reversed letters, back to front
  std::u32string group_, groupRun_;     // reversed letters: the letter being placed with its marks
  bool groupOpen_ = false, groupIsNumber_ = false;
};

}  // namespace KeyCodeSystemModule
