// The engine against ICU 72 over our own sentences (plain Arabic prose, mixed sentences of
// interface texts: Latin names, numbers, brackets, punctuation, bidi controls, vocalised
// lam-alef; and sentences with tokens glued to Arabic, markup tags, explicit marks before
// separators and before placeholders, ZWJ and ZWNJ): shaping with every switch at 0 against
// u_shapeArabic, and the visual order of export code 11 against ubidi with a right-to-left
// paragraph. The only differences, by design:
//  - isolated letters are written as the nominal letter (ICU's isolated forms are read so);
//  - the trailing blanks of a line are trimmed (ICU's are dropped before comparing);
//  - tokens are kept whole left to right ("%s", "C++", "--no-cache", "<b>"): ICU reorders a line
//    with each token's characters read as L. Which parts of a sentence are tokens is written out
//    by hand beside it (sentence-tokens.txt), not asked of the engine;
//  - an emoji sequence keeps its own order, where ICU turns it around code point by code point
//    (VisualOrderTest checks them; these sentences hold none);
//  - the engine keeps the harakat as combining marks, where ICU writes their spacing forms
//    (U+FE70..FE7F): those are read back as the marks.
#include <gtest/gtest.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ushape.h>
#include <unicode/utf16.h>

#include <QStringList>
#include <functional>
#include <map>

#include "engine/export/ExportModule.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

QStringList proseSentences() { return EngineTest::sentences("arabic-sentences.txt"); }
QStringList mixedSentences() { return EngineTest::sentences("mixed-sentences.txt"); }

// The hand-written tokens of the sentences that hold any: "sentence TAB token TAB token...".
// Sentences of the other files may be listed too.
const std::map<QString, QStringList>& tokensByHand() {
  static const std::map<QString, QStringList> tokens = [] {
    std::map<QString, QStringList> byHand;
    for (const QString& line : EngineTest::sentences("sentence-tokens.txt")) {
      QStringList fields = line.split(u'\t');
      const QString sentence = fields.takeFirst();
      byHand[sentence] = fields;
    }
    return byHand;
  }();
  return tokens;
}

// Every sentence once: the prose, the mixed sentences, then those only the token list holds.
QStringList allSentences() {
  QStringList all = proseSentences() + mixedSentences();
  for (const auto& [sentence, tokens] : tokensByHand())
    if (!all.contains(sentence)) all << sentence;
  return all;
}

QStringList handTokensOf(const QString& sentence) {
  const auto found = tokensByHand().find(sentence);
  return found == tokensByHand().end() ? QStringList() : found->second;
}

// ICU's isolated presentation forms read as the nominal letter, as the engine writes them.
std::u16string isolatedAsNominal(const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfkc = unorm2_getNFKCInstance(&status);
  std::u16string out;
  for (const char16_t c : text) {
    if (u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE) == U_DT_ISOLATED) {
      UChar parts[8];
      status = U_ZERO_ERROR;
      const int32_t n = unorm2_getRawDecomposition(nfkc, c, parts, 8, &status);
      if (U_SUCCESS(status) && n == 1) {
        out += parts[0];
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::u16string icuShape(const std::u16string& logical) {
  UErrorCode status = U_ZERO_ERROR;
  std::u16string out(logical.size() * 2 + 8, u'\0');
  const int32_t n = u_shapeArabic(logical.data(), static_cast<int32_t>(logical.size()), out.data(),
                                  static_cast<int32_t>(out.size()),
                                  U_SHAPE_LETTERS_SHAPE | U_SHAPE_LENGTH_GROW_SHRINK, &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  out.resize(static_cast<size_t>(std::max(0, n)));
  // ICU writes harakat as their spacing forms (U+FE70..FE7F, a blank or tatweel plus the mark);
  // the engine keeps the combining marks. Read them back as the marks.
  const UNormalizer2* nfkc = unorm2_getNFKCInstance(&status);
  for (char16_t& c : out) {
    if (c < 0xFE70 || c > 0xFE7F) continue;
    UChar parts[8];
    status = U_ZERO_ERROR;
    if (unorm2_getRawDecomposition(nfkc, c, parts, 8, &status) == 2 && U_SUCCESS(status))
      c = parts[1];
  }
  return out;
}

// The tokens of a line as ICU is to see them: each token character stands for a private-use
// character whose class the callback gives, the token's.
struct TokenStandIns {
  std::map<char32_t, char32_t> original;
  std::map<char32_t, UCharDirection> direction;
};
UCharDirection U_CALLCONV standInClass(const void* context, UChar32 c) {
  const auto* standIns = static_cast<const TokenStandIns*>(context);
  const auto found = standIns->direction.find(static_cast<char32_t>(c));
  return found != standIns->direction.end() ? found->second
                                            : static_cast<UCharDirection>(U_BIDI_CLASS_DEFAULT);
}

// ICU's visual order of a line (shaped, mirrored, marks after their letter), trailing blanks
// and NUL dropped; ICU reads each of the tokens (found in the line in their order) as L.
QString icuVisual(const QString& line, const QStringList& tokens) {
  std::u32string text = line.toStdU32String();
  TokenStandIns standIns;
  char32_t next = 0xF0000;
  size_t from = 0;
  for (const QString& token : tokens) {
    const std::u32string t = token.toStdU32String();
    const size_t at = text.find(t, from);
    EXPECT_NE(at, std::u32string::npos) << qPrintable(token) << " in " << qPrintable(line);
    if (at == std::u32string::npos) continue;
    for (size_t i = at; i < at + t.size(); ++i) {
      standIns.original[next] = text[i];
      standIns.direction[next] = U_LEFT_TO_RIGHT;
      text[i] = next++;
    }
    from = at + t.size();
  }
  const std::u16string shaped = icuShape(QString::fromStdU32String(text).toStdU16String());
  UErrorCode status = U_ZERO_ERROR;
  UBiDi* bidi = ubidi_open();
  ubidi_setClassCallback(bidi, standInClass, &standIns, nullptr, nullptr, &status);
  ubidi_setPara(bidi, shaped.data(), static_cast<int32_t>(shaped.size()), UBIDI_RTL, nullptr,
                &status);
  std::u16string out(shaped.size() * 2 + 8, u'\0');
  const int32_t n = ubidi_writeReordered(bidi, out.data(), static_cast<int32_t>(out.size()),
                                         UBIDI_DO_MIRRORING | UBIDI_KEEP_BASE_COMBINING, &status);
  // A stand-in inside a right-to-left override takes its character's mirrored glyph.
  std::map<char32_t, bool> rightToLeft;
  for (int32_t i = 0; i + 1 < static_cast<int32_t>(shaped.size()); ++i) {
    if (!U16_IS_LEAD(shaped[static_cast<size_t>(i)])) continue;
    const char32_t c =
        U16_GET_SUPPLEMENTARY(shaped[static_cast<size_t>(i)], shaped[static_cast<size_t>(i) + 1]);
    rightToLeft[c] = ubidi_getLevelAt(bidi, i) & 1;
  }
  ubidi_close(bidi);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  out.resize(static_cast<size_t>(std::max(0, n)));
  std::u32string visual = QString::fromStdU16String(isolatedAsNominal(out)).toStdU32String();
  for (char32_t& c : visual) {
    const auto found = standIns.original.find(c);
    if (found != standIns.original.end())
      c = rightToLeft[c] ? static_cast<char32_t>(u_charMirror(static_cast<UChar32>(found->second)))
                         : found->second;
  }
  std::erase(visual, U'\0');
  while (!visual.empty() && visual.back() == U' ') visual.pop_back();
  return QString::fromStdU32String(visual);
}

QString exported(const QString& sentence, int code) {
  return QString::fromStdU32String(EngineTest::exported(sentence.toStdU32String(), code));
}

// Where two texts first differ, as code points, for the failure message.
std::string firstDifference(const QString& ours, const QString& icu) {
  const QList<uint> a = ours.toUcs4(), b = icu.toUcs4();
  qsizetype i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  QString out = QStringLiteral("at %1: ours").arg(i);
  for (qsizetype k = std::max<qsizetype>(0, i - 2); k < std::min(a.size(), i + 4); ++k)
    out += u' ' + QString::number(a[k], 16);
  out += QStringLiteral(" / icu");
  for (qsizetype k = std::max<qsizetype>(0, i - 2); k < std::min(b.size(), i + 4); ++k)
    out += u' ' + QString::number(b[k], 16);
  return out.toStdString();
}

void expectSame(const QString& sentence, const QString& ours, const QString& icu) {
  EXPECT_EQ(ours, icu) << qPrintable(sentence) << "\n " << firstDifference(ours, icu);
}

TEST(IcuCrossCheck, ShapingWithEverySwitchOffMatchesIcu) {
  const QStringList sentences = allSentences();
  ASSERT_GE(sentences.size(), 340);
  for (const QString& sentence : sentences)
    expectSame(sentence, exported(sentence, 4),
               QString::fromStdU16String(isolatedAsNominal(icuShape(sentence.toStdU16String()))));
}

TEST(IcuCrossCheck, VisualOrderOfCode11MatchesUbidi) {
  ASSERT_GE(mixedSentences().size(), 100);
  ASSERT_GE(tokensByHand().size(), 30u);
  int tokensKeptWhole = 0;
  for (const QString& sentence : allSentences()) {
    const QStringList tokens = handTokensOf(sentence);
    const QString icu = icuVisual(sentence, tokens);
    if (!tokens.isEmpty() && icu != icuVisual(sentence, {})) ++tokensKeptWhole;
    expectSame(sentence, exported(sentence, 11), icu);
  }
  // The sentences with a token that ICU would split ("%s", "C++", "--no-cache", "<b>", ...).
  std::printf("tokens kept whole in %d sentences\n", tokensKeptWhole);
  EXPECT_GE(tokensKeptWhole, 20);
}

// The second design-application code reads as code 11.
TEST(IcuCrossCheck, TheSecondDesignCodeReadsAsCode11) {
  for (const QString& sentence : allSentences())
    EXPECT_EQ(exported(sentence, 21), exported(sentence, 11)) << qPrintable(sentence);
}

// The font encoding has its own order (words in the line's order, then the line turned
// around), which for plain Arabic prose (words, marks, Arabic-Indic numbers, punctuation glued
// to a word) is the visual order too. A trailing blank is dropped and gives no leading one.
TEST(IcuCrossCheck, TheFontEncodingReadsProseAsCode11) {
  for (const QString& sentence : proseSentences())
    EXPECT_EQ(exported(sentence, 301), exported(sentence, 11)) << qPrintable(sentence);
  for (const QString& sentence : allSentences()) {
    const QString font = exported(sentence, 301);
    EXPECT_EQ(exported(sentence + QStringLiteral(" "), 301), font) << qPrintable(sentence);
    EXPECT_EQ(exported(sentence + QStringLiteral("  "), 301), font) << qPrintable(sentence);
    EXPECT_FALSE(font.startsWith(u' ')) << qPrintable(sentence);
  }
}

}  // namespace
