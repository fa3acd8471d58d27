#pragma once
// The export codes: for each code of the export-format menu (and every code the menu could carry)
// which engine steps run, with which switches, in which line order, and whether the conversion
// gives the target a text at all. One constant table, read in order: the first row whose range
// holds the code applies; a code no row holds gets the last row's steps.
#include <climits>
#include <cstdint>
#include <iterator>

namespace ExportModule {

struct ExportCodeRow {
  int32_t first, last;  // the codes the row covers
  bool skip;            // no engine step at all (the target shapes Arabic itself)
  int8_t reverseLetters, reverseWords, vavMode, keepRunOrder;
  int8_t ligatureReverse;
  bool reverseLines;  // lines converted and joined last to first
  bool convert;       // the font encoding runs, with the code as its mode
  bool served;        // false: the conversion has no text for this code (nothing is exported)
};

// clang-format off
inline constexpr ExportCodeRow ExportCodeRows[] = {
  //  first   last   skip   rL rW vav keep lig  revLines convert served
  {      0,     0, true,   0, 0, 0, 0,   0,   false,   false,  true },   // shapes itself
  {      1,     1, false,  0, 1, 0, 1,   0,   false,   false,  true },   // word processor
  {      2,     3, false,  0, 0, 0, 1,   0,   false,   false,  true },   // spreadsheet, slides
  {     11,    11, false,  1, 1, 0, 1,   1,   false,   false,  true },   // image and page layout
  {     21,    21, false,  1, 1, 0, 1,   1,   false,   false,  true },   // page layout
  {      4,    99, false,  0, 0, 0, 0,   0,   false,   false,  true },
  {    201,   201, false,  0, 1, 0, 0,   0,   false,   true,   false },  // encoding not built
  {    202,   299, false,  0, 0, 0, 0,   0,   false,   true,   false },
  {    301,   301, false,  0, 0, 1, 0,   0,   true,    true,   true },   // VAV fonts
  {    302,   399, false,  0, 0, 1, 0,   0,   true,    true,   false },
  {   -999,  -999, false,  0, 0, 0, 0,   0,   false,   false,  false },  // separator row
  {  -1000, -1000, false,  0, 0, 0, 0,   0,   false,   false,  false },  // no row selected
  { INT32_MIN,  -1, false, 0, 0, 0, 0,   0,   false,   false,  false },  // no target
  // Any other code (100 to 200, 300, 400 and above): every step, all switches off.
  { INT32_MIN, INT32_MAX, false, 0, 0, 0, 0, 0, false,  false,  true },
};
// clang-format on

constexpr const ExportCodeRow& exportCodeRow(int32_t code) {
  for (const ExportCodeRow& row : ExportCodeRows)
    if (code >= row.first && code <= row.last) return row;
  return ExportCodeRows[std::size(ExportCodeRows) - 1];
}

// Whether an export for the code puts the target's text on the clipboard: separators, no row,
// other negative codes and the font encodings the engine does not convert give none.
constexpr bool ExportCodeServed(int32_t code) { return exportCodeRow(code).served; }

}  // namespace ExportModule
