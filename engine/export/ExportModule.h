#pragma once
// ExportModule: the export's stages, each in a file named for it.
//  - normalise: line ends, invalid code points, the input filter, the boundary markers
//    (ExportNormalise.h);
//  - shape: presentation forms (LineShaper.h, JoiningForms.h);
//  - order: the visual order or whole words (VisualOrder.h, WordByWordOrder.h, ExportTokens.h,
//    BidiLevels.h);
//  - ligate: the ligature rows (ExportLigate.h);
//  - encode: the font encoding, the digits, the clean-up (ExportEncode.h), and the UTF-16 line
//    writer that applies ligatures and digits on its way out (Utf16LineWriter.h);
// and the whole conversion for an export code (ExportConversion.h, ExportCodeTable.h), the line
// loop every stage reads its lines with (LineLoop.h) and the set-up of the tables with what the
// stages derive from them (EngineSetup.h). Every stage reads the shared record of a line
// (ShapedLine.h) and the tables (engine/tables/).
#include "engine/export/ExportConversion.h"
#include "engine/export/ExportEncode.h"
#include "engine/export/ExportNormalise.h"
