// Generates the plain text of every stored list of the engine from Unicode data (ICU) and the
// XKB keyboard layouts (libxkbcommon): TableGenerator <output folder>. Each list is written as
// <name>.txt in UTF-8, lines separated by carriage returns, exactly as the decoder returns it.
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr char32_t kTatweel = 0x0640;
constexpr char32_t kAlefMaksura = 0x0649;

std::string utf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u32string ascii(const std::string& text) { return std::u32string(text.begin(), text.end()); }

// Lines joined with CR, no line end after the last. An empty list is one NUL line: the format
// cannot hold zero lines, and no reader takes U+0000 as an entry.
std::u32string joinLines(const std::vector<std::u32string>& lines) {
  if (lines.empty()) return std::u32string(1, U'\0');
  std::u32string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += U'\r';
    text += lines[i];
  }
  return text;
}

struct Letter {
  char32_t nominal = 0;
  std::array<char32_t, 4> forms{};  // initial, medial, final, isolated; 0 = none
  bool finalInList = false;
};

enum Form { Initial, Medial, Final, Isolated };

const UNormalizer2* nfkc() {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* normalizer = unorm2_getNFKCInstance(&status);
  if (U_FAILURE(status)) throw std::runtime_error("ICU normaliser unavailable");
  return normalizer;
}

// The code points a presentation form decomposes to (its raw compatibility decomposition).
std::u32string decomposition(char32_t c) {
  UChar buffer[16];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length =
      unorm2_getRawDecomposition(nfkc(), static_cast<UChar32>(c), buffer, 16, &status);
  std::u32string out;
  if (U_FAILURE(status) || length <= 0) return out;
  for (int32_t i = 0; i < length;) {
    UChar32 cp;
    U16_NEXT(buffer, i, length, cp);
    out += static_cast<char32_t>(cp);
  }
  return out;
}

int formOf(char32_t c) {
  switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_DECOMPOSITION_TYPE)) {
    case U_DT_INITIAL: return Initial;
    case U_DT_MEDIAL: return Medial;
    case U_DT_FINAL: return Final;
    case U_DT_ISOLATED: return Isolated;
    default: return -1;
  }
}

template <typename Visit>
void forEachPresentationForm(Visit visit) {
  for (char32_t c = 0xFB50; c <= 0xFDFF; ++c) visit(c);
  for (char32_t c = 0xFE70; c <= 0xFEFF; ++c) visit(c);
}

std::vector<Letter> letters() {
  std::map<char32_t, Letter> byNominal;
  forEachPresentationForm([&](char32_t c) {
    const int form = formOf(c);
    const std::u32string parts = decomposition(c);
    if (form < 0 || parts.size() != 1) return;
    // ICU shapes alef maksura as right-joining; its initial and medial forms would never agree.
    if (parts[0] == kAlefMaksura && (form == Initial || form == Medial)) return;
    Letter& letter = byNominal[parts[0]];
    letter.nominal = parts[0];
    if (letter.forms[form] == 0) letter.forms[form] = c;
  });
  Letter tatweel;
  tatweel.nominal = kTatweel;
  byNominal[kTatweel] = tatweel;
  std::vector<Letter> list;
  for (auto& [nominal, letter] : byNominal) {
    letter.finalInList =
        nominal != kTatweel && letter.forms[Initial] == 0 && letter.forms[Medial] == 0;
    list.push_back(letter);
  }
  // The PC Arabic layout types lam-alef ligatures as single code points; as letters with a final
  // form they join to the letter before them and never to the next.
  for (const auto& [isolated, final] : std::vector<std::pair<char32_t, char32_t>>{
           {0xFEF5, 0xFEF6}, {0xFEF7, 0xFEF8}, {0xFEF9, 0xFEFA}, {0xFEFB, 0xFEFC}}) {
    Letter ligature;
    ligature.nominal = isolated;
    ligature.forms = {0, 0, final, isolated};
    ligature.finalInList = true;
    list.push_back(ligature);
  }
  return list;
}

std::vector<char32_t> transparentMarks() {
  std::vector<char32_t> marks;
  for (const auto& [first, last] :
       {std::pair<char32_t, char32_t>{0x0600, 0x06FF}, {0x0750, 0x077F}}) {
    for (char32_t c = first; c <= last; ++c) {
      if (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_JOINING_TYPE) == U_JT_TRANSPARENT)
        marks.push_back(c);
    }
  }
  return marks;
}

// "ARABIC LETTER ALEF WITH HAMZA ABOVE" -> "Alef with Hamza Above".
std::string readableName(char32_t c) {
  char buffer[256];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length =
      u_charName(static_cast<UChar32>(c), U_UNICODE_CHAR_NAME, buffer, 256, &status);
  if (U_FAILURE(status) || length <= 0) return {};
  std::string name(buffer, static_cast<size_t>(length));
  for (const std::string prefix : {"ARABIC LETTER ", "ARABIC "}) {
    if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size()) {
      name = name.substr(prefix.size());
      break;
    }
  }
  std::string out;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find(' ', start);
    if (end == std::string::npos) end = name.size();
    std::string word = name.substr(start, end - start);
    for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const bool small = !out.empty() && (word == "with" || word == "and" || word == "of");
    if (!word.empty() && !small)
      word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    if (!out.empty()) out += ' ';
    out += word;
    start = end + 1;
  }
  return out;
}

std::vector<std::string> numberedKeys(const char* row, int count) {
  std::vector<std::string> list;
  char name[8];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(name, sizeof name, "%s%02d", row, i);
    list.push_back(name);
  }
  return list;
}

void append(std::vector<std::string>& list, const std::vector<std::string>& more) {
  list.insert(list.end(), more.begin(), more.end());
}

// The 47 keys of the typing block, in the order of the key-position lists.
const std::vector<std::string>& keyNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list{"TLDE"};
    append(list, numberedKeys("AE", 12));
    append(list, numberedKeys("AD", 12));
    list.push_back("BKSL");
    append(list, numberedKeys("AC", 11));
    append(list, numberedKeys("AB", 10));
    return list;
  }();
  return names;
}

// The on-screen keyboard's 36 keys, row by row as it draws them: the three letter rows of a Mac
// keyboard, the backslash key ending the home row, the grave key starting the bottom row, and
// Return last.
const std::vector<std::string>& onScreenKeyNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list = numberedKeys("AD", 12);
    append(list, numberedKeys("AC", 11));
    list.push_back("BKSL");
    list.push_back("TLDE");
    append(list, numberedKeys("AB", 10));
    list.push_back("RTRN");
    return list;
  }();
  return names;
}

struct Layout {
  std::vector<int32_t> plain, shifted;  // code point typed, -1 when the key types nothing
};

Layout readLayout(xkb_context* context, const char* layout, const char* variant,
                  const std::vector<std::string>& keys = keyNames()) {
  const xkb_rule_names names{"evdev", "pc105", layout, variant, nullptr};
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap)
    throw std::runtime_error(std::string("no XKB keymap for ") + layout + "(" + variant + ")");
  const xkb_mod_index_t shift = xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
  Layout result;
  for (const std::string& name : keys) {
    const xkb_keycode_t key = xkb_keymap_key_by_name(keymap, name.c_str());
    if (key == XKB_KEYCODE_INVALID) throw std::runtime_error("no key " + name);
    for (const bool shifted : {false, true}) {
      xkb_state* state = xkb_state_new(keymap);
      if (shifted) xkb_state_update_mask(state, 1u << shift, 0, 0, 0, 0, 0);
      const uint32_t typed = xkb_state_key_get_utf32(state, key);
      xkb_state_unref(state);
      (shifted ? result.shifted : result.plain)
          .push_back(typed == 0 ? -1 : static_cast<int32_t>(typed));
    }
  }
  xkb_keymap_unref(keymap);
  return result;
}

std::vector<std::u32string> numberLines(const std::vector<int32_t>& values) {
  std::vector<std::u32string> lines;
  for (const int32_t v : values) lines.push_back(ascii(std::to_string(v)));
  return lines;
}

// The digit keys left unmapped: a typed digit then takes the digit form the document asks for,
// whichever layout is chosen.
std::vector<int32_t> withoutDigitKeys(std::vector<int32_t> arabic, const std::vector<int32_t>& us) {
  for (size_t i = 0; i < arabic.size(); ++i)
    if (us[i] >= '0' && us[i] <= '9') arabic[i] = -1;
  return arabic;
}

std::u32string one(char32_t c) { return std::u32string(1, c); }

void write(const std::string& folder, const std::string& name, const std::u32string& text) {
  std::ofstream out(folder + "/" + name + ".txt", std::ios::binary | std::ios::trunc);
  const std::string bytes = utf8(text);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + name);
}

void generate(const std::string& folder) {
  const std::vector<Letter> letterList = letters();
  std::vector<std::u32string> nominal, forms[4], flags;
  for (const Letter& letter : letterList) {
    nominal.push_back(one(letter.nominal));
    for (int f = 0; f < 4; ++f) forms[f].push_back(one(letter.forms[f]));
    flags.push_back(letter.finalInList ? U"1" : U"0");
  }
  write(folder, "Letters", joinLines(nominal));
  write(folder, "RightForms", joinLines(forms[Initial]));
  write(folder, "MiddleForms", joinLines(forms[Medial]));
  write(folder, "LeftForms", joinLines(forms[Final]));
  write(folder, "IsolatedForms", joinLines(forms[Isolated]));
  write(folder, "FinalInListFlags", joinLines(flags));
  // No letter takes its final form inside a word in Unicode shaping.
  write(folder, "ForcedFinal", joinLines({}));
  std::vector<std::u32string> marks;
  for (const char32_t c : transparentMarks()) marks.push_back(one(c));
  write(folder, "ForcedFinalExceptions", joinLines(marks));

  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (!context) throw std::runtime_error("no XKB context");
  const Layout us = readLayout(context, "us", "");
  const Layout mac = readLayout(context, "ara", "mac");
  const Layout pc = readLayout(context, "ara", "basic");
  const Layout onScreen = readLayout(context, "us", "", onScreenKeyNames());
  xkb_context_unref(context);
  write(folder, "UsKeys", joinLines(numberLines(us.plain)));
  write(folder, "UsShiftKeys", joinLines(numberLines(us.shifted)));
  write(folder, "MacArabicKeys", joinLines(numberLines(withoutDigitKeys(mac.plain, us.plain))));
  write(folder, "MacArabicShiftKeys", joinLines(numberLines(mac.shifted)));
  write(folder, "PcArabicKeys", joinLines(numberLines(withoutDigitKeys(pc.plain, us.plain))));
  write(folder, "PcArabicShiftKeys", joinLines(numberLines(pc.shifted)));
  write(folder, "OnScreenKeys", joinLines(numberLines(onScreen.plain)));
  write(folder, "OnScreenShiftKeys", joinLines(numberLines(onScreen.shifted)));

  // Names of every character the keyboards type, and of every letter.
  std::set<char32_t> named;
  for (const Layout* layout : {&us, &mac, &pc}) {
    for (const auto* list : {&layout->plain, &layout->shifted})
      for (const int32_t v : *list)
        if (v > 0) named.insert(static_cast<char32_t>(v));
  }
  for (const Letter& letter : letterList) named.insert(letter.nominal);
  std::vector<std::u32string> keyNameLines;
  for (const char32_t c : named) keyNameLines.push_back(one(c) + U'\t' + ascii(readableName(c)));
  write(folder, "KeyNames", joinLines(keyNameLines));

  // Line and paragraph separators and NEL end a line inside a typed line.
  write(folder, "InputFilter", joinLines({U"2028", U"2029", U"85"}));

  // Ligatures. Rows 1-8: lam-alef, isolated (initial lam) and final (medial lam). Rows 9-11 are
  // left empty; from row 12 on, the two-letter ligatures of Presentation Forms-A.
  std::vector<std::u32string> ligatures, seconds, firsts;
  const std::array<std::pair<char32_t, char32_t>, 4> lamAlef = {
      {{0xFEF5, 0xFE82}, {0xFEF7, 0xFE84}, {0xFEF9, 0xFE88}, {0xFEFB, 0xFE8E}}};
  for (const auto& [isolatedLigature, alefFinal] : lamAlef) {
    ligatures.push_back(one(isolatedLigature));
    seconds.push_back(one(alefFinal));
    firsts.push_back(one(0xFEDF));
    ligatures.push_back(one(isolatedLigature + 1));
    seconds.push_back(one(alefFinal));
    firsts.push_back(one(0xFEE0));
  }
  for (int i = 0; i < 3; ++i) {
    ligatures.emplace_back();
    seconds.emplace_back();
    firsts.emplace_back();
  }
  std::map<char32_t, Letter> byNominal;
  for (const Letter& letter : letterList) byNominal[letter.nominal] = letter;
  for (char32_t c = 0xFB50; c <= 0xFDFF; ++c) {
    const int form = formOf(c);
    const std::u32string parts = decomposition(c);
    if (form < 0 || parts.size() != 2 || !byNominal.count(parts[0]) || !byNominal.count(parts[1]))
      continue;
    const Letter& a = byNominal[parts[0]];
    const Letter& b = byNominal[parts[1]];
    char32_t first = 0, second = 0;
    switch (form) {
      case Isolated:
        first = a.forms[Initial];
        second = b.forms[Final];
        break;
      case Final:
        first = a.forms[Medial];
        second = b.forms[Final];
        break;
      case Initial:
        first = a.forms[Initial];
        second = b.forms[Medial];
        break;
      case Medial:
        first = a.forms[Medial];
        second = b.forms[Medial];
        break;
    }
    if (first == 0 || second == 0) continue;
    ligatures.push_back(one(c));
    seconds.push_back(one(second));
    firsts.push_back(one(first));
  }
  write(folder, "LigatureTexts", joinLines(ligatures));
  write(folder, "LigatureSecondParts", joinLines(seconds));
  write(folder, "LigatureFirstParts", joinLines(firsts));

  // The VAV font chart is not ours to ship: the three lists are empty.
  write(folder, "VavCodePoints", joinLines({}));
  write(folder, "VavFirstCodes", joinLines({}));
  write(folder, "VavSecondCodes", joinLines({}));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  try {
    generate(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "TableGenerator: %s\n", error.what());
    return 1;
  }
  return 0;
}
