#include "keyboard/KeyGridModel.h"

#include "core/Globals.h"
#include "engine/tables/CodePoints.h"
#include "keyboard/LinkedTypingArea.h"
#include "platform/LeftShiftKey.h"

using namespace KeyGrid;
using KeyCodeSystemModule::CodeDict;
using KeyCodeSystemModule::EngineTables;

namespace {

constexpr int32_t kNoSpecialKey = -1;
constexpr int32_t kBackspace = 8;
constexpr int32_t kForwardDelete = 127;
constexpr int32_t kCarriageReturn = 13;

// One character, or "#" where the layout gives no character (or none a text can hold).
QString labelFor(int32_t codePoint) {
  if (!CodePoints::isCharacterCode(codePoint)) return QStringLiteral("#");
  const char32_t c = static_cast<char32_t>(codePoint);
  return QString::fromUcs4(&c, 1);
}

QString returnLabel() { return QString::fromUcs4(&kReturnSymbol, 1); }

// Both edges strict: a pointer on an edge lies on no key.
bool strictlyInside(int position, int start, int extent) {
  return start < position && position < start + extent;
}

}  // namespace

KeyGridModel::KeyGridModel() : tables_(KeyCodeSystemModule::Tables()) {}

KeyGridModel::KeyGridModel(const EngineTables& tables, Platform::LeftShiftKey& shift)
    : tables_(tables), shift_(&shift) {}

void KeyGridModel::Event_Open(QSize keyPicture) {
  KeyWidth = keyPicture.width() / 2;
  KeyHeight = keyPicture.height() / 2;
  KeyFontSize = 36 / 2;
  KeySpace = 0;
  XStart = 8;
  YStart = 8;
  PopulateSpecialCharDict();
}

void KeyGridModel::PopulateSpecialCharDict() {
  SpecialCharDict.clear();
  SpecialCharDict.insert(10, 13);
  SpecialCharDict.insert(13, 13);
  SpecialCharDict.insert(kBackspace, kBackspace);
  SpecialCharDict.insert(kForwardDelete, kForwardDelete);
  SpecialCharDict.insert(32, 32);
  SpecialCharDict.insert(9, 9);
}

bool KeyGridModel::ShiftkeyPressed() const {
  return (shift_ ? *shift_ : Platform::leftShiftKey()).leftShiftDown();
}

bool KeyGridModel::Update(int32_t key, int32_t x, int32_t y, int32_t mode) {
  SourceType = mode;
  keyPressPreview = false;
  if (mode == MouseDown) MouseClicked = true;
  if (mode == MouseUp) MouseClicked = false;
  if (mode == KeyDown) KeyPressed = true;
  if (mode == KeyUp) KeyPressed = false;
  if (MouseClicked) KeyPressed = false;
  keyPressPreview = MouseClicked || KeyPressed;
  DeltaX = x;
  DeltaY = y;
  DownedKecode = key;

  bool wanted = true;
  if (mode == TimerTick) {
    // The timer picks up a change of Shift or of the layout at the last pointer position, and
    // never repeats a press while a button or key is held.
    wanted = !MouseClicked && !KeyPressed;
    DeltaX = LastDeltaX;
    DeltaY = LastDeltaY;
  }
  if (!Rendered) wanted = true;

  bool drawn = false;
  const int32_t special = SpecialCharDict.value(key, kNoSpecialKey);
  if (special != kNoSpecialKey) {
    editSpecial(key, special);
  } else if (wanted) {
    DrawKeys();
    drawn = true;
  }
  LastDeltaX = DeltaX;
  LastDeltaY = DeltaY;
  return drawn;
}

void KeyGridModel::editSpecial(int32_t key, int32_t value) {
  if (!LinkedTextArea) return;
  LinkedTypingArea& area = *LinkedTextArea;
  area.focus();
  if (key == kBackspace) {
    // The character before the selection goes; at the very start there is none.
    const int start = area.selStart() - 1;
    if (start < 0) return;
    area.select(start, 1);
    area.replaceSelection(QString());
  } else if (key == kForwardDelete) {
    area.select(area.selStart(), 1);
    area.replaceSelection(QString());
  } else if (value == kCarriageReturn) {
    area.replaceSelection(Globals::Enter);
  } else {
    area.replaceSelection(QString(QChar(value)));
  }
}

bool KeyGridModel::typedKeyIsAt(int index) const {
  // The on-screen list holds the code each key types, in the grid's own order.
  const KeyCodeSystemModule::KeyList& typed =
      ShiftkeyPressed() ? tables_.KeyboardKeyShList : tables_.KeyboardKeyList;
  return index < typed.size() && typed.at(index) == DownedKecode;
}

QString KeyGridModel::labelOf(int index, bool shift) const {
  const CodeDict& keys = shift ? tables_.KeyboardKeyShiftDict : tables_.KeyboardKeyDict;
  const CodeDict& output = shift ? tables_.OutputKeyShDict : tables_.OutputKeyDict;
  const int32_t position = keys.value(index, 0);
  return labelFor(output.value(position, -1));
}

int KeyGridModel::keyAt(int x, int y) const {
  int top = YStart;
  for (int row = 0; row < YCount; ++row, top += KeyHeight + KeySpace) {
    if (!strictlyInside(y, top, KeyHeight + KeySpace)) continue;
    int left = XStart;
    for (int column = 0; column < XCount; ++column, left += KeyWidth + KeySpace)
      if (strictlyInside(x, left, KeyWidth + KeySpace)) return row * XCount + column + 1;
  }
  return 0;
}

void KeyGridModel::DrawKeys() {
  frame_.ground = QSize(13 * KeyWidth + 150, 4 * KeyHeight);
  frame_.keyWidth = KeyWidth;
  frame_.keyHeight = KeyHeight;
  frame_.keyFontSize = KeyFontSize;
  frame_.keyFont = KeyFont;
  XCount = kColumns;
  YCount = kRows;

  const int pointedKey = keyAt(DeltaX, DeltaY);
  bool anyHighlighted = false;
  QString textToType;
  int top = YStart;
  for (int row = 1, i = 0; row <= YCount; ++row, top += KeyHeight + KeySpace) {
    int left = XStart;
    for (int column = 1; column <= XCount; ++column, left += KeyWidth + KeySpace) {
      ++i;
      KeyFace& face = frame_.keys[static_cast<size_t>(i - 1)];
      face.isReturn = i == kReturnKey;
      face.highlighted = KeyPressed ? typedKeyIsAt(i - 1) : i == pointedKey;
      face.label = face.isReturn ? returnLabel() : labelOf(i - 1, ShiftkeyPressed());
      face.pressed = face.highlighted && keyPressPreview;
      face.rect = QRect(left, face.highlighted ? top + 2 : top, KeyWidth, KeyHeight);
      if (!face.highlighted) continue;
      anyHighlighted = true;
      const char32_t labelCode = face.label.toUcs4().value(0);
      KeyNameInfo = face.isReturn
                        ? QStringLiteral("Enter")
                        : tables_.KeyboardKeyNameDict.value(static_cast<int32_t>(labelCode),
                                                            QStringLiteral("not found"));
      textToType = face.label;
      PressedKeyString = face.label;
    }
  }

  const int boxLeft = 2 * XStart + 11 * KeySpace + 12 * KeyWidth;
  const int side = 3 * KeyHeight + 2 * KeySpace;
  frame_.previewBox = QRect(boxLeft, YStart, side, side);
  frame_.previewText = PressedKeyString;

  WinWidth = boxLeft + side + YStart;
  WinHeight = 2 * YStart + 2 * KeySpace + 3 * KeyHeight;
  InfoX = boxLeft;
  InfoWidth = side;

  if (anyHighlighted && keyPressPreview) {
    if (textToType == returnLabel()) textToType = Globals::Enter;
    type(textToType);
  }
  Rendered = true;
}

void KeyGridModel::type(const QString& text) {
  if (!LinkedTextArea) return;
  LinkedTextArea->focus();
  LinkedTextArea->replaceSelection(text);
}
