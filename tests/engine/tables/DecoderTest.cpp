/*
 * Checks the decoding side of the stored lists. DoKUnScaramble reads decimal fields into code
 * points. Decrypt and DoUnscramble turn a stored base64 item back into its text. DecodeKeys
 * inverts the encoder on line-broken text, on random text and on every built-in list. Deciphering
 * needs SetKeyPiecesFromBuild to have run first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "engine/tables/KeyCodeSystemModule.h"
#include "engine/tables/ScrambleModule.h"
#include "tests/engine/EngineTestSupport.h"
#include "tools/StoredListNames.h"

namespace {

using ScrambleModule::DoKUnScaramble;

// Each field between "<</|\>>" separators becomes one code point. An empty field, a field with no
// leading number, or a value that is no scalar value (55296, 1114112, -5) reads as U+0000, so a
// field is never dropped.
TEST(DoKUnScaramble, ReadsEveryFieldAsOneCodePoint) {
  const struct {
    const char* fields;
    std::u32string expected;
  } cases[] = {
      {"65<</|\\>>66", U"AB"},
      {"1576", U"\u0628"},
      {"65<</|\\>>13<</|\\>>66", U"A\rB"},
      {"65<</|\\>>", std::u32string(U"A") + U'\0'},                   // trailing separator
      {"65<</|\\>><</|\\>>66", std::u32string(U"A") + U'\0' + U"B"},  // empty field
      {"x", std::u32string(1, U'\0')},                                // not a number
      {"", std::u32string(1, U'\0')},
      {"65<</|>>66", U"A"},        // a cut separator is part of the field
      {"66abc<</|\\>>9", U"B\t"},  // the leading number counts
      {"128512", U"\U0001F600"},   // beyond the BMP
      {"552960", U"\U00087000"},   // begins with the digits of a surrogate
      {"57343<</|\\>>57344<</|\\>>1114111", std::u32string(1, U'\0') + U"\uE000\U0010FFFF"},
      {"55296<</|\\>>1114112<</|\\>>-5<</|\\>>99999999999", std::u32string(4, U'\0')},
  };
  for (const auto& c : cases) EXPECT_EQ(DoKUnScaramble(c.fields), c.expected) << c.fields;
}

TEST(Decrypt, ReadsTheDecipheredHexadecimalText) {
  // The key pieces must be set before deciphering, since the item is encoded with the build key.
  ScrambleModule::SetKeyPiecesFromBuild();
  const std::string stored = StoredEncoding::encodeHexItem("ABC", EngineTest::buildKey());
  // The deciphered text is "414243".
  EXPECT_EQ(ScrambleModule::DoUnscramble(ScrambleModule::decodeBase64Lines(stored)),
            QByteArray("414243"));
  // Decrypt goes one step further than DoUnscramble and reads each pair of hex digits as a byte:
  // 41, 42 and 43 give "ABC".
  EXPECT_EQ(ScrambleModule::Decrypt(stored), QByteArray("ABC"));
}

TEST(DecodeKeys, LineBreaksInTheBase64AreSkipped) {
  std::u32string plain;
  // The 256 code points U+0600 to U+06FF make a stored item long enough to be cut into lines with
  // CR.
  for (char32_t c = 0x0600; c < 0x0700; ++c) plain += c;
  const std::string stored = EngineTest::stored(plain);
  ASSERT_NE(stored.find('\r'), std::string::npos);  // long enough to be cut into lines
  std::string joined, crlf;
  // joined drops every CR, and crlf turns each CR into CR LF CR, so the decoder must skip both LF
  // and CR wherever they fall.
  for (const char c : stored) {
    if (c != '\r') joined += c;
    crlf += c == '\r' ? std::string("\r\n\r") : std::string(1, c);
  }
  EXPECT_EQ(KeyCodeSystemModule::DecodeKeys(stored), plain);
  EXPECT_EQ(KeyCodeSystemModule::DecodeKeys(joined), plain);
  EXPECT_EQ(KeyCodeSystemModule::DecodeKeys(crlf), plain);
}

TEST(DecodeKeys, InvertsTheEncoderOnAnyText) {
  auto* random = QRandomGenerator::global();
  for (int round = 0; round < 50; ++round) {
    std::u32string plain;
    const int length = 1 + random->bounded(200);
    for (int i = 0; i < length; ++i) {
      char32_t c;
      // Draws are from 0 to 0x10FFFF, and surrogates are drawn again, so every text is made only
      // of scalar values, with lengths from 1 to 200.
      do c = static_cast<char32_t>(random->bounded(0x110000));
      while (c >= 0xD800 && c <= 0xDFFF);
      plain += c;
    }
    EXPECT_EQ(KeyCodeSystemModule::DecodeKeys(EngineTest::stored(plain)), plain);
  }
}

// Every list built into the program decodes to exactly what the generator wrote.
TEST(DecodeKeys, BuiltInListsDecodeToTheGeneratedText) {
  ScrambleModule::SetKeyPiecesFromBuild();
  const auto& lists = KeyCodeSystemModule::StoredLists::builtIn();
  const std::string* members[] = {&lists.Letters,
                                  &lists.LeftForms,
                                  &lists.MiddleForms,
                                  &lists.RightForms,
                                  &lists.IsolatedForms,
                                  &lists.ForcedFinal,
                                  &lists.FinalInListFlags,
                                  &lists.ForcedFinalExceptions,
                                  &lists.KeyNames,
                                  &lists.UsKeys,
                                  &lists.UsShiftKeys,
                                  &lists.MacArabicKeys,
                                  &lists.MacArabicShiftKeys,
                                  &lists.PcArabicKeys,
                                  &lists.PcArabicShiftKeys,
                                  &lists.OnScreenKeys,
                                  &lists.OnScreenShiftKeys,
                                  &lists.InputFilter,
                                  &lists.LigatureTexts,
                                  &lists.LigatureSecondParts,
                                  &lists.LigatureFirstParts,
                                  &lists.VavCodePoints,
                                  &lists.VavFirstCodes,
                                  &lists.VavSecondCodes};
  // Index i pairs a member with a name, so the array must hold one member per stored list name, in
  // the same order.
  static_assert(std::size(members) == StoredListNames::All.size());
  for (size_t i = 0; i < std::size(members); ++i) {
    const QString name = QString::fromLatin1(
        StoredListNames::All[i].data(), static_cast<qsizetype>(StoredListNames::All[i].size()));
    // The generator's plain text for each list is read as UTF-8 from name.txt in
    // AK_ENGINE_LISTS_DIR.
    QFile plain(QStringLiteral(AK_ENGINE_LISTS_DIR) + u'/' + name + QStringLiteral(".txt"));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly)) << qPrintable(name);
    const std::u32string expected = QString::fromUtf8(plain.readAll()).toStdU32String();
    EXPECT_FALSE(expected.empty()) << qPrintable(name);
    EXPECT_EQ(KeyCodeSystemModule::DecodeKeys(*members[i]), expected) << qPrintable(name);
    // Every stored byte must be a base64 character or the CR that cuts the lines.
    for (const char c : *members[i]) {
      const bool base64 = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' ||
                          c == '=' || c == '\r';
      ASSERT_TRUE(base64) << qPrintable(name);
    }
  }
}

}  // namespace
