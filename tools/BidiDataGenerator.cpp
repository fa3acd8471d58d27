// Generates the engine's table of bidirectional properties from ICU: BidiDataGenerator <file.cpp>.
// For every code point one 16-bit word (bidi class, combining mark, mirrored, bracket type,
// quotation mark, the emoji properties; the layout is UnicodeBidi::Bits) in a two-stage table of
// 128-code-point blocks, plus the sorted lists of mirrored glyphs and bracket pairs.
#include <unicode/uchar.h>
#include <unicode/unorm2.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tables/UnicodeBidi.h"

namespace {

using namespace UnicodeBidi;

BidiClass classOfIcu(UCharDirection d) {
  switch (d) {
    case U_LEFT_TO_RIGHT: return L;
    case U_RIGHT_TO_LEFT: return R;
    case U_RIGHT_TO_LEFT_ARABIC: return AL;
    case U_EUROPEAN_NUMBER: return EN;
    case U_EUROPEAN_NUMBER_SEPARATOR: return ES;
    case U_EUROPEAN_NUMBER_TERMINATOR: return ET;
    case U_ARABIC_NUMBER: return AN;
    case U_COMMON_NUMBER_SEPARATOR: return CS;
    case U_DIR_NON_SPACING_MARK: return NSM;
    case U_BOUNDARY_NEUTRAL: return BN;
    case U_BLOCK_SEPARATOR: return B;
    case U_SEGMENT_SEPARATOR: return S;
    case U_WHITE_SPACE_NEUTRAL: return WS;
    case U_OTHER_NEUTRAL: return ON;
    case U_LEFT_TO_RIGHT_EMBEDDING: return LRE;
    case U_LEFT_TO_RIGHT_OVERRIDE: return LRO;
    case U_RIGHT_TO_LEFT_EMBEDDING: return RLE;
    case U_RIGHT_TO_LEFT_OVERRIDE: return RLO;
    case U_POP_DIRECTIONAL_FORMAT: return PDF;
    case U_LEFT_TO_RIGHT_ISOLATE: return LRI;
    case U_RIGHT_TO_LEFT_ISOLATE: return RLI;
    case U_FIRST_STRONG_ISOLATE: return FSI;
    case U_POP_DIRECTIONAL_ISOLATE: return PDI;
    default: throw std::runtime_error("unknown bidi class");
  }
}

// A bracket's canonical equivalent (U+2329 and U+3008 pair alike), else the bracket itself.
char32_t canonical(char32_t c) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
  UChar parts[4];
  const int32_t n = unorm2_getRawDecomposition(nfd, static_cast<UChar32>(c), parts, 4, &status);
  if (U_SUCCESS(status) && n == 1) return parts[0];
  return c;
}

uint16_t wordOf(char32_t c) {
  const auto cp = static_cast<UChar32>(c);
  uint16_t word = classOfIcu(u_charDirection(cp));
  const int8_t type = u_charType(cp);
  if (type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK)
    word |= Bits::Combining;
  if (u_isMirrored(cp) && static_cast<char32_t>(u_charMirror(cp)) != c) word |= Bits::Mirrored;
  switch (u_getIntPropertyValue(cp, UCHAR_BIDI_PAIRED_BRACKET_TYPE)) {
    case U_BPT_OPEN: word |= OpenBracket << Bits::BracketShift; break;
    case U_BPT_CLOSE: word |= CloseBracket << Bits::BracketShift; break;
    default: break;
  }
  if (type == U_INITIAL_PUNCTUATION || type == U_FINAL_PUNCTUATION || c == U'"' || c == U'\'')
    word |= Bits::Quotation;
  if (u_hasBinaryProperty(cp, UCHAR_EXTENDED_PICTOGRAPHIC)) word |= Bits::Pictographic;
  // What a grapheme cluster goes on with after an emoji: skin tones, variation selectors, tags,
  // the keycap and other marks (ZWNJ, a joiner of words, is left out).
  if (u_getIntPropertyValue(cp, UCHAR_GRAPHEME_CLUSTER_BREAK) == U_GCB_EXTEND && c != 0x200C)
    word |= Bits::EmojiExtend;
  return word;
}

void writePairs(std::ofstream& out, const char* name, const std::vector<Data::Pair>& pairs) {
  out << "const Pair " << name << "[] = {\n";
  for (const Data::Pair& p : pairs) {
    char line[48];
    std::snprintf(line, sizeof line, "    {0x%04X, 0x%04X},\n", unsigned(p.from), unsigned(p.to));
    out << line;
  }
  out << "};\nconst int " << name << "Count = " << pairs.size() << ";\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: BidiDataGenerator <output.cpp>\n");
    return 2;
  }
  constexpr int blockSize = 1 << Data::BlockShift;
  std::vector<uint16_t> blocks;
  std::map<std::vector<uint16_t>, uint16_t> blockNumbers;
  std::vector<uint16_t> index;
  std::vector<Data::Pair> mirrors, brackets;
  for (char32_t start = 0; start < 0x110000; start += blockSize) {
    std::vector<uint16_t> block(blockSize);
    for (int i = 0; i < blockSize; ++i) {
      const char32_t c = start + static_cast<char32_t>(i);
      block[static_cast<size_t>(i)] = wordOf(c);
      if (block[static_cast<size_t>(i)] & Bits::Mirrored)
        mirrors.push_back({c, static_cast<char32_t>(u_charMirror(static_cast<UChar32>(c)))});
      const auto type = bracketType(block[static_cast<size_t>(i)]);
      if (type == OpenBracket)
        brackets.push_back(
            {c, canonical(static_cast<char32_t>(u_getBidiPairedBracket(static_cast<UChar32>(c))))});
      else if (type == CloseBracket)
        brackets.push_back({c, canonical(c)});
    }
    const auto found = blockNumbers.find(block);
    if (found != blockNumbers.end()) {
      index.push_back(found->second);
      continue;
    }
    const auto number = static_cast<uint16_t>(blockNumbers.size());
    blockNumbers.emplace(block, number);
    blocks.insert(blocks.end(), block.begin(), block.end());
    index.push_back(number);
  }

  std::ofstream out(argv[1]);
  out << "// Generated by tools/BidiDataGenerator.cpp from ICU " << U_ICU_VERSION << " (Unicode "
      << U_UNICODE_VERSION << "). Do not edit.\n"
      << "#include \"engine/tables/UnicodeBidi.h\"\n\nnamespace UnicodeBidi::Data {\n\n";
  out << "const uint16_t BlockIndex[0x110000 >> BlockShift] = {";
  for (size_t i = 0; i < index.size(); ++i) out << (i % 16 ? " " : "\n    ") << index[i] << ',';
  out << "\n};\n\nconst uint16_t Blocks[] = {";
  for (size_t i = 0; i < blocks.size(); ++i) out << (i % 16 ? " " : "\n    ") << blocks[i] << ',';
  out << "\n};\n\n";
  writePairs(out, "Mirrors", mirrors);
  writePairs(out, "Brackets", brackets);
  // The Unicode version of the ICU this ran against, as major.minor.update.
  UVersionInfo unicode;
  u_getUnicodeVersion(unicode);
  out << "const char UnicodeVersion[] = \"" << int(unicode[0]) << '.' << int(unicode[1]) << '.'
      << int(unicode[2]) << "\";\n\n";
  out << "}  // namespace UnicodeBidi::Data\n";
  return out.good() ? 0 : 1;
}
