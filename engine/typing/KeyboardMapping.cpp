/*
 * Fills the key dictionaries the typing path maps with. The input dictionaries map a typed code to
 * its key position, the output dictionaries map a position to a code point, and the on-screen
 * keyboard dictionaries map each key index to a position. SetKeyboardPreferences runs these steps
 * in order, because the keyboard dictionaries read the input ones, and then emits
 * keyTablesChanged. The layout check compares the system layout's name (Mac mode) or identifier
 * (otherwise) with the U.S. layout. It stores the result in KeyboardLayoutisOK and shows the
 * warning when the layout does not match.
 */
#include "engine/typing/KeyboardMapping.h"

#include <optional>

#include "core/DocumentState.h"
#include "core/Errors.h"
#include "core/Globals.h"
#include "engine/typing/KeyboardLayoutWarning.h"
#include "platform/SystemKeyboard.h"

namespace KeyCodeSystemModule {
namespace {

// The number of extra reads of the layout before the warning.
constexpr int kLayoutRereads = 10;

// A shifted list shorter than its unshifted partner throws OutOfBoundsError rather than reading
// past its end.
int32_t entryAt(const KeyList& list, qsizetype index) {
  if (index < 0 || index >= list.size())
    throw OutOfBoundsError("key list shorter than its partner");
  return list.at(index);
}

// Unshifted list i gives key i its value; the shifted list is walked by the same bound.
void fillInputs(CodeDict& plain, CodeDict& shifted, const KeyList& plainList,
                const KeyList& shiftedList) {
  for (qsizetype i = 0; i < plainList.size(); ++i) {
    plain.insert(plainList.at(i), static_cast<int32_t>(i));
    shifted.insert(entryAt(shiftedList, i), static_cast<int32_t>(i));
  }
}

void fillOutputs(CodeDict& plain, CodeDict& shifted, const KeyList& plainList,
                 const KeyList& shiftedList) {
  for (qsizetype i = 0; i < plainList.size(); ++i) {
    plain.insert(static_cast<int32_t>(i), plainList.at(i));
    shifted.insert(static_cast<int32_t>(i), entryAt(shiftedList, i));
  }
}

}  // namespace

KeyTablesNotifier& keyTablesNotifier() {
  static KeyTablesNotifier notifier;
  return notifier;
}

void SetKeyboardPreferences(int32_t inputMethod) { SetKeyboardPreferences(Tables(), inputMethod); }

void SetKeyboardPreferences(EngineTables& tables, int32_t inputMethod) {
  tables.KeyBoardInputMethod = inputMethod;
  // In Mac mode, input comes from the Mac key lists and output follows the chosen method;
  // otherwise the PC lists and PC Arabic output are used whatever the preference says.
  if (Globals::TargetMacOSMode)
    SetCurrentKeyLists(tables, 0, tables.KeyBoardInputMethod);
  else
    SetCurrentKeyLists(tables, 1, 1);
  // Must follow SetCurrentKeyLists, since it looks keys up in the freshly filled InputKeyDict.
  SetKeyboardKeyDict(tables);
  emit keyTablesNotifier().keyTablesChanged();
}

void SetCurrentKeyLists(int32_t input, int32_t output) {
  SetCurrentKeyLists(Tables(), input, output);
}

void SetCurrentKeyLists(EngineTables& tables, int32_t input, int32_t output) {
  // An input other than 0 or 1 leaves the input dictionaries as they were.
  if (input == 0)
    fillInputs(tables.InputKeyDict, tables.InputKeyShDict, tables.KeyListMc, tables.KeyListMcSh);
  else if (input == 1)
    fillInputs(tables.InputKeyDict, tables.InputKeyShDict, tables.KeyListPc, tables.KeyListPcSh);

  if (output == MacArabicMethod)
    fillOutputs(tables.OutputKeyDict, tables.OutputKeyShDict, tables.KeyListMcAr,
                tables.KeyListMcArSh);
  else if (output == PcArabicMethod)
    fillOutputs(tables.OutputKeyDict, tables.OutputKeyShDict, tables.KeyListPcAr,
                tables.KeyListPcArSh);
}

void SetKeyboardKeyDict() { SetKeyboardKeyDict(Tables()); }

void SetKeyboardKeyDict(EngineTables& tables) {
  for (qsizetype i = 0; i < tables.KeyboardKeyList.size(); ++i)
    tables.KeyboardKeyDict.insert(static_cast<int32_t>(i),
                                  lookup(tables.InputKeyDict, tables.KeyboardKeyList.at(i)));
  for (qsizetype i = 0; i < tables.KeyboardKeyShList.size(); ++i)
    tables.KeyboardKeyShiftDict.insert(
        static_cast<int32_t>(i), lookup(tables.InputKeyShDict, tables.KeyboardKeyShList.at(i)));
}

bool CheckForCurrentKeyboardLayout(int32_t inputMethod) {
  return CheckForCurrentKeyboardLayout(Tables(), inputMethod);
}

bool CheckForCurrentKeyboardLayout(EngineTables& tables, int32_t inputMethod) {
  // The system keyboard method never reads the layout, so it always passes.
  if (inputMethod == SystemKeyboardMethod) return tables.KeyboardLayoutisOK = true;

  const bool macMode = Globals::TargetMacOSMode;
  const QString expected = macMode ? QStringLiteral("U.S.") : QStringLiteral("00000409");
  // With Arabic input off, no key is remapped, so the layout does not matter and the check passes.
  if (!DocumentModule::ArabicInputEnabled) return tables.KeyboardLayoutisOK = true;

  Platform::KeyboardLayoutSource& source = Platform::keyboardLayout();
  // None: the desktop does not tell, and the check passes.
  auto matches = [&] {
    const std::optional<QString> current =
        macMode ? source.currentLayoutName() : source.currentLayoutIdentifier();
    return !current || current->compare(expected, Qt::CaseInsensitive) == 0;
  };
  bool ok = matches();
  // There are at most eleven reads in all, one plus ten rereads, and the loop stops at the first
  // match.
  for (int read = 0; !ok && read < kLayoutRereads; ++read) ok = matches();
  tables.KeyboardLayoutisOK = ok;
  // The warning is shown before false is returned, so a caller such as DecideKey only has to
  // discard the key.
  if (!ok) Services::keyboardLayoutWarning().showKeyboardPrefsWindow();
  return ok;
}

bool CheckForCurrentKeyboardLayoutAtStartUp(int32_t inputMethod) {
  return CheckForCurrentKeyboardLayoutAtStartUp(Tables(), inputMethod);
}

bool CheckForCurrentKeyboardLayoutAtStartUp(EngineTables& tables, int32_t inputMethod) {
  // The destructor puts ArabicInputEnabled back even if the check or the warning throws.
  struct Restore {
    bool arabicInput;
    ~Restore() { DocumentModule::ArabicInputEnabled = arabicInput; }
  } restore{DocumentModule::ArabicInputEnabled};
  // In Windows mode this is false, so the check returns true without reading the layout.
  DocumentModule::ArabicInputEnabled = Globals::TargetMacOSMode;
  return CheckForCurrentKeyboardLayout(tables, inputMethod);
}

}  // namespace KeyCodeSystemModule
