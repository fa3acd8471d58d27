#include "engine/export/ExportOrder.h"

#include "engine/export/ExportEncode.h"

namespace KeyCodeSystemModule {

namespace {

// Without keepRunOrder a reversed word order reverses every word, as it always did; the font
// encoding has its own word order.
bool visualFor(ShaperSwitches switches) {
  return !switches.vavMode && switches.reverseWords && switches.keepRunOrder;
}

}  // namespace

LineOrder::LineOrder(const EngineTables& tables, ShaperSwitches switches)
    : visual_(visualFor(switches)), visualOrder_(tables, switches), wordOrder_(tables, switches) {}

void LineOrder::setSwitches(ShaperSwitches switches) {
  visual_ = visualFor(switches);
  visualOrder_.setSwitches(switches);
  wordOrder_.setSwitches(switches);
}

void LineOrder::write(const ShapedLine& line, std::u32string& out) {
  const size_t begin = out.size();
  if (visual_)
    visualOrder_.write(line, out);
  else
    wordOrder_.write(line, out);
  if (line.holds(UnicodeBidi::BN)) ExportModule::dropNul(out, begin);  // NUL is of class BN
  while (out.size() > begin && out.back() == U' ') out.pop_back();
}

void LineOrder::write(const ShapedLine& line, Utf16LineWriter& writer) {
  if (visual_)
    visualOrder_.write(line, writer);
  else
    wordOrder_.write(line, writer);
}

}  // namespace KeyCodeSystemModule
