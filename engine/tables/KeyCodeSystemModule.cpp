/*
 * Decodes the stored lists and fills the engine tables from them. DecodeKeys turns each list into
 * text: base64 to bytes, RC4 deciphering, then one character per code field. Each line of that
 * text is then read as one row. LoadTables resets the dictionaries and loads, in this order, the
 * key encodings, the ligature rows, the code points and the font-encoding references.
 * LoadCodePoints ends by building the BMP facts and flags, which join each letter's row in
 * CPDict_Master to the four row-keyed form dictionaries, and then it marks the input-filter
 * characters. LoadLigatureRows rebuilds the rows and their sorted two-letter indexes.
 */
#include "engine/tables/KeyCodeSystemModule.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/tables/CodePoints.h"
#include "engine/tables/LigatureKeys.h"
#include "engine/tables/NumberText.h"
#include "engine/tables/ScrambleModule.h"
#include "engine/tables/UnicodeBidi.h"
#include "engine/tables/VavReferences.h"

namespace KeyCodeSystemModule {

namespace {

// Lines of a decoded list, split at CR only; every line counts, an empty one too.
std::vector<std::u32string_view> lines(const std::u32string& text) {
  // Splitting "a\rb\r" gives "a", "b" and an empty third line, and an empty text gives one empty
  // line. The views point into text, which must outlive the result.
  std::vector<std::u32string_view> result;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(U'\r', start);
    if (end == std::u32string::npos) {
      result.emplace_back(text.data() + start, text.size() - start);
      return result;
    }
    result.emplace_back(text.data() + start, end - start);
    start = end + 1;
  }
}

// The code point of a line's first character; an empty line gives 0.
int32_t firstCodePoint(std::u32string_view line) {
  return line.empty() ? 0 : static_cast<int32_t>(line.front());
}

QString toQString(std::u32string_view text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

struct Range {
  char32_t first, last;
};
// LoadCodePoints adds every code point of these four ranges to CPDict_BiDiKeys.
constexpr Range kArabicRanges[] = {
    {0x0600, 0x06FF}, {0x0750, 0x077F}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}};

// Fills one ShapingFacts entry for each BMP code point from the dictionaries, and a separate map
// for named code points above the BMP. It then folds the arabic, numeral and transparent facts
// into CharFlags bits. Every BMP entry is reset first, so a code point that no table names keeps
// the ShapingFacts{} defaults.
void buildFacts(EngineTables& tables) {
  tables.Facts.clear();
  tables.FactsAboveBmp.clear();
  // Code points above the BMP that a table names keep their own facts.
  QList<int32_t> named;
  for (const auto* dict :
       {&tables.CPDict_Master, &tables.CPDict_Forced_Final, &tables.CPDict_Forced_Final_Excep})
    named += dict->keys();
  named += tables.CPDict_Final_In_List.keys();
  // Only values from U+10000 to U+10FFFF go into FactsAboveBmp; BMP codes use the indexed table
  // below, and negative codes are dropped.
  for (const int32_t code : named) {
    if (code >= 0x10000 && code <= 0x10FFFF)
      tables.FactsAboveBmp.insert(static_cast<char32_t>(code),
                                  tables.factsFromDictionaries(static_cast<char32_t>(code)));
  }
  tables.Facts.assign(0x10000, ShapingFacts{});
  for (auto it = tables.CPDict_BiDiKeys.cbegin(); it != tables.CPDict_BiDiKeys.cend(); ++it) {
    bool ok = false;
    const uint code = it.key().toUInt(&ok);
    // The key must read back as its own decimal text. A key such as "01568" parses to 1568 but is
    // skipped, because decimalKey gives "1568". A value below 1 also leaves the code non-Arabic.
    if (ok && code < 0x10000 && it.value() >= 1 && decimalKey(code) == it.key())
      tables.Facts[code].arabic = true;
  }
  for (const auto* numerals : {&tables.ArabicNumaralDict, &tables.LatinNumaralDict}) {
    for (auto it = numerals->cbegin(); it != numerals->cend(); ++it) {
      const QList<uint> key = it.key().toUcs4();
      // toUcs4 counts a surrogate pair as one unit, so a single character above the BMP passes the
      // size test but is then excluded by the BMP bound.
      if (key.size() == 1 && key[0] < 0x10000) tables.Facts[key[0]].numeral = true;
    }
  }
  for (auto it = tables.CPDict_Master.cbegin(); it != tables.CPDict_Master.cend(); ++it) {
    if (it.key() < 0 || it.key() >= 0x10000) continue;
    // The master value is the letter's row, and the form dictionaries are keyed by row. A letter
    // on row 3 therefore takes its right, middle, left and isolated forms from row 3 of each.
    ShapingFacts& facts = tables.Facts[static_cast<size_t>(it.key())];
    facts.right = lookup(tables.CPDict_Right, it.value());
    facts.middle = lookup(tables.CPDict_Middle, it.value());
    facts.left = lookup(tables.CPDict_Left, it.value());
    facts.isolated = lookup(tables.CPDict_Isolated, it.value());
  }
  for (auto it = tables.CPDict_Final_In_List.cbegin(); it != tables.CPDict_Final_In_List.cend();
       ++it) {
    if (it.key() >= 0 && it.key() < 0x10000)
      tables.Facts[static_cast<size_t>(it.key())].finalInList = readInt32(it.value()) == 1;
  }
  for (auto it = tables.CPDict_Forced_Final.cbegin(); it != tables.CPDict_Forced_Final.cend();
       ++it) {
    if (it.key() >= 0 && it.key() < 0x10000)
      tables.Facts[static_cast<size_t>(it.key())].forcedFinal = it.value() > 0;
  }
  for (auto it = tables.CPDict_Forced_Final_Excep.cbegin();
       it != tables.CPDict_Forced_Final_Excep.cend(); ++it) {
    if (it.key() >= 0 && it.key() < 0x10000)
      tables.Facts[static_cast<size_t>(it.key())].transparent = it.value() > 0;
  }
  tables.CharFlags.assign(tables.Facts.size(), 0);
  // Starts true and turns false as soon as any form of any BMP entry is U+10000 or higher.
  tables.FormsInBmp = true;
  for (size_t c = 0; c < tables.Facts.size(); ++c) {
    const ShapingFacts& f = tables.Facts[c];
    for (const int32_t form : {f.right, f.middle, f.left, f.isolated})
      tables.FormsInBmp = tables.FormsInBmp && form < 0x10000;
    tables.CharFlags[c] = (f.arabic ? EngineTables::InArabicRanges : 0) |
                          (f.numeral ? EngineTables::Numeral : 0) |
                          (f.transparent ? EngineTables::Transparent : 0);
  }
}

// Each line is read as hexadecimal, and values that are not scalar values are dropped. Characters
// above the BMP join FilterCharacters without a flag bit, because CharFlags covers only the BMP.
void loadInputFilter(EngineTables& tables, const StoredLists& lists) {
  tables.FilterCharacters.clear();
  const std::u32string text = DecodeKeys(lists.InputFilter);
  for (const std::u32string_view line : lines(text)) {
    const int64_t code = readHex(line);
    if (CodePoints::isScalarValue(code)) {
      tables.FilterCharacters.push_back(static_cast<char32_t>(code));
      if (static_cast<size_t>(code) < tables.CharFlags.size())
        tables.CharFlags[static_cast<size_t>(code)] |= EngineTables::Filtered;
    }
  }
}

void loadKeyList(KeyList& list, const std::string& stored) {
  // Cleared first, so a second set-up in one process does not double the list.
  list.clear();
  const std::u32string text = DecodeKeys(stored);
  // Each line becomes one entry; an empty or non-numeric line reads as 0.
  for (const std::u32string_view line : lines(text)) list.append(readInt32(line));
}

// The two-letter sources of the ligature rows, for the shaper and for one-pass application.
void indexLigatures(EngineTables& tables) {
  using Key = EngineTables::LigatureKey;
  // Rows whose source is not exactly two characters are left out of both indexes. Any such
  // non-empty row also marks the rows as not independent.
  tables.LigatureKeys.clear();
  tables.LigatureKeysReverse.clear();
  std::set<char32_t> firsts, seconds;
  // Stays true only if every non-empty source has two characters, no character is both a first and
  // a second part, no part is a combining mark, and no ligature output contains a source
  // character.
  bool independent = true;
  for (size_t i = 0; i < tables.LigatureRows.size(); ++i) {
    const std::u32string& source = tables.LigatureRows[i].first;
    if (source.empty()) continue;
    if (source.size() != 2) {
      independent = false;
      continue;
    }
    // Each entry keeps its index into LigatureRows. The reverse index swaps the two letters, so a
    // pair can be looked up from its second letter.
    tables.LigatureKeys.push_back({source[0], source[1], static_cast<uint32_t>(i)});
    tables.LigatureKeysReverse.push_back({source[1], source[0], static_cast<uint32_t>(i)});
    firsts.insert(source[0]);
    seconds.insert(source[1]);
  }
  for (const char32_t c : firsts) {
    if (seconds.count(c) || UnicodeBidi::isCombiningMark(c)) independent = false;
  }
  for (const char32_t c : seconds) {
    if (UnicodeBidi::isCombiningMark(c)) independent = false;
  }
  for (const auto& [source, ligature] : tables.LigatureRows) {
    for (const char32_t c : ligature) {
      if (firsts.count(c) || seconds.count(c)) independent = false;
    }
  }
  tables.LigatureRowsIndependent = independent;
  tables.LigaturesOneCharacter =
      std::all_of(tables.LigatureRows.begin(), tables.LigatureRows.end(),
                  [](const auto& row) { return row.second.size() <= 1; });
  // A bitset of 1024 words of 64 bits over the BMP. U+0644 is 1604, 1604 >> 6 is 25 and 1604 & 63
  // is 4, so it sets bit 4 of word 25.
  tables.LigatureSecondParts.assign(0x10000 / 64, 0);
  for (const char32_t c : seconds) {
    if (c < 0x10000) tables.LigatureSecondParts[c >> 6] |= uint64_t(1) << (c & 63);
  }

  for (auto* keys : {&tables.LigatureKeys, &tables.LigatureKeysReverse}) {
    // Sorting by (first, second, row) puts the lowest row of each pair first, and std::unique
    // keeps the first of equal pairs, so a duplicate source resolves to its earliest row.
    // ligatureKeyOf relies on this order by first part.
    std::sort(keys->begin(), keys->end(), [](const Key& a, const Key& b) {
      return std::tuple(a.first, a.second, a.row) < std::tuple(b.first, b.second, b.row);
    });
    keys->erase(std::unique(keys->begin(), keys->end(),
                            [](const Key& a, const Key& b) {
                              return a.first == b.first && a.second == b.second;
                            }),
                keys->end());
  }
}

// Once per load, so that an export's set-up reads them and does not work them out again. What
// the export itself derives from the rows is worked out by its set-up (engine/export/
// EngineSetup.h); until then it takes none of its short cuts.
void deriveFromLigatures(EngineTables& tables) {
  // Source characters come from both row lists, so LigatureRowsReverse must already be filled.
  tables.LigatureSourceCharacters = ligatureSourceCharacters(tables);
  tables.LigatureCharacters.clear();
  tables.LigatureCharactersReverse.clear();
  tables.WriterKinds.clear();
  tables.LigaturesServeLineWriter = false;
  tables.LigaturesServeLineCuts = false;
}

}  // namespace

// Plain decimal with no padding, so U+0628 gives "1576"; buildFacts skips any dictionary key not
// in this form.
QString decimalKey(char32_t c) { return QString::number(static_cast<uint32_t>(c)); }

bool isArabicFromDictionary(const EngineTables& tables, char32_t c) {
  // A code point missing from the set reads as -1, so it is not Arabic.
  return tables.CPDict_BiDiKeys.value(decimalKey(c), -1) >= 1;
}

std::u32string DecodeKeys(std::string_view stored) {
  // Base64 text becomes bytes, RC4 deciphers them into decimal fields split by separators, and
  // each field becomes one character.
  const QByteArray fields = ScrambleModule::DoUnscramble(ScrambleModule::decodeBase64Lines(stored));
  return ScrambleModule::DoKUnScaramble(
      std::string_view(fields.constData(), static_cast<size_t>(fields.size())));
}

void LoadKeyEncodings(EngineTables& tables, const StoredLists& lists) {
  // The Mac and PC U.S. lists come from the same stored U.S. lists; only the Arabic layouts differ
  // between the two.
  loadKeyList(tables.KeyListMc, lists.UsKeys);
  loadKeyList(tables.KeyListMcSh, lists.UsShiftKeys);
  loadKeyList(tables.KeyListMcAr, lists.MacArabicKeys);
  loadKeyList(tables.KeyListMcArSh, lists.MacArabicShiftKeys);
  loadKeyList(tables.KeyListPc, lists.UsKeys);
  loadKeyList(tables.KeyListPcSh, lists.UsShiftKeys);
  loadKeyList(tables.KeyListPcAr, lists.PcArabicKeys);
  loadKeyList(tables.KeyListPcArSh, lists.PcArabicShiftKeys);
  loadKeyList(tables.KeyboardKeyList, lists.OnScreenKeys);
  loadKeyList(tables.KeyboardKeyShList, lists.OnScreenShiftKeys);
}

void LoadCodePoints(EngineTables& tables, const StoredLists& lists) {
  {
    const std::u32string text = DecodeKeys(lists.Letters);
    int32_t row = 1;
    // Keys are each letter line's first character and values its 1-based row, the reverse
    // direction of the form dictionaries below.
    for (const auto line : lines(text)) tables.CPDict_Master.insert(firstCodePoint(line), row++);
  }
  const std::pair<const std::string*, CodeDict*> formLists[] = {
      {&lists.LeftForms, &tables.CPDict_Left},
      {&lists.MiddleForms, &tables.CPDict_Middle},
      {&lists.RightForms, &tables.CPDict_Right},
      {&lists.IsolatedForms, &tables.CPDict_Isolated}};
  for (const auto& [stored, dict] : formLists) {
    const std::u32string text = DecodeKeys(*stored);
    int32_t row = 1;
    // Form dictionaries map row to form code point, so their row numbers must line up with the
    // letter list.
    for (const auto line : lines(text)) dict->insert(row++, firstCodePoint(line));
  }
  {
    const std::u32string text = DecodeKeys(lists.ForcedFinal);
    int32_t row = 1;
    for (const auto line : lines(text))
      tables.CPDict_Forced_Final.insert(firstCodePoint(line), ++row);
  }
  {
    const std::u32string letters = DecodeKeys(lists.Letters);
    const std::u32string flags = DecodeKeys(lists.FinalInListFlags);
    const auto letterLines = lines(letters);
    const auto flagLines = lines(flags);
    // Flags pair with letters by line index. A letter with no flag line gets an empty text, which
    // buildFacts reads as 0, so that letter is not final in list.
    for (size_t i = 0; i < letterLines.size(); ++i) {
      tables.CPDict_Final_In_List.insert(
          firstCodePoint(letterLines[i]),
          i < flagLines.size() ? toQString(flagLines[i]) : QString());
    }
  }
  {
    const std::u32string text = DecodeKeys(lists.ForcedFinalExceptions);
    int32_t row = 1;
    for (const auto line : lines(text))
      tables.CPDict_Forced_Final_Excep.insert(firstCodePoint(line), row++);
  }
  // Indices run on across the ranges, so U+0600 gets 1 and U+0750 gets 257. Every index is at
  // least 1, which the Arabic tests require.
  int32_t index = 1;
  for (const Range& range : kArabicRanges) {
    for (char32_t c = range.first; c <= range.last; ++c)
      tables.CPDict_BiDiKeys.insert(decimalKey(c), index++);
  }
  // Pass 0 maps U+0660–U+0669 to the Latin digits 0–9. Pass 1 adds 0x90 and maps U+06F0–U+06F9 the
  // same way.
  for (int pass = 0; pass < 2; ++pass) {
    for (char32_t d = 0; d < 10; ++d) {
      const QString latin(QChar(u'0' + d));
      tables.ArabicNumaralDict.insert(QString(QChar(char16_t(0x0660 + d + (pass ? 0x90 : 0)))),
                                      latin);
    }
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (char32_t d = 0; d < 10; ++d)
      tables.LatinNumaralDict.insert(QString(QChar(u'0' + d)),
                                     QString(QChar(char16_t(0x0660 + d))));
  }
  {
    const std::u32string text = DecodeKeys(lists.KeyNames);
    for (const auto line : lines(text)) {
      // With a tab, the name is the text between the first and second tab. A line with no tab keys
      // its first character to an empty name.
      const size_t tab = line.find(U'\t');
      const std::u32string_view first = line.substr(0, tab);
      QString name;
      if (tab != std::u32string_view::npos) {
        const std::u32string_view rest = line.substr(tab + 1);
        name = toQString(rest.substr(0, rest.find(U'\t')));
      }
      tables.KeyboardKeyNameDict.insert(firstCodePoint(first), name);
    }
  }
  // buildFacts needs every dictionary above. loadInputFilter must follow it, because it adds bits
  // to the CharFlags that buildFacts reassigns.
  buildFacts(tables);
  loadInputFilter(tables, lists);
  // What the export looks up for each character is worked out from these again.
  tables.LineCharacters.clear();
}

// Each row's source is first part then second part, and the reverse source swaps them; both map to
// the same ligature text. A missing field reads as empty.
void LoadLigatureRows(EngineTables& tables, const StoredLists& lists, bool allLigatures) {
  const std::u32string ligatures = DecodeKeys(lists.LigatureTexts);
  const std::u32string seconds = DecodeKeys(lists.LigatureSecondParts);
  const std::u32string firsts = DecodeKeys(lists.LigatureFirstParts);
  tables.LigatureDict = TextByRow();
  tables.LigatureDictSource = TextByRow();
  tables.LigatureDictSourceReverse = TextByRow();
  const auto ligatureFields = lines(ligatures);
  const auto secondFields = lines(seconds);
  const auto firstFields = lines(firsts);
  const auto field = [](const std::vector<std::u32string_view>& fields, size_t i) {
    return i < fields.size() ? std::u32string(fields[i]) : std::u32string();
  };
  // Without allLigatures, exactly 11 rows are built even when the lists are shorter. Missing rows
  // come out empty, and indexLigatures skips them.
  const size_t rows = allLigatures ? ligatureFields.size() : 11;
  tables.LigatureRows.clear();
  tables.LigatureRowsReverse.clear();
  for (size_t i = 0; i < rows; ++i) {
    const auto row = static_cast<int32_t>(i + 1);
    tables.LigatureDict.insert(row, field(ligatureFields, i));
    tables.LigatureDictSource.insert(row, field(firstFields, i) + field(secondFields, i));
    tables.LigatureDictSourceReverse.insert(row, field(secondFields, i) + field(firstFields, i));
    // The vectors are index-aligned with the dictionaries, so vector index i holds dictionary row
    // i + 1.
    tables.LigatureRows.emplace_back(tables.LigatureDictSource.value(row),
                                     tables.LigatureDict.value(row));
    tables.LigatureRowsReverse.emplace_back(tables.LigatureDictSourceReverse.value(row),
                                            tables.LigatureDict.value(row));
  }
  indexLigatures(tables);
  deriveFromLigatures(tables);
}

void LoadTables(EngineTables& tables, const StoredLists& lists, bool allLigatures) {
  // Everything is reset here first, because the loaders insert into these dictionaries rather than
  // replacing them.
  tables.InputKeyDict = CodeDict();
  tables.InputKeyShDict = CodeDict();
  tables.OutputKeyDict = CodeDict();
  tables.OutputKeyShDict = CodeDict();
  tables.CPDict_Master = CodeDict();
  tables.CPDict_Left = CodeDict();
  tables.CPDict_Middle = CodeDict();
  tables.CPDict_Right = CodeDict();
  tables.CPDict_Isolated = CodeDict();
  tables.CPDict_Forced_Final = CodeDict();
  tables.CPDict_Final_In_List.clear();
  tables.CPDict_Forced_Final_Excep = CodeDict();
  tables.CPDict_BiDiKeys.clear();
  tables.LigatureDict = TextByRow();
  tables.LigatureDictSource = TextByRow();
  tables.LigatureDictSourceReverse = TextByRow();
  tables.LigatureRows.clear();
  tables.LigatureRowsReverse.clear();
  tables.LigatureKeys.clear();
  tables.LigatureKeysReverse.clear();
  tables.KeyboardKeyNameDict.clear();
  tables.VavMasterDict.clear();
  tables.VavExpDict = TextByRow();
  tables.KeyboardKeyDict = CodeDict();
  tables.KeyboardKeyShiftDict = CodeDict();
  tables.ArabicNumaralDict.clear();
  tables.LatinNumaralDict.clear();
  LoadKeyEncodings(tables, lists);
  LoadLigatureRows(tables, lists, allLigatures);
  // Runs after the ligature rows; it builds the facts and the input-filter flags last, from
  // everything it has loaded.
  LoadCodePoints(tables, lists);
  ExportModule::LoadVAVReferences(tables, lists);
  tables.TextBreakeSpace = U" ";
}

}  // namespace KeyCodeSystemModule
