/*
 * Keeps every engine table in one object that Tables() builds on its first call, and binds the
 * program's namespace-level names to that object's members so that each name and the object always
 * share the same data. lookup turns a missing key into -1. factsFromDictionaries answers a code
 * point's shaping facts straight from the dictionaries by going from code point to row, then from
 * row to each form. findsLigature passes a letter pair to the sorted two-letter keys.
 */
#include "engine/tables/EngineTables.h"

#include <algorithm>

#include "engine/tables/LigatureKeys.h"
#include "engine/tables/NumberText.h"

namespace KeyCodeSystemModule {

EngineTables& Tables() {
  // A function-local static is built on first use, so the references below find it constructed
  // whatever order other globals are initialized in.
  static EngineTables tables;
  return tables;
}

// QHash::value returns the default for a missing key, so a stored -1 cannot be told apart from no
// entry.
int32_t lookup(const CodeDict& dict, int32_t key) { return dict.value(key, -1); }

ShapingFacts EngineTables::factsFromDictionaries(char32_t c) const {
  // Above the BMP (or before set-up): answer from the dictionaries themselves.
  ShapingFacts facts;
  const int32_t code = static_cast<int32_t>(c);
  // An unknown code gives row -1, and each form lookup below then asks for key -1 and yields -1
  // unless a table holds that key.
  const int32_t row = lookup(CPDict_Master, code);
  facts.right = lookup(CPDict_Right, row);
  facts.middle = lookup(CPDict_Middle, row);
  facts.left = lookup(CPDict_Left, row);
  facts.isolated = lookup(CPDict_Isolated, row);
  // The default text "-1" stands for a missing entry, so only a value that reads as 1 sets the
  // flag.
  facts.finalInList = readInt32(CPDict_Final_In_List.value(code, QStringLiteral("-1"))) == 1;
  // This table stores row + 1, so any entry, row 0 included, is above 0.
  facts.forcedFinal = lookup(CPDict_Forced_Final, code) > 0;
  facts.transparent = lookup(CPDict_Forced_Final_Excep, code) > 0;
  facts.numeral = ArabicNumaralDict.contains(QString::fromUcs4(&c, 1)) ||
                  LatinNumaralDict.contains(QString::fromUcs4(&c, 1));
  // The keys are decimal text, for example "1575" for U+0627, and the stored index is 1-based.
  facts.arabic = CPDict_BiDiKeys.value(QString::number(code), -1) >= 1;
  return facts;
}

bool EngineTables::findsLigature(char32_t first, char32_t second) const {
  return ligatureKeyOf(LigatureKeys, first, second) != nullptr;
}

// Each reference names a member of the one object, so writing through it changes Tables() itself.
CodeDict& InputKeyDict = Tables().InputKeyDict;
CodeDict& InputKeyShDict = Tables().InputKeyShDict;
CodeDict& OutputKeyDict = Tables().OutputKeyDict;
CodeDict& OutputKeyShDict = Tables().OutputKeyShDict;
CodeDict& KeyboardKeyDict = Tables().KeyboardKeyDict;
CodeDict& KeyboardKeyShiftDict = Tables().KeyboardKeyShiftDict;
CodeDict& CPDict_Master = Tables().CPDict_Master;
CodeDict& CPDict_Left = Tables().CPDict_Left;
CodeDict& CPDict_Middle = Tables().CPDict_Middle;
CodeDict& CPDict_Right = Tables().CPDict_Right;
CodeDict& CPDict_Isolated = Tables().CPDict_Isolated;
CodeDict& CPDict_Forced_Final = Tables().CPDict_Forced_Final;
QHash<int32_t, QString>& CPDict_Final_In_List = Tables().CPDict_Final_In_List;
CodeDict& CPDict_Forced_Final_Excep = Tables().CPDict_Forced_Final_Excep;
QHash<QString, int32_t>& CPDict_BiDiKeys = Tables().CPDict_BiDiKeys;
TextByRow& LigatureDict = Tables().LigatureDict;
TextByRow& LigatureDictSource = Tables().LigatureDictSource;
TextByRow& LigatureDictSourceReverse = Tables().LigatureDictSourceReverse;
QHash<int32_t, QString>& KeyboardKeyNameDict = Tables().KeyboardKeyNameDict;
QHash<QString, QString>& ArabicNumaralDict = Tables().ArabicNumaralDict;
QHash<QString, QString>& LatinNumaralDict = Tables().LatinNumaralDict;
KeyList& KeyListMc = Tables().KeyListMc;
KeyList& KeyListMcSh = Tables().KeyListMcSh;
KeyList& KeyListMcAr = Tables().KeyListMcAr;
KeyList& KeyListMcArSh = Tables().KeyListMcArSh;
KeyList& KeyListPc = Tables().KeyListPc;
KeyList& KeyListPcSh = Tables().KeyListPcSh;
KeyList& KeyListPcAr = Tables().KeyListPcAr;
KeyList& KeyListPcArSh = Tables().KeyListPcArSh;
KeyList& KeyboardKeyList = Tables().KeyboardKeyList;
KeyList& KeyboardKeyShList = Tables().KeyboardKeyShList;
std::u32string& TextBreakeSpace = Tables().TextBreakeSpace;
int32_t& KeyBoardInputMethod = Tables().KeyBoardInputMethod;
bool& KeyboardLayoutisOK = Tables().KeyboardLayoutisOK;

}  // namespace KeyCodeSystemModule

namespace ExportModule {
QHash<char32_t, int32_t>& VavMasterDict = KeyCodeSystemModule::Tables().VavMasterDict;
KeyCodeSystemModule::TextByRow& VavExpDict = KeyCodeSystemModule::Tables().VavExpDict;
}  // namespace ExportModule
