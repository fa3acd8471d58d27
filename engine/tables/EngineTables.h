#pragma once
// The engine's character and keyboard tables, held in one object so that a set-up can be repeated
// (tests) without doubling anything. The program uses the one object behind Tables(); the
// namespace-level references below name its members the way the rest of the program reads them.
// Every lookup passes -1 for a missing key; a value of 0 or less means there is no entry.
#include <QHash>
#include <QList>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace KeyCodeSystemModule {

using CodeDict = QHash<int32_t, int32_t>;
using TextByRow = QHash<int32_t, std::u32string>;
using KeyList = QList<int32_t>;

// Per-code-point facts of the shaping tables, flattened for the shaper's inner loop. Built from
// the dictionaries at the end of LoadCodePoints and never consulted for anything they do not say.
struct ShapingFacts {
  int32_t right = -1;  // form of a letter at the start of a joined group, -1 when none
  int32_t middle = -1;
  int32_t left = -1;
  int32_t isolated = -1;
  bool finalInList = false;  // never joins the following character
  bool forcedFinal = false;
  bool transparent = false;  // listed among the forced-final exceptions
  bool arabic = false;       // inside the Arabic ranges
  bool numeral = false;      // a key of ArabicNumaralDict or LatinNumaralDict
};

struct EngineTables {
  // Key dictionaries, filled by the keyboard preferences.
  CodeDict InputKeyDict;  // typed character code -> position
  CodeDict InputKeyShDict;
  CodeDict OutputKeyDict;  // position -> code point
  CodeDict OutputKeyShDict;
  CodeDict KeyboardKeyDict;  // on-screen key index -> position, or -1
  CodeDict KeyboardKeyShiftDict;

  // Shaping tables.
  CodeDict CPDict_Master;                        // code point -> row
  CodeDict CPDict_Left;                          // row -> final form (0: none)
  CodeDict CPDict_Middle;                        // row -> medial form
  CodeDict CPDict_Right;                         // row -> initial form
  CodeDict CPDict_Isolated;                      // row -> isolated form
  CodeDict CPDict_Forced_Final;                  // code point -> row + 1
  QHash<int32_t, QString> CPDict_Final_In_List;  // code point -> flag text ("1": flagged)
  CodeDict CPDict_Forced_Final_Excep;            // code point -> row
  QHash<QString, int32_t> CPDict_BiDiKeys;       // decimal code point -> 1-based index

  // Ligatures, row -> text.
  TextByRow LigatureDict;
  TextByRow LigatureDictSource;
  TextByRow LigatureDictSourceReverse;

  QHash<int32_t, QString> KeyboardKeyNameDict;  // code point -> character name

  // Font-encoding (VAV) table.
  QHash<char32_t, int32_t> VavMasterDict;  // character -> row
  TextByRow VavExpDict;                    // row -> one or two characters

  QHash<QString, QString> ArabicNumaralDict;  // U+0660.. and U+06F0.. -> "0".."9"
  QHash<QString, QString> LatinNumaralDict;   // "0".."9" -> U+0660..

  // Key-position lists, by physical key.
  KeyList KeyListMc, KeyListMcSh, KeyListMcAr, KeyListMcArSh;
  KeyList KeyListPc, KeyListPcSh, KeyListPcAr, KeyListPcArSh;
  // The typed U.S. code of each on-screen key, by on-screen key index (key number - 1).
  KeyList KeyboardKeyList, KeyboardKeyShList;

  std::u32string TextBreakeSpace;   // the word separator, one blank once set up
  int32_t KeyBoardInputMethod = 0;  // 0 Mac Arabic, 1 PC Arabic, 2 system keyboard
  bool KeyboardLayoutisOK = false;

  // Derived at set-up: the decoded input filter (characters that become line breaks) and the
  // flattened shaping facts for the Basic Multilingual Plane.
  std::vector<char32_t> FilterCharacters;
  std::vector<ShapingFacts> Facts;
  bool FormsInBmp = true;  // every form of a BMP character is a BMP character
  // The same facts as bits for the shaper's first look at every character of the BMP.
  enum CharFlag : uint8_t { InArabicRanges = 1, Numeral = 2, Transparent = 4, Filtered = 8 };
  std::vector<uint8_t> CharFlags;
  // The line shaper's view of every character of the BMP, for its one look at each
  // (LineShaper::describe).
  std::vector<uint32_t> LineCharacters;
  // The ligature rows in order, (source, ligature), as LoadLigatureRows made the dictionaries.
  std::vector<std::pair<std::u32string, std::u32string>> LigatureRows, LigatureRowsReverse;
  // The two-letter sources of the rows: (first, second, row index), sorted, the first row of a
  // pair only; Reverse for the reversed sources. Independent: one pass over a text applies all
  // rows, because no letter is both a first and a second part, no part is a mark and no
  // ligature holds a part, so the order of the rows cannot matter.
  struct LigatureKey {
    char32_t first, second;
    uint32_t row;
  };
  std::vector<LigatureKey> LigatureKeys, LigatureKeysReverse;
  bool LigatureRowsIndependent = true;
  bool LigaturesOneCharacter = true;          // no ligature text is longer than one character
  std::vector<uint64_t> LigatureSecondParts;  // bits over the BMP: a second part of some key
  // For the line writer, by BMP character: what keeps it from going out as it stands
  // (Utf16LineWriter::kindsOf, worked out by the export's set-up; empty until then: every
  // character takes the writer's long way).
  enum WriterKind : uint8_t {
    EndsPair = 1,            // LigatureSecondParts
    StartsPair = 2,          // the first part of a key
    StartsReversedPair = 4,  // the first part of a reversed key
    Nul = 8,
    WesternDigit = 16,  // what number conversion 1 changes
    ArabicDigit = 32,   // what number conversion 2 changes
  };
  std::vector<uint8_t> WriterKinds;
  QHash<char32_t, ShapingFacts> FactsAboveBmp;  // only code points some table names
  // What each export's set-up reads of the rows, worked out when they are loaded: the one
  // character of each row's ligature (Utf16LineWriter::ligaturesOf), in both letter orders; every
  // character of a source (ligatureSourceCharacters); whether the line writer applies the rows
  // (Utf16LineWriter::serves) and whether they let a long line be cut (LineCuts::serve).
  std::vector<char32_t> LigatureCharacters, LigatureCharactersReverse;
  std::vector<char32_t> LigatureSourceCharacters;
  bool LigaturesServeLineWriter = true, LigaturesServeLineCuts = true;

  // The facts of one code point (from Facts, or the dictionaries above the BMP).
  ShapingFacts factsOf(char32_t c) const {
    if (c < Facts.size()) return Facts[c];
    if (Facts.empty()) return factsFromDictionaries(c);
    if (FactsAboveBmp.isEmpty()) return aboveBmpDefault(c);
    const auto found = FactsAboveBmp.constFind(c);
    return found != FactsAboveBmp.cend() ? *found : aboveBmpDefault(c);
  }
  static ShapingFacts aboveBmpDefault(char32_t) { return ShapingFacts{}; }
  ShapingFacts factsFromDictionaries(char32_t c) const;
  // Whether c may be the second part of a letter pair the rows join.
  bool mayEndLigature(char32_t c) const {
    return c >= 0x10000 || LigatureSecondParts.empty() ||
           (LigatureSecondParts[c >> 6] >> (c & 63) & 1);
  }
  // Whether c may be the first part of a letter pair the rows join.
  bool mayStartLigature(char32_t c) const {
    return c >= WriterKinds.size() || (WriterKinds[c] & StartsPair);
  }
  // Whether the rows join the letter pair (first, second).
  bool joinsAsLigature(char32_t first, char32_t second) const {
    return mayEndLigature(second) && mayStartLigature(first) && findsLigature(first, second);
  }
  bool findsLigature(char32_t first, char32_t second) const;
  // The CharFlags of any code point.
  uint8_t charFlags(char32_t c) const {
    if (c < CharFlags.size()) [[likely]]
      return CharFlags[c];
    return charFlagsAboveBmp(c);
  }
  uint8_t charFlagsAboveBmp(char32_t c) const {
    const ShapingFacts f = factsOf(c);
    const bool filtered =
        std::find(FilterCharacters.begin(), FilterCharacters.end(), c) != FilterCharacters.end();
    return (f.arabic ? InArabicRanges : 0) | (f.numeral ? Numeral : 0) |
           (f.transparent ? Transparent : 0) | (filtered ? Filtered : 0);
  }
};

// The program's one set of tables.
EngineTables& Tables();

// Value under key, or -1 when the key is missing.
int32_t lookup(const CodeDict& dict, int32_t key);

extern CodeDict& InputKeyDict;
extern CodeDict& InputKeyShDict;
extern CodeDict& OutputKeyDict;
extern CodeDict& OutputKeyShDict;
extern CodeDict& KeyboardKeyDict;
extern CodeDict& KeyboardKeyShiftDict;
extern CodeDict& CPDict_Master;
extern CodeDict& CPDict_Left;
extern CodeDict& CPDict_Middle;
extern CodeDict& CPDict_Right;
extern CodeDict& CPDict_Isolated;
extern CodeDict& CPDict_Forced_Final;
extern QHash<int32_t, QString>& CPDict_Final_In_List;
extern CodeDict& CPDict_Forced_Final_Excep;
extern QHash<QString, int32_t>& CPDict_BiDiKeys;
extern TextByRow& LigatureDict;
extern TextByRow& LigatureDictSource;
extern TextByRow& LigatureDictSourceReverse;
extern QHash<int32_t, QString>& KeyboardKeyNameDict;
extern QHash<QString, QString>& ArabicNumaralDict;
extern QHash<QString, QString>& LatinNumaralDict;
extern KeyList& KeyListMc;
extern KeyList& KeyListMcSh;
extern KeyList& KeyListMcAr;
extern KeyList& KeyListMcArSh;
extern KeyList& KeyListPc;
extern KeyList& KeyListPcSh;
extern KeyList& KeyListPcAr;
extern KeyList& KeyListPcArSh;
extern KeyList& KeyboardKeyList;
extern KeyList& KeyboardKeyShList;
extern std::u32string& TextBreakeSpace;
extern int32_t& KeyBoardInputMethod;
extern bool& KeyboardLayoutisOK;

// The input filter on one (valid) character: CR becomes a blank, a character of the filter
// list a CR.
inline char32_t filteredCharacter(const EngineTables& tables, char32_t c) {
  if (c == U'\r') return U' ';
  return tables.charFlags(c) & EngineTables::Filtered ? U'\r' : c;
}

}  // namespace KeyCodeSystemModule

namespace ExportModule {
extern QHash<char32_t, int32_t>& VavMasterDict;
extern KeyCodeSystemModule::TextByRow& VavExpDict;
}  // namespace ExportModule
