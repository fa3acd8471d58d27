#pragma once
// The rows of the export-format menu in their order: the text the user sees and the export code
// the row carries. The menu builds itself from this table, and the user guide names the rows from
// it. Plain data, so that the guide's generator reads it without the widgets.
#include <cstdint>

struct ExportMenuRow {
  const char* text;
  int32_t code;
  bool macOnly;    // offered in Mac mode only
  bool endsGroup;  // a separator follows
};

inline constexpr ExportMenuRow ExportMenuRows[] = {
    {"Microsoft Word - Unicode Fonts", 1, true, false},
    {"Microsoft Excel - Unicode Fonts", 2, true, false},
    {"Microsoft PowerPoint - Unicode Fonts", 3, true, true},
    {"Adobe Photoshop CS - Unicode Fonts", 11, false, false},
    {"Adobe Illustrator CS - Unicode Fonts", 11, false, false},
    {"Adobe InDesign CS - Unicode Fonts", 11, false, true},
    {"QuarkXpress - Unicode Fonts", 21, false, true},
    {"Any Applications - VAV Fonts", 301, false, true},
    {"Unicode Applications - Unicode Fonts", 0, false, false},
};
