#pragma once
// The line shaper: the characters of a line classified in one pass, their presentation forms,
// then the order the switches ask for (the bidirectional visual order, or whole words).
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineTables.h"
#include "engine/JoiningForms.h"
#include "engine/ShapedLine.h"
#include "engine/VisualOrder.h"
#include "engine/WordByWordOrder.h"

namespace KeyCodeSystemModule {

class LineShaper {
 public:
  // markers: the line may hold the boundary markers of NormalizeTextForExport (a blank and
  // U+EFFFD where Arabic meets non-Arabic); without, those places are found in the line itself.
  // filter: the line is not filtered yet (CR becomes a blank, the filter list's characters CR).
  LineShaper(const EngineTables& tables, ShaperSwitches switches, bool markers, bool filter);

  // Shapes one line and appends the result to out. The shaper can be used again.
  void shape(std::u32string_view line, std::u32string& out);

 private:
  void load(std::u32string_view line);
  void splitWords();

  const EngineTables& t_;
  const ShaperSwitches switches_;
  const bool markers_, filter_, visual_;
  bool wordsSplit_ = false;  // load() found the words itself
  JoiningForms forms_;
  VisualOrder visualOrder_;
  WordByWordOrder wordOrder_;
  ShapedLine line_;
  std::vector<uint32_t> glueAt_;
};

}  // namespace KeyCodeSystemModule
