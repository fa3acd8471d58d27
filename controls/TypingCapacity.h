#pragma once
// How much text the typing area can take. Three bounds: the characters its layout gets through
// in about a second at the largest point size the Preferences allow, the longest stretch without
// a space or line end (the layout's time grows with its square), and the height of the laid-out
// text, which Qt's document layout cannot pass: once a text reaches its largest coordinate, the
// layout of the next line never ends and the window freezes for good.
#include <QString>

class QFont;

namespace TypingCapacity {

// Measured on the development machine at 100 pt, the largest size the Preferences allow: 1 MB
// of Arabic (a character is 2 bytes in UTF-8 and UTF-16 alike) is laid out in about half a
// second, and lines of prose reach the height below at about 1.4 MB, in about 0.9 s.
inline constexpr qsizetype kCharacterLimit = 512 * 1024;
// Qt lays a stretch without a break out again for every line it makes of it: 1 MB of 4,096-letter
// words takes it about 2 s at 100 pt, of 64K-letter words 20 s, one word of 1 MB minutes.
inline constexpr qsizetype kLongestWord = 2048;
// Qt's largest fixed-point coordinate, in pixels: a document without pages puts its page bottom
// there, and a line that would reach below it is moved on to the next page for ever.
inline constexpr double kLayoutCeiling = 8388607.0;
// What a text may take of that by the estimate below, which has come out at least 80% of the
// laid-out height for Arabic and Latin text, long words and marks alike.
inline constexpr double kHeightBudget = 0.75 * kLayoutCeiling;

// The height of one line of `font`, as the layout rounds it.
double lineHeight(const QFont& font);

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
