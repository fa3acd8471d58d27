// The bidirectional levels against the Unicode conformance tests of UAX #9 (the unicode-data
// package's BidiTest.txt and BidiCharacterTest.txt, the Unicode version of the generated
// tables): every case's levels and visual order.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/export/BidiLevels.h"
#include "engine/tables/UnicodeBidi.h"

namespace {

using namespace UnicodeBidi;

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, separator)) parts.push_back(part);
  return parts;
}

bool removedByX9(BidiClass c) { return c == BN || (c >= LRE && c <= PDF); }

// The levels as the test files write them ("x" for a character X9 removes) and the visual order
// without those characters.
struct Result {
  std::string levels, order;
};

// Resolved twice: without a hint, and told the exact classes the paragraph holds (as the shaper
// tells it, which lets it leave out the rules that have nothing to change). The two must agree.
Result resolveAndOrder(LevelResolver& resolver, const std::vector<BidiClass>& classes,
                       const std::vector<char32_t>& text, uint8_t paragraph) {
  std::vector<uint8_t> levels(classes.size(), 0);
  resolver.resolve(classes.data(), text.data(), text.size(), paragraph, levels.data());
  uint32_t held = 0;
  for (const BidiClass c : classes) held |= 1u << c;
  std::vector<uint8_t> hinted(classes.size(), 0);
  resolver.resolve(classes.data(), text.data(), text.size(), paragraph, hinted.data(), held);
  Result result;
  if (hinted != levels) result.levels = "(other levels when told the classes held) ";
  for (size_t i = 0; i < classes.size(); ++i) {
    if (i > 0) result.levels += ' ';
    result.levels += removedByX9(classes[i]) ? std::string("x") : std::to_string(levels[i]);
  }
  std::vector<int32_t> order;
  visualOrder(levels.data(), levels.size(), order);
  for (const int32_t i : order) {
    if (removedByX9(classes[static_cast<size_t>(i)])) continue;
    if (!result.order.empty()) result.order += ' ';
    result.order += std::to_string(i);
  }
  return result;
}

// The conformance files come from the unicode-data package, the tables from the ICU of the build
// host: they must be of one Unicode version, or a failure (or a pass) says nothing about the
// tables. Each file names its version on its first line ("# BidiTest-15.0.0.txt").
TEST(BidiLevels, TheConformanceFilesAreOfTheTablesUnicodeVersion) {
  const std::string tables = Data::UnicodeVersion;
  ASSERT_EQ(std::count(tables.begin(), tables.end(), '.'), 2) << tables;
  for (const char* name : {"BidiTest", "BidiCharacterTest"}) {
    SCOPED_TRACE(name);
    std::ifstream file(std::string("/usr/share/unicode/") + name + ".txt");
    ASSERT_TRUE(file) << "the unicode-data package is missing";
    std::string first;
    std::getline(file, first);
    EXPECT_EQ(first, std::string("# ") + name + "-" + tables + ".txt");
  }
}

TEST(BidiLevels, PassTheUnicodeClassConformanceTest) {
  std::ifstream file("/usr/share/unicode/BidiTest.txt");
  ASSERT_TRUE(file) << "the unicode-data package is missing";
  const char* names[] = {"L",   "R",   "AL",  "EN",  "ES",  "ET",  "AN",  "CS",
                         "NSM", "BN",  "B",   "S",   "WS",  "ON",  "LRE", "LRO",
                         "RLE", "RLO", "PDF", "LRI", "RLI", "FSI", "PDI"};
  LevelResolver resolver;
  std::string line, expectedLevels, expectedOrder;
  int cases = 0, failures = 0;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto trimmed = [](std::string text) {
      const size_t start = text.find_first_not_of(" \t");
      const size_t end = text.find_last_not_of(" \t");
      return start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
    };
    if (line.rfind("@Levels:", 0) == 0) {
      expectedLevels = trimmed(line.substr(8));
      continue;
    }
    if (line.rfind("@Reorder:", 0) == 0) {
      expectedOrder = trimmed(line.substr(9));
      continue;
    }
    const std::vector<std::string> fields = split(line, ';');
    ASSERT_EQ(fields.size(), 2u) << line;
    std::vector<BidiClass> classes;
    for (const std::string& name : split(trimmed(fields[0]), ' ')) {
      const auto found = std::find(std::begin(names), std::end(names), name);
      ASSERT_NE(found, std::end(names)) << name;
      classes.push_back(static_cast<BidiClass>(found - std::begin(names)));
    }
    const std::vector<char32_t> text(classes.size(), U'\0');
    const int paragraphs = std::stoi(fields[1]);
    for (const int bit : {1, 2, 4}) {
      if (!(paragraphs & bit)) continue;
      const uint8_t paragraph = bit == 1 ? resolver.paragraphLevelOf(classes.data(), classes.size())
                                : bit == 2 ? 0
                                           : 1;
      const Result ours = resolveAndOrder(resolver, classes, text, paragraph);
      ++cases;
      if (ours.levels != expectedLevels || ours.order != expectedOrder) {
        if (++failures <= 10)
          ADD_FAILURE() << line << " (" << bit << ")\n ours: " << ours.levels << "; " << ours.order
                        << "\n want: " << expectedLevels << "; " << expectedOrder;
      }
    }
  }
  EXPECT_EQ(failures, 0) << "of " << cases;
  EXPECT_GT(cases, 700000);
}

TEST(BidiLevels, PassTheUnicodeCharacterConformanceTest) {
  std::ifstream file("/usr/share/unicode/BidiCharacterTest.txt");
  ASSERT_TRUE(file) << "the unicode-data package is missing";
  LevelResolver resolver;
  std::string line;
  int cases = 0, failures = 0;
  std::vector<char32_t> text;
  std::vector<BidiClass> classes;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = split(line, ';');
    ASSERT_EQ(fields.size(), 5u) << line;
    text.clear();
    for (const std::string& hex : split(fields[0], ' '))
      text.push_back(static_cast<char32_t>(std::stoul(hex, nullptr, 16)));
    classes.clear();
    for (const char32_t c : text) classes.push_back(bidiClass(c));
    const int direction = std::stoi(fields[1]);
    const uint8_t paragraph = direction == 2
                                  ? resolver.paragraphLevelOf(classes.data(), text.size())
                                  : static_cast<uint8_t>(direction);
    const Result ours = resolveAndOrder(resolver, classes, text, paragraph);
    ++cases;
    if (paragraph != std::stoi(fields[2]) || ours.levels != fields[3] || ours.order != fields[4]) {
      if (++failures <= 10)
        ADD_FAILURE() << line << "\n ours: " << int(paragraph) << ";" << ours.levels << ";"
                      << ours.order;
    }
  }
  EXPECT_EQ(failures, 0) << "of " << cases;
  EXPECT_GT(cases, 90000);
}

}  // namespace
