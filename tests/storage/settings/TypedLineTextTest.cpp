/*
 * Tests TypedLineText, which writes each storable entry of a SettingsDict as one line of key,
 * value and type code separated by "<<<&&>>>", and reads such lines back into a dictionary. The
 * codes the cases use are 8 for text, 2 for Int32, 5 for Double, 11 for Boolean, 7 for a date and
 * 16 for a colour. The helpers written and readBack wrap the two directions for dictionaries built
 * in place. The file also checks DictionaryModule's file round trip, and sameOnceStored, which
 * compares two dictionaries as storing would leave them.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/Globals.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/TypedLineText.h"
#include "tests/support/TempFolder.h"

namespace {

QByteArray written(std::initializer_list<std::pair<QString, SettingValue>> entries) {
  SettingsDict d;
  for (const auto& [k, v] : entries) d.set(k, v);
  return TypedLineText::write(d);
}

// Reads into an empty dictionary, so only keys from the text can appear in it.
SettingsDict readBack(const QByteArray& text) {
  SettingsDict d;
  TypedLineText::read(text, d);
  return d;
}

TEST(TypedLineText, WritesOneLinePerStorableEntry) {
  struct Case {
    SettingValue value;
    const char* line;  // nullptr: no line at all
  } cases[] = {
      {QString("Geeza Pro"), "k<<<&&>>>Geeza Pro<<<&&>>>8\n"},
      {QString("a\r\nb"), "k<<<&&>>>a:::13::::::10:::b<<<&&>>>8\n"},
      {int32_t{32}, "k<<<&&>>>32<<<&&>>>2\n"},
      {int32_t{-7}, "k<<<&&>>>-7<<<&&>>>2\n"},
      {1734567890.0, "k<<<&&>>>1734567890<<<&&>>>5\n"},
      {0.25, "k<<<&&>>>0.25<<<&&>>>5\n"},
      {true, "k<<<&&>>>True<<<&&>>>11\n"},
      {false, nullptr},
      {SettingDate{86400}, "k<<<&&>>>86400<<<&&>>>7\n"},
      {SettingColour{255, 0, 128}, "k<<<&&>>>255:0:128<<<&&>>>16\n"},
      {std::monostate{}, nullptr},
  };
  // Each CR or LF inside text is written as its character code between ":::" marks, so a value
  // never breaks its line. A false boolean, an empty value and an empty dictionary write nothing.
  for (const auto& c : cases) {
    const QByteArray out = written({{"k", c.value}});
    EXPECT_EQ(out, QByteArray(c.line ? c.line : ""))
        << SettingConvert::toText(c.value).toStdString();
  }
  EXPECT_TRUE(written({}).isEmpty());
}

TEST(TypedLineText, ReadsLinesAsThePartsSay) {
  struct Case {
    const char* text;
    const char* key;
    SettingValue expected;  // no value: the key must be missing
  } cases[] = {
      {"k<<<&&>>>a:::13::::::10:::b<<<&&>>>8\n", "k", QString("a\r\nb")},
      {"k<<<&&>>>x:::10:::y<<<&&>>>8", "k", QString("x\ny")},
      {"k<<<&&>>>32<<<&&>>>2\n", "k", 32.0},
      {"k<<<&&>>>-7.5<<<&&>>>5\n", "k", -7.5},
      {"k<<<&&>>>12pt<<<&&>>>2\n", "k", 12.0},
      {"k<<<&&>>>True<<<&&>>>11\n", "k", true},
      {"k<<<&&>>>False<<<&&>>>11\n", "k", std::monostate{}},
      {"k<<<&&>>>86400<<<&&>>>7\n", "k", SettingDate{86400}},
      {"k<<<&&>>>255:0:128<<<&&>>>16\n", "k", SettingColour{255, 0, 128}},
      {"k<<<&&>>>300:-4:9<<<&&>>>16\n", "k", SettingColour{255, 0, 9}},
      {"k<<<&&>>>v<<<&&>>>3\n", "k", std::monostate{}},          // unknown code
      {"k<<<&&>>>v\n", "k", std::monostate{}},                   // fewer than three fields
      {"k<<<&&>>>v<<<&&>>>\n", "k", std::monostate{}},           // empty code
      {"k<<<&&>>>v<<<&&>>>8<<<&&>>>more\n", "k", QString("v")},  // more than three fields
  };
  // Reading turns both code 2 and code 5 into Double, and takes the leading number of "12pt". It
  // clamps colour parts to 0..255, so 300:-4:9 becomes 255:0:9. It needs no final newline. False,
  // an unknown or empty code, or fewer than three fields leave the key out, and any field after
  // the third is ignored.
  for (const auto& c : cases) {
    const SettingsDict d = readBack(c.text);
    EXPECT_EQ(d.value(c.key), c.expected) << c.text;
    // An empty expected value means the key must be absent, which a value comparison alone would
    // not prove.
    if (std::holds_alternative<std::monostate>(c.expected)) {
      EXPECT_FALSE(d.hasKey(c.key)) << c.text;
    }
  }
}

TEST(TypedLineText, AcceptsEveryLineEndAndKeepsReadingAfterBadLines) {
  for (const char* eol : {"\n", "\r", "\r\n"}) {
    const QByteArray text = QByteArray("a<<<&&>>>1<<<&&>>>2") + eol + "bad line" + eol +
                            "b<<<&&>>>x<<<&&>>>3" + eol + "c<<<&&>>>text<<<&&>>>8" + eol;
    const SettingsDict d = readBack(text);
    // For each line ending, "bad line" and the unknown code 3 are skipped, and reading goes on,
    // leaving only a and c.
    EXPECT_EQ(d.count(), 2) << eol;
    EXPECT_EQ(d.value("a"), SettingValue{1.0});
    EXPECT_EQ(d.value("c"), SettingValue{QString("text")});
  }
}

TEST(TypedLineText, Int32ComesBackAsDoubleAndIsThenWrittenAsDouble) {
  const SettingsDict once =
      readBack(written({{"Size", int32_t{32}}, {"Off", false}, {"On", true}}));
  EXPECT_EQ(once.value("Size"), SettingValue{32.0});
  EXPECT_FALSE(once.hasKey("Off"));
  // After one round trip, Size is a Double and is written with code 5, and the dropped false
  // writes no line.
  EXPECT_EQ(TypedLineText::write(once), "Size<<<&&>>>32<<<&&>>>5\nOn<<<&&>>>True<<<&&>>>11\n");
}

TEST(TypedLineText, ReadingReplacesOnlyTheKeysItReads) {
  SettingsDict d;
  d.set("keep", "old");
  d.set("k", "old");
  // Reading overwrites only the keys its lines name and keeps every other entry.
  TypedLineText::read("k<<<&&>>>new<<<&&>>>8\n", d);
  EXPECT_EQ(d.value("keep"), SettingValue{QString("old")});
  EXPECT_EQ(d.value("k"), SettingValue{QString("new")});
}

TEST(TypedLineText, DoublesSurviveTheRoundTrip) {
  for (double v : {0.1, 1e-300, 123456789.123, -0.0, 1.7976931348623157e308, 1765000000.0}) {
    const SettingsDict d = readBack(written({{"v", v}}));
    // Doubles from the smallest to the largest magnitude must come back exactly.
    EXPECT_EQ(std::get<double>(d.value("v")), v);
  }
}

TEST(DictionaryFiles, WriteAndReadThroughFiles) {
  ScopedTempFolder temp;
  auto d = makeSettingsDict();
  d->set("Font", "Geeza Pro");
  d->set("Size", int32_t{32});
  const QString path = temp.path() + "/dict.txt";
  ASSERT_TRUE(DictionaryModule::DictionerytoString(d, path));
  // The callers pass new names only: an existing file is not replaced.
  EXPECT_FALSE(DictionaryModule::DictionerytoString(d, path));
  // Refusing an existing file reports "Dict Engine-001".
  EXPECT_EQ(Globals::CurrentExceptonNo, "Dict Engine-001");

  auto back = makeSettingsDict();
  ASSERT_TRUE(DictionaryModule::StringtoDictionary(back, path));
  EXPECT_EQ(back->value("Font"), SettingValue{QString("Geeza Pro")});
  EXPECT_EQ(back->value("Size"), SettingValue{32.0});

  // A missing file is no error: false, nothing reported, the dictionary unchanged.
  Globals::CurrentExceptonNo.clear();
  EXPECT_FALSE(DictionaryModule::StringtoDictionary(back, temp.path() + "/missing"));
  EXPECT_TRUE(Globals::CurrentExceptonNo.isEmpty());
  EXPECT_EQ(back->count(), 2);
  // A null dictionary gives false and creates no file.
  EXPECT_FALSE(DictionaryModule::DictionerytoString(nullptr, temp.path() + "/none"));
  EXPECT_FALSE(QFile::exists(temp.path() + "/none"));
}

}  // namespace

TEST(TypedLineText, ADateBeyondTheStoredSecondsIsSkipped) {
  // Both dates, 22222222222222222222 and its negative, lie beyond the range of a signed 64-bit
  // count of seconds, so their lines are skipped and only ok remains.
  const SettingsDict d = readBack(
      "far<<<&&>>>22222222222222222222<<<&&>>>7\nnear<<<&&>>>-22222222222222222222<<<&&>>>7\n"
      "ok<<<&&>>>86400<<<&&>>>7\n");
  EXPECT_EQ(d.count(), 1);
  EXPECT_EQ(d.value("ok"), SettingValue{SettingDate{86400}});
}

// A dictionary compared with the same one after a save and a load, and with one changed in
// meaning: only the second is a change.
TEST(TypedLineText, TwoDictionariesDifferOnceStoredOnlyWhenAValueChangedInMeaning) {
  struct Case {
    const char* what;
    SettingValue before, after;  // no value: the key is absent
    bool same;
  } cases[] = {
      {"Int32 read back as a Double", int32_t{32}, 32.0, true},
      {"Int32 changed", int32_t{32}, int32_t{33}, false},
      {"Int32 against another Double", int32_t{32}, 32.5, false},
      {"Double unchanged", 1734567890.0, 1734567890.0, true},
      {"Double changed", 0.25, 0.5, false},
      {"True unchanged", true, true, true},
      {"True gone", true, std::monostate{}, false},
      {"True turned False", true, false, false},
      {"False dropped by the store", false, std::monostate{}, true},
      {"False turned True", false, true, false},
      {"text unchanged", QString("Geeza Pro"), QString("Geeza Pro"), true},
      {"text changed", QString("Geeza Pro"), QString("Arial"), false},
      {"text added", std::monostate{}, QString("System"), false},
      {"colour unchanged", SettingColour{255, 0, 128}, SettingColour{255, 0, 128}, true},
      {"colour outside the range", SettingColour{300, 0, 128}, SettingColour{255, 0, 128}, true},
      {"colour changed", SettingColour{255, 0, 128}, SettingColour{255, 0, 129}, false},
      {"unstorable value", std::monostate{}, std::monostate{}, true},
  };
  for (const Case& c : cases) {
    SettingsDict a, b;
    // In every case, other is an Int32 1 on one side and a Double 1.0 on the other, so each
    // comparison also checks that this difference alone is no change.
    a.set("other", int32_t{1});
    b.set("other", 1.0);
    // Index 0 is std::monostate, which here means the key is left out.
    if (c.before.index() != 0) a.set("k", c.before);
    if (c.after.index() != 0) b.set("k", c.after);
    EXPECT_EQ(TypedLineText::sameOnceStored(a, b), c.same) << c.what;
    // Both argument orders must give the same answer.
    EXPECT_EQ(TypedLineText::sameOnceStored(b, a), c.same) << c.what;
  }
}
