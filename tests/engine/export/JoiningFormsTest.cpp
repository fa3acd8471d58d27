// The straight pass for words of plain letters against the joining rules character by character:
// random shaping tables (forms missing or not, letters that never join the next one, forced
// finals), random words between marks, tatweels and words that do not shape, every word through
// both.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/export/JoiningForms.h"

namespace {

using KeyCodeSystemModule::EngineTables;
using KeyCodeSystemModule::JoiningForms;
using KeyCodeSystemModule::ShapedLine;
using KeyCodeSystemModule::ShapingFacts;

constexpr char32_t kFirstLetter = 0x0628;
constexpr int kLetters = 8;
constexpr char32_t kMark = 0x064E;
constexpr char32_t kTatweel = 0x0640;

// A table whose letters have random facts; the mark is transparent.
EngineTables randomTables(std::mt19937& random) {
  EngineTables tables;
  tables.Facts.assign(0x10000, ShapingFacts{});
  const auto form = [&](int k) -> int32_t {
    switch (random() % 3) {
      case 0: return -1;
      case 1: return 0;
      default: return static_cast<int32_t>(0xFE80 + 4 * k + random() % 4);
    }
  };
  for (int k = 0; k < kLetters; ++k) {
    ShapingFacts& f = tables.Facts[kFirstLetter + k];
    f = {form(k), form(k), form(k), form(k)};
    f.finalInList = random() % 4 == 0;
    f.forcedFinal = random() % 4 == 0;
    f.arabic = true;
  }
  tables.Facts[kMark].transparent = true;
  tables.Facts[kTatweel] = {0x0640, 0x0640, 0x0640, 0x0640};
  return tables;
}

struct Word {
  std::u32string text;
  std::vector<uint8_t> flags;
  bool shapes = true;
};

Word randomWord(std::mt19937& random) {
  Word word;
  const size_t n = 1 + random() % 6;
  const bool plain = random() % 3 != 0;
  word.shapes = random() % 8 != 0;
  for (size_t i = 0; i < n; ++i) {
    char32_t c = kFirstLetter + static_cast<char32_t>(random() % kLetters);
    uint8_t flags = ShapedLine::Arabic | ShapedLine::Shapes;
    if (!plain && random() % 3 == 0) {
      c = random() % 2 ? kMark : kTatweel;
      if (c == kMark) flags |= ShapedLine::Transparent | ShapedLine::Combining;
    }
    word.text.push_back(c);
    word.flags.push_back(flags);
  }
  return word;
}

TEST(JoiningForms, PlainWordsTakeTheFormsCharacterByCharacterGives) {
  std::mt19937 random(20261216);
  for (int trial = 0; trial < 3000; ++trial) {
    const EngineTables tables = randomTables(random);
    JoiningForms straight(tables), general(tables);
    general.setPlainPass(false);
    straight.reset();
    general.reset();
    for (int w = 0; w < 8; ++w) {
      const Word word = randomWord(random);
      if (!word.shapes) {
        straight.passOver(word.text.size());
        general.passOver(word.text.size());
        continue;
      }
      std::u32string a(word.text.size(), 0), b(word.text.size(), 0);
      straight.word(word.text.data(), word.flags.data(), word.text.size(), a.data());
      general.word(word.text.data(), word.flags.data(), word.text.size(), b.data());
      ASSERT_EQ(a, b) << "trial " << trial << ", word " << w;
    }
  }
}

}  // namespace
