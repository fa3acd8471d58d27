/*
 * Turns one typed key into an action for the typing area. DecideKey tests in a fixed order, and
 * the first test that matches decides. With the system keyboard method or Arabic input off, the
 * key goes to KeyDown. A failed layout check or Caps Lock discards it, a shortcut key passes
 * through, and Enter goes to KeyDown with alignment. A key whose first code maps to a character is
 * inserted as that character. An unmapped single digit is inserted in the document's number
 * format, and anything else passes through with alignment. MappedCodePoint maps in two steps:
 * typed code to key position, then key position to code point.
 */
#include "engine/typing/ArabicTyping.h"

#include "core/DocumentState.h"
#include "core/Globals.h"
#include "engine/export/ExportModule.h"
#include "engine/tables/CodePoints.h"
#include "engine/tables/EngineTables.h"
#include "engine/typing/KeyboardMapping.h"
#include "platform/SystemKeyboard.h"

namespace ArabicTyping {
namespace {

bool isDigit(const QString& text) { return text.size() == 1 && text.at(0).isDigit(); }

KeyDecision decided(KeyAction action, bool applyAlignment = false) {
  KeyDecision decision;
  decision.action = action;
  decision.applyAlignment = applyAlignment;
  return decision;
}

KeyDecision insert(const QString& text) {
  KeyDecision decision = decided(KeyAction::Insert, true);
  decision.text = text;
  return decision;
}

}  // namespace

int32_t MappedCodePoint(int32_t typedCode, bool shift) {
  using namespace KeyCodeSystemModule;
  const int32_t position = lookup(shift ? InputKeyShDict : InputKeyDict, typedCode);
  if (position < 0) return -1;
  const int32_t codePoint = lookup(shift ? OutputKeyShDict : OutputKeyDict, position);
  return CodePoints::isCharacterCode(codePoint) ? codePoint : -1;
}

KeyDecision DecideKey(const TypedKey& key, int32_t inputMethodPreference) {
  using namespace KeyCodeSystemModule;
  if (KeyBoardInputMethod == SystemKeyboardMethod) return decided(KeyAction::RaiseKeyDown);
  if (!DocumentModule::ArabicInputEnabled) return decided(KeyAction::RaiseKeyDown);

  // The check sets KeyboardLayoutisOK, which the next line reads; because it runs before the
  // shortcut test, a wrong layout discards shortcut keys too.
  CheckForCurrentKeyboardLayout(inputMethodPreference);
  if (!KeyboardLayoutisOK) return decided(KeyAction::Discard);

  if (key.shortcutModifier) return decided(KeyAction::PassThrough);

  if (Platform::keyboardState().capsLockOn()) {
    Globals::Messages(QStringLiteral("Capslock Key is down!"),
                      QStringLiteral("Please disable the Capslock Key"));
    return decided(KeyAction::Discard);
  }

  if (key.text == Globals::Enter) return decided(KeyAction::RaiseKeyDown, true);

  // Keys without text (arrows, function keys) have nothing to look up.
  if (!key.text.isEmpty()) {
    const int32_t codePoint =
        MappedCodePoint(static_cast<int32_t>(key.text.toUcs4().value(0)), key.shift);
    if (codePoint > 0) {
      const char32_t character = static_cast<char32_t>(codePoint);
      return insert(QString::fromUcs4(&character, 1));
    }
  }
  // A digit reaches this point only when the tables gave no mapping for it.
  if (isDigit(key.text))
    return insert(ExportModule::ConvertSingleNumber(key.text, DocumentModule::NumberFormatValue));
  return decided(KeyAction::PassThrough, true);
}

}  // namespace ArabicTyping
