#pragma once
// How much text the typing area can take. Three bounds: the characters its layout gets through
// in about a second at the largest point size the Preferences allow, the time the layout takes
// (over its characters, over its paragraphs, each of which costs something of its own, and over
// stretches in which it finds no place to wrap a line, which grows with their square), and the
// height of the laid-out text, whose coordinates Qt's layout keeps in fixed point. The first two
// hold at every size the Preferences allow, so that no point size refuses a text for them.
#include <QString>
#include <vector>

class QFont;

namespace TypingCapacity {

// Measured with lines of Arabic prose (a character is 2 bytes in UTF-8 and UTF-16 alike), laid out
// whole: 1 MB in about 0.2 s at 32 and at 100 pt, 3 MB in 0.6 s at 32 pt and 1.3 s at 100 pt,
// where the text grows past kQuickLayoutHeight; a paste of 3 MB at 100 pt is on screen in 0.8 s
// and laid out on from there a screen at a time. 4 MB passes the height budget below.
inline constexpr qsizetype kCharacterLimit = 3 * 512 * 1024;
// What the layout takes, measured on the development machine at 100 pt in a view of 902 px (the
// layout rows of bench/TypingBench.cpp): a paragraph of prose some 340 ns a character whatever
// its line end (LF, CR and U+2029 alike end a paragraph). A stretch without a place to wrap is
// laid out again for every line made of it, so its time grows with its square: the first such
// stretch on screen about 1.0 ns per character squared (40,000 Arabic letters 1.5 s, 30,000
// 0.6 to 0.8 s, 40,000 tatweels 0.8 s), each further one about 0.25 ns (32 paragraphs of 16,000
// characters joined by no-break spaces 2.1 to 2.2 s in all). Stretches that fit on a line cost no
// more than prose. A view narrower than the measured one makes more lines of a stretch.
// Each paragraph costs the layout something of its own besides its characters (a block of the
// document, laid out and shaped by itself), which many short lines make the larger part (the
// rows of many lines, 12 to 100 pt): 290,000 lines of one word 3.2 to 3.6 s, 100,000 of them 0.6
// to 1.2 s, 25,000 lines of prose (55 characters) 0.5 to 0.6 s, empty lines some 3 to 4 us
// each. A paragraph with text about 8 us and some 215 ns a character; the figure a character
// above, measured on lines of some sixty characters, holds their paragraphs' share already, so a
// paragraph adds what that share of its characters leaves of the 8 us.
inline constexpr double kLayoutSecondsBudget = 1.0;
inline constexpr double kNanosPerCharacter = 340;
inline constexpr double kNanosPerParagraph = 8000;
inline constexpr double kParagraphNanosPerCharacter = kNanosPerCharacter - 215;
inline constexpr double kNanosPerEmptyParagraph = 3000;
inline constexpr double kNanosPerSquareFirst = 1.0;
inline constexpr double kNanosPerSquareFurther = 0.25;
inline constexpr double kMeasuredWidth = 902;
// The typing area's page height: its layout needs pages to go past 8,388,607 px (see
// ArabicTextClass). A line that would cross a page bottom starts the next page, a gap no one
// meets before some 20,000 lines.
inline constexpr double kPageHeight = 4000000.0;
// The layout's coordinates are 26.6 fixed point in 32 bits: past this height they wrap around.
inline constexpr double kLayoutCeiling = 33554431.0;
// Past this height the layout slows down some threefold (measured: a paste of 2 MB at 100 pt laid
// out in 0.5 s, 8 million pixels tall; 3 MB, 12 million pixels, in 1.7 s).
inline constexpr double kQuickLayoutHeight = 8388607.0;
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

// A stretch of text in which the layout finds no place to wrap a line: between two places where
// it may (after a space, a hyphen, a paragraph end, between ideographs...), without the spaces
// and the paragraph end that close it.
struct Unbroken {
  qsizetype start = 0;
  qsizetype length = 0;
  bool joinedByNoBreakSpaces = false;
};
// The stretches of the text longer than `shortest` characters, as the typing area's own layout
// (QTextLayout, QTextDocument) breaks it.
std::vector<Unbroken> unbrokenStretches(const QString& text, qsizetype shortest);

// The paragraphs of the text as the typing area makes them (LF, CR, CR LF and U+2029 end one;
// a text has one more than it has paragraph ends), and what they cost the layout beyond their
// characters' figure.
struct Paragraphs {
  qsizetype count = 0;
  double nanos = 0;
};
Paragraphs paragraphsOf(const QString& text);

// What the user is told when a text does not fit the typing area.
QString refusalHeadline();
// Empty when the text fits the typing area laid out `width` pixels wide in `font`; otherwise
// the explanation, naming the limit.
QString refusal(const QString& text, const QFont& font, double width);

}  // namespace TypingCapacity
