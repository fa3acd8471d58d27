// The engine against ICU 72 over our own sentences: shaping with every switch at 0, and the
// visual order of export code 11 against ubidi. Differences by design are listed with reasons.
#include <gtest/gtest.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ushape.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <functional>

#include "engine/ExportModule.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

QStringList fixtureSentences() {
  QFile file(QStringLiteral(AK_ENGINE_TEST_DATA "/arabic-sentences.txt"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  return lines;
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

std::u16string icuVisual(const std::u16string& shaped) {
  UErrorCode status = U_ZERO_ERROR;
  UBiDi* bidi = ubidi_open();
  ubidi_setPara(bidi, shaped.data(), static_cast<int32_t>(shaped.size()), UBIDI_RTL, nullptr,
                &status);
  std::u16string out(shaped.size() * 2 + 8, u'\0');
  const int32_t n = ubidi_writeReordered(bidi, out.data(), static_cast<int32_t>(out.size()),
                                         UBIDI_DO_MIRRORING | UBIDI_KEEP_BASE_COMBINING, &status);
  ubidi_close(bidi);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  out.resize(static_cast<size_t>(std::max(0, n)));
  return out;
}

std::u16string u16(const QString& text) { return text.toStdU16String(); }
QString q(const std::u16string& text) { return QString::fromStdU16String(text); }

bool contains(const QString& text, const QString& pattern) {
  return QRegularExpression(pattern).match(text).hasMatch();
}

// Lam, a mark, then alef: ICU forms the lam-alef ligature across the mark, the engine's
// ligature rows pair only the two letters side by side.
bool hasLamMarkAlef(const QString& s) {
  return contains(s, QStringLiteral("\u0644[\u064B-\u0652\u0670]+[\u0622\u0623\u0625\u0627]"));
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

struct ByDesign {
  const char* reason;
  std::function<bool(const QString&)> applies;
};

using SentenceText = std::function<QString(const QString&)>;

// Compares our text with ICU's for every sentence the filter keeps; a difference fails unless a
// by-design reason covers the sentence. Gives the number of sentences that matched.
template <std::size_t N>
int compareWithIcu(const QStringList& sentences, const ByDesign (&byDesign)[N],
                   const std::function<bool(const QString&)>& include, const SentenceText& oursOf,
                   const SentenceText& icuOf) {
  int compared = 0;
  for (const QString& sentence : sentences) {
    if (!include(sentence)) continue;
    const QString ours = oursOf(sentence);
    const QString icu = icuOf(sentence);
    if (ours == icu) {
      ++compared;
      continue;
    }
    bool excused = false;
    for (const ByDesign& d : byDesign) excused = excused || d.applies(sentence);
    if (excused) std::printf("excused: %s\n", qPrintable(sentence));
    EXPECT_TRUE(excused) << qPrintable(sentence) << "\n ours: " << qPrintable(ours)
                         << "\n  icu: " << qPrintable(icu) << "\n " << firstDifference(ours, icu);
  }
  return compared;
}

TEST(IcuCrossCheck, ShapingWithEverySwitchOffMatchesIcu) {
  const KeyCodeSystemModule::EngineTables& tables = EngineTest::builtInTables();
  const QStringList sentences = fixtureSentences();
  ASSERT_GE(sentences.size(), 200);
  const ByDesign byDesign[] = {{"lam-mark-alef forms no ligature", hasLamMarkAlef}};
  const int compared = compareWithIcu(
      sentences, byDesign, [](const QString&) { return true; },
      [&](const QString& sentence) {
        return QString::fromStdU32String(
            ExportModule::ConvertForExport(tables, sentence.toStdU32String(), 4, 0));
      },
      [](const QString& sentence) { return q(isolatedAsNominal(icuShape(u16(sentence)))); });
  std::printf("shaping compared on %d sentences\n", compared);
  EXPECT_GE(compared, 200);
}

// Sentences whose only neutrals are blanks and punctuation at either end of a word (brackets
// included).
bool onlyWordEndNeutrals(const QString& s) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    const QChar::Direction d = c.direction();
    if (c == u' ' || d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL ||
        d == QChar::DirEN || d == QChar::DirAN || d == QChar::DirNSM)
      continue;
    const bool atWordEnd = i > 0 && s[i - 1] != u' ' && (i + 1 == s.size() || s[i + 1] == u' ');
    const bool atWordStart = (i == 0 || s[i - 1] == u' ') && i + 1 < s.size() && s[i + 1] != u' ';
    if (!atWordEnd && !atWordStart) return false;
  }
  return true;
}

TEST(IcuCrossCheck, VisualOrderOfCode11MatchesUbidi) {
  const KeyCodeSystemModule::EngineTables& tables = EngineTest::builtInTables();
  const QStringList sentences = fixtureSentences();
  const ByDesign byDesign[] = {
      {"lam-mark-alef forms no ligature", hasLamMarkAlef},
  };
  const int compared = compareWithIcu(
      sentences, byDesign, onlyWordEndNeutrals,
      [&](const QString& sentence) {
        return QString::fromStdU32String(
            ExportModule::ConvertForExport(tables, sentence.toStdU32String(), 11, 0));
      },
      [](const QString& sentence) {
        return q(isolatedAsNominal(icuVisual(icuShape(u16(sentence)))));
      });
  std::printf("visual order compared on %d sentences\n", compared);
  EXPECT_GE(compared, 150);
}

}  // namespace
