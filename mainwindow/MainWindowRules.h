#pragma once
// The main window's arithmetic and decisions, apart from its widgets.
#include <QString>
#include <cstdint>

namespace MainWindowRules {

// The window's size at creation and its smallest size (its content area).
inline constexpr int CreationWidth = 961;
inline constexpr int CreationHeight = 554;
inline constexpr int MinimumWidth = 800;
inline constexpr int MinimumHeight = 500;
// The typing area's point size when the stored size is not a usable one.
inline constexpr int TypingAreaDefaultSize = 30;

// "AlignmentPopupMenu" (0 Default, 1 Left, 2 Center, 3 Right) as the text view's alignment code
// (0 left, 1 right, 2 centred). Other values read as the default.
int32_t alignmentCode(int32_t alignmentRow);
// "NumberPopupMenu" as the digit form: 1 gives 2 (European digits), anything else 1.
int32_t numberFormat(int32_t numberRow);

// Where the typing area and the guide line go for a wrap position in a window of the given width.
struct WrapLayout {
  int areaLeft;
  int areaWidth;
  int guideLeft;
};
WrapLayout wrapLayout(int32_t position, int windowWidth);
// How far the wrap mark keeps from the ruler's right end so that the typing area stays at least
// areaWidth wide (the ruler is rulerWidth wide in a window windowWidth wide).
int wrapRightReserve(int areaWidth, int rulerWidth, int windowWidth);

// The input toggle pair after the display is brought in line with an input method: the system
// keyboard (2) disables and releases both; the built-in layouts enable both, and the pressed one
// is the input in force, so the pair never shows Arabic while Arabic input is off.
struct InputButtons {
  bool enabled;
  bool arabicPressed;
  bool latinPressed;
};
InputButtons inputButtonsFor(int32_t inputMethod, bool arabicInputEnabled);

// Whether the export-format menu offers something to export: a row that shows more than one
// blank and carries an export code (separators and "no row" carry negative codes).
bool isValidExportChoice(const QString& shownText, int32_t rowTag);

// The local-settings key of a window position, made of the window title and "Left" or "Top".
// The title is the user's file name: line ends and the dictionary text's field separator would
// break the stored settings text, so they become blanks.
QString positionKey(const QString& title, const QString& edge);

// A stored point size as one the typing area can show.
int typingAreaPointSize(int32_t stored);

}  // namespace MainWindowRules
