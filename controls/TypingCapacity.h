#pragma once
// How much text the typing area can take. Three bounds: the characters its layout gets through
// in about a second at the largest point size the Preferences allow, the longest stretch without
// a space or line end (the layout's time grows with its square), and the height of the laid-out
// text, whose coordinates Qt's layout keeps in fixed point.
#include <QString>

class QFont;

namespace TypingCapacity {

// Measured on the development machine at 100 pt, the largest size the Preferences allow, with
// lines of Arabic prose (a character is 2 bytes in UTF-8 and UTF-16 alike): 1 MB is laid out in
// about 0.3 s, 3 MB in about 0.85 s; 4 MB passes the height budget below.
inline constexpr qsizetype kCharacterLimit = 3 * 512 * 1024;
// Qt lays a stretch without a break out again for every line it makes of it: 1 MB of 1,024-letter
// words takes it about 1.5 s at 100 pt, of 4,096-letter words 2 s, of 64K-letter words 20 s, one
// word of 1 MB minutes.
inline constexpr qsizetype kLongestWord = 1024;
// The typing area's page height: its layout needs pages to go past 8,388,607 px (see
// ArabicTextClass). A line that would cross a page bottom starts the next page, a gap no one
// meets before some 20,000 lines.
inline constexpr double kPageHeight = 4000000.0;
// The layout's coordinates are 26.6 fixed point in 32 bits: past this height they wrap around.
inline constexpr double kLayoutCeiling = 33554431.0;
// What a text may take of that by the estimate below, which has come out at least 83% of the
// laid-out height for Arabic and Latin text, long words and marks alike.
inline constexpr double kHeightBudget = 0.75 * kLayoutCeiling;

// The height of one line of `font`, as the layout rounds it.
double lineHeight(const QFont& font);
// Whether this many characters fit at any width, even each on a line of its own: the cheap test
// before an estimate.
bool fitsAtAnyWidth(qsizetype characters, const QFont& font);

// The height of the text laid out `width` pixels wide in `font`: lines broken between words as
// the layout breaks them, Arabic letters as wide as their joined forms, every line one line
// height. Linear in the text; the font is asked about each character once.
double estimatedHeight(const QString& text, const QFont& font, double width);

// What the user is told when a text does not fit the typing area.
QString refusalHeadline();
// Empty when the text fits the typing area laid out `width` pixels wide in `font`; otherwise
// the explanation, naming the limit.
QString refusal(const QString& text, const QFont& font, double width);

}  // namespace TypingCapacity
