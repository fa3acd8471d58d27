#include <gtest/gtest.h>
#include <unicode/ushape.h>

#include <QString>

#include "engine/export/EngineSetup.h"
#include "engine/tables/KeyCodeSystemModule.h"
#include "engine/tables/NumberText.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using KeyCodeSystemModule::EngineTables;
using KeyCodeSystemModule::lookup;
using KeyCodeSystemModule::StoredLists;

QString text(char32_t c) { return QString::fromUcs4(&c, 1); }

TEST(EngineTables, ArabicRangeSetHasItsFourRanges) {
  const auto& keys = EngineTest::builtInTables().CPDict_BiDiKeys;
  EXPECT_EQ(keys.size(), 1136);
  const std::pair<const char*, int> present[] = {{"1536", 1},    {"1791", 256},  {"1872", 257},
                                                 {"1919", 304},  {"64336", 305}, {"65023", 992},
                                                 {"65136", 993}, {"65279", 1136}};
  for (const auto& [key, index] : present)
    EXPECT_EQ(keys.value(QString::fromLatin1(key), -1), index) << key;
  for (const char* absent :
       {"1535", "1792", "1871", "1920", "64335", "65024", "65135", "65280", "01575"})
    EXPECT_EQ(keys.value(QString::fromLatin1(absent), -1), -1) << absent;
}

TEST(EngineTables, NumeralMaps) {
  const EngineTables& t = EngineTest::builtInTables();
  EXPECT_EQ(t.ArabicNumaralDict.size(), 20);
  EXPECT_EQ(t.ArabicNumaralDict.value(text(0x0663)), u"3");
  EXPECT_EQ(t.ArabicNumaralDict.value(text(0x06F3)), u"3");
  EXPECT_EQ(t.LatinNumaralDict.size(), 10);
  EXPECT_EQ(t.LatinNumaralDict.value(QStringLiteral("3")), text(0x0663));
}

// Each letter's forms are the ones ICU gives it at the start, middle and end of a joined group.
TEST(EngineTables, LetterFormsMatchIcuShaping) {
  const EngineTables& t = EngineTest::builtInTables();
  const auto shape = [](std::u16string in) {
    UErrorCode status = U_ZERO_ERROR;
    std::u16string out(in.size() + 4, u'\0');
    const int32_t n = u_shapeArabic(
        in.data(), static_cast<int32_t>(in.size()), out.data(), static_cast<int32_t>(out.size()),
        U_SHAPE_LETTERS_SHAPE | U_SHAPE_LENGTH_FIXED_SPACES_NEAR, &status);
    EXPECT_TRUE(U_SUCCESS(status));
    out.resize(static_cast<size_t>(n));
    return out;
  };
  const char16_t beh = 0x0628;
  int letters = 0;
  int shapedByIcu = 0;
  for (auto it = t.CPDict_Master.cbegin(); it != t.CPDict_Master.cend(); ++it) {
    const auto c = static_cast<char16_t>(it.key());
    if (c == 0x0640 || c >= 0xFB50) continue;  // tatweel and the lam-alef ligature letters
    ++letters;
    const int32_t row = it.value();
    const std::u16string isolated = shape({c});
    const std::u16string initial = shape({c, beh});
    const std::u16string medial = shape({beh, c, beh});
    const std::u16string final = shape({beh, c});
    // ICU 72 shapes only the letters of its own joining table (the basic Arabic letters and a
    // few more); it leaves the others as they are in every position, and says nothing of them.
    if (isolated[0] == c && initial[0] == c && final[1] == c) continue;
    ++shapedByIcu;
    const struct {
      const KeyCodeSystemModule::CodeDict* table;
      char16_t icu;
      const char* name;
    } forms[] = {{&t.CPDict_Right, initial[0], "initial"},
                 {&t.CPDict_Middle, medial[1], "medial"},
                 {&t.CPDict_Left, final[1], "final"},
                 {&t.CPDict_Isolated, isolated[0], "isolated"}};
    for (const auto& form : forms) {
      const int32_t ours = lookup(*form.table, row);
      if (ours > 0) {
        EXPECT_EQ(ours, form.icu) << std::hex << int(c) << " " << form.name;
      } else {
        // No such form: ICU leaves the letter unjoined on that side (its isolated form or itself).
        EXPECT_TRUE(form.icu == isolated[0] || form.icu == c || form.icu == final[1])
            << std::hex << int(c) << " " << form.name;
      }
    }
    // A flagged letter is one that ICU never joins to the next letter.
    const bool flagged =
        KeyCodeSystemModule::readInt32(t.CPDict_Final_In_List.value(it.key())) == 1;
    EXPECT_EQ(flagged, initial[0] == isolated[0]) << std::hex << int(c);
  }
  EXPECT_EQ(letters, 76);
  EXPECT_GE(shapedByIcu, 40);
}

TEST(EngineTables, LettersOfTheTablesAndTheirRows) {
  const EngineTables& t = EngineTest::builtInTables();
  EXPECT_EQ(t.CPDict_Master.size(), 81);  // 76 letters, tatweel, four lam-alef ligatures
  for (auto it = t.CPDict_Master.cbegin(); it != t.CPDict_Master.cend(); ++it)
    EXPECT_TRUE(KeyCodeSystemModule::isArabic(t, static_cast<char32_t>(it.key())));
  const int32_t tatweel = lookup(t.CPDict_Master, 0x0640);
  for (const auto* table : {&t.CPDict_Right, &t.CPDict_Middle, &t.CPDict_Left, &t.CPDict_Isolated})
    EXPECT_EQ(lookup(*table, tatweel), 0);
  EXPECT_EQ(t.CPDict_Final_In_List.value(0x0640), u"0");
  // The PC Arabic lam-alef keys join to the letter before them.
  EXPECT_EQ(lookup(t.CPDict_Left, lookup(t.CPDict_Master, 0xFEFB)), 0xFEFC);
  EXPECT_EQ(t.CPDict_Final_In_List.value(0xFEFB), u"1");
  // Transparent marks: the harakat, shadda, superscript alef, Quranic marks.
  EXPECT_EQ(t.CPDict_Forced_Final_Excep.size(), 53);
  for (const int32_t mark : {0x064B, 0x064E, 0x0651, 0x0652, 0x0670, 0x06D6, 0x061C})
    EXPECT_GT(lookup(t.CPDict_Forced_Final_Excep, mark), 0) << std::hex << mark;
  EXPECT_EQ(lookup(t.CPDict_Forced_Final_Excep, 0x0628), -1);
  EXPECT_EQ(t.KeyboardKeyNameDict.value(0x0623), u"Alef with Hamza Above");
  EXPECT_EQ(t.KeyboardKeyNameDict.value('a'), u"Latin Small Letter A");
}

TEST(EngineTables, KeyListsAreOneLengthAndMatchThePublishedLayouts) {
  const EngineTables& t = EngineTest::builtInTables();
  for (const auto* list : {&t.KeyListMc, &t.KeyListMcSh, &t.KeyListMcAr, &t.KeyListMcArSh,
                           &t.KeyListPc, &t.KeyListPcSh, &t.KeyListPcAr, &t.KeyListPcArSh})
    EXPECT_EQ(list->size(), 47);
  EXPECT_EQ(t.KeyListPc, t.KeyListMc);
  EXPECT_EQ(t.KeyListPcSh, t.KeyListMcSh);
  // The on-screen keys, row by row as the keyboard draws them, Return last.
  const auto text = [](const KeyCodeSystemModule::KeyList& list) {
    QString out;
    for (const int32_t code : list) out += QChar(char16_t(code));
    return out;
  };
  EXPECT_EQ(text(t.KeyboardKeyList), u"qwertyuiop[]asdfghjkl;'\\`zxcvbnm,./\r");
  EXPECT_EQ(text(t.KeyboardKeyShList), u"QWERTYUIOP{}ASDFGHJKL:\"|~ZXCVBNM<>?\r");
  // Typed U.S. key -> (Mac Arabic, PC Arabic), unshifted and shifted. The digit keys map to
  // nothing, so that a typed digit takes the document's number format.
  const auto at = [&](const KeyCodeSystemModule::KeyList& typed,
                      const KeyCodeSystemModule::KeyList& out,
                      char key) { return out.value(typed.indexOf(key), -2); };
  const struct {
    char key;
    int32_t mac, pc;
  } plain[] = {{'q', 0x0636, 0x0636}, {'h', 0x0627, 0x0627},  {'j', 0x062A, 0x062A},
               {'[', 0x062C, 0x062C}, {'\'', 0x061B, 0x0637}, {'`', 0x0640, 0x0630},
               {'b', 0x0632, 0xFEFB}, {'1', -1, -1},          {'m', 0x0648, 0x0629},
               {'x', 0x0637, 0x0621}, {',', 0x060C, 0x0648},  {'/', '/', 0x0638}};
  for (const auto& k : plain) {
    EXPECT_EQ(at(t.KeyListMc, t.KeyListMcAr, k.key), k.mac) << k.key;
    EXPECT_EQ(at(t.KeyListPc, t.KeyListPcAr, k.key), k.pc) << k.key;
  }
  const struct {
    char key;
    int32_t mac, pc;
  } shifted[] = {{'Q', 0x064E, 0x064E}, {'H', 0x0622, 0x0623}, {'B', 0x0623, 0xFEF5},
                 {'?', 0x061F, 0x061F}, {'G', -1, 0xFEF7},     {'F', 0x0670, '['},
                 {'T', 0x064F, 0xFEF9}};
  for (const auto& k : shifted) {
    EXPECT_EQ(at(t.KeyListMcSh, t.KeyListMcArSh, k.key), k.mac) << k.key;
    EXPECT_EQ(at(t.KeyListPcSh, t.KeyListPcArSh, k.key), k.pc) << k.key;
  }
  // Keys with nothing on them are -1, never 0.
  for (const auto* list : {&t.KeyListMcAr, &t.KeyListMcArSh, &t.KeyListPcAr, &t.KeyListPcArSh})
    EXPECT_FALSE(list->contains(0));
  EXPECT_EQ(at(t.KeyListMcSh, t.KeyListMcArSh, 'L'), -1);
  EXPECT_EQ(at(t.KeyListMcSh, t.KeyListMcArSh, '~'), -1);
}

TEST(EngineTables, SettingUpTwiceGivesTheSameTables) {
  ScrambleModule::SetKeyPiecesFromBuild();
  EngineTables t;
  KeyCodeSystemModule::SetupArabicCodeDicts(t, StoredLists::builtIn(), false);
  t.InputKeyDict.insert(97, 5);
  KeyCodeSystemModule::SetupArabicCodeDicts(t, StoredLists::builtIn(), false);
  const EngineTables& once = EngineTest::builtInTables();
  EXPECT_EQ(t.KeyListMc, once.KeyListMc);
  EXPECT_EQ(t.KeyboardKeyShList, once.KeyboardKeyShList);
  EXPECT_EQ(t.CPDict_Master, once.CPDict_Master);
  EXPECT_EQ(t.CPDict_BiDiKeys.size(), 1136);
  EXPECT_EQ(t.LigatureDict.size(), 11);
  EXPECT_TRUE(t.InputKeyDict.isEmpty());
  EXPECT_EQ(t.TextBreakeSpace, U" ");
}

// The loaders on lists of our own: rows, empty lines, first characters, tabs, trailing CRs.
TEST(EngineTables, LoadersReadTheLineFormat) {
  StoredLists lists = StoredLists::builtIn();
  lists.Letters = EngineTest::stored(U"\u0628\r\rxyz\r\u0628");  // beh twice, an empty row
  lists.LeftForms = EngineTest::stored(U"A\rB\rC\rD");
  lists.ForcedFinal = EngineTest::stored(U"\u0633\r\u0634");
  lists.FinalInListFlags = EngineTest::stored(U"1\r0");
  lists.KeyNames = EngineTest::stored(U"X\tName\tmore\rY");
  lists.UsKeys = EngineTest::stored(U"97\r-1\rq\r");
  EngineTables t;
  KeyCodeSystemModule::SetupArabicCodeDicts(t, lists, false);
  EXPECT_EQ(lookup(t.CPDict_Master, 0x0628), 4);  // the later row wins
  EXPECT_EQ(lookup(t.CPDict_Master, 'x'), 3);     // only the first character counts
  EXPECT_EQ(lookup(t.CPDict_Master, 0), 2);       // the empty line keeps its row
  EXPECT_EQ(lookup(t.CPDict_Left, 1), 'A');
  EXPECT_EQ(lookup(t.CPDict_Left, 4), 'D');
  EXPECT_EQ(lookup(t.CPDict_Forced_Final, 0x0633), 2);
  EXPECT_EQ(lookup(t.CPDict_Forced_Final, 0x0634), 3);
  EXPECT_EQ(t.CPDict_Final_In_List.value('x', QStringLiteral("absent")),
            QString());                                        // no flags line 3
  EXPECT_EQ(t.CPDict_Final_In_List.value(0x0628), QString());  // row 4's flag
  EXPECT_EQ(t.KeyboardKeyNameDict.value('X'), u"Name");
  EXPECT_EQ(t.KeyboardKeyNameDict.value('Y', QStringLiteral("absent")), QString());
  EXPECT_EQ(t.KeyListMc, (KeyCodeSystemModule::KeyList{97, -1, 0, 0}));
  EXPECT_EQ(t.KeyListPc, t.KeyListMc);
}

}  // namespace
