#pragma once
// What the on-screen keyboard shows and does, without pixels: the one entry point Update, which
// every mouse, key and timer event of the Keyboard Assistant reaches, the hit test of the pointer
// on the 12 x 3 keys, the labels from the engine's key tables, the edits of the special keys and
// the preview of the last highlighted key. The painter draws a Frame; the grid widget shows it.
#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>

#include "engine/tables/EngineTables.h"

class LinkedTypingArea;
namespace Platform {
class LeftShiftKey;
}

namespace KeyGrid {

// The kinds of event Update is told about; any other value behaves as Redraw.
enum Mode : int32_t {
  Redraw = -1,
  MouseMoved = 0,
  MouseDown = 1,
  MouseUp = 2,
  KeyDown = 3,
  KeyUp = 4,
  TimerTick = 5,
};

constexpr int kColumns = 12;
constexpr int kRows = 3;
constexpr int kKeyCount = kColumns * kRows;
constexpr int kReturnKey = kKeyCount;  // key 36, last row, last column
constexpr char32_t kReturnSymbol = 0x23CE;

struct KeyFace {
  QRect rect;  // in keyboard coordinates; a highlighted key already sits 2 pixels lower
  QString label;
  bool highlighted = false;
  bool pressed = false;  // highlighted while the mouse button or a key is held
  bool isReturn = false;
};

// One drawing: everything the painter needs.
struct Frame {
  QSize ground;  // the whole keyboard picture
  int keyWidth = 0;
  int keyHeight = 0;
  int keyFontSize = 0;
  QString keyFont;
  std::array<KeyFace, kKeyCount> keys;
  QRect previewBox;
  QString previewText;
};

}  // namespace KeyGrid

class KeyGridModel {
 public:
  // Reads the given tables (the program's own by default) and asks shift (by default the
  // installed layer, asked afresh each time) for the left Shift key.
  KeyGridModel();
  KeyGridModel(const KeyCodeSystemModule::EngineTables& tables, Platform::LeftShiftKey& shift);

  // The open step: the key size is half the key picture's; builds the special-key table.
  void Event_Open(QSize keyPicture);

  // The single entry point; true when a new drawing was made (see frame()).
  bool Update(int32_t key, int32_t x, int32_t y, int32_t mode);

  // Not owned; null links nothing, and the edits and typing then do nothing.
  void setLinkedTextArea(LinkedTypingArea* area) { LinkedTextArea = area; }

  const KeyGrid::Frame& frame() const { return frame_; }
  // The key under (x, y), 1 to 36, or 0 for a margin, an edge, a gap or the preview box.
  int keyAt(int x, int y) const;

  int WinWidth = 0;
  int WinHeight = 0;
  int InfoX = 0;
  int InfoWidth = 0;

  bool MouseClicked = false;
  bool KeyPressed = false;
  bool keyPressPreview = false;
  bool Rendered = false;
  QString PressedKeyString;
  QString KeyNameInfo;

  int KeyWidth = 0;
  int KeyHeight = 0;
  int KeySpace = 0;
  int XStart = 8;
  int YStart = 8;
  int KeyFontSize = 18;
  QString KeyFont;  // empty: the platform's default font

 private:
  void DrawKeys();
  void PopulateSpecialCharDict();
  bool ShiftkeyPressed() const;
  void editSpecial(int32_t key, int32_t value);
  void type(const QString& text);
  bool typedKeyIsAt(int index) const;
  QString labelOf(int index, bool shift) const;

  const KeyCodeSystemModule::EngineTables& tables_;
  Platform::LeftShiftKey* shift_ = nullptr;
  LinkedTypingArea* LinkedTextArea = nullptr;
  QHash<int32_t, int32_t> SpecialCharDict;

  int XCount = KeyGrid::kColumns;
  int YCount = KeyGrid::kRows;
  int DeltaX = 0;
  int DeltaY = 0;
  int LastDeltaX = 0;
  int LastDeltaY = 0;
  int32_t DownedKecode = 0;
  int32_t SourceType = KeyGrid::Redraw;
  KeyGrid::Frame frame_;
};
