#pragma once
// The user guide's text and pages: the export-format menu's rows named where the guide's HTML
// asks for them, and the pages laid out so that no heading stands at the foot of a page without
// its text.
#include <QString>
#include <vector>

class QPagedPaintDevice;
class QPdfWriter;
class QTextDocument;

namespace GuidePages {

// The guide's type and pages: its HTML (rows already named) in DejaVu Sans 11 pt, on A4 at
// 300 dpi with margins of 20 mm.
void setUp(QTextDocument& guide, const QString& html);
void setUp(QPdfWriter& pdf);

// Replaces each "<!--menu-rows FIRST LAST-->" by the names of the menu's rows whose export code
// lies from FIRST to LAST, as the menu shows them. Empty, with the reason in `error`, when a row
// of the menu is named nowhere or a mark names no row.
QString withMenuRows(const QString& html, QString* error);

// Lays the guide out on the device's pages as they come (fonts measured for the device).
void paginate(QTextDocument& guide, QPagedPaintDevice& device);
// Paginates the guide, a heading that would end a page moved to the next one with its text.
void layOut(QTextDocument& guide, QPagedPaintDevice& device);

// The page each block of the laid-out guide starts on, from 0, in the document's order.
std::vector<int> pageOfEachBlock(const QTextDocument& guide);

// Paints the laid-out guide on the device, one page after the other, each with its number.
void print(const QTextDocument& guide, QPagedPaintDevice& device);

}  // namespace GuidePages
