#pragma once
// The engine's built-in data in its stored form: base64 text (lines of at most 76 characters
// separated by carriage returns) of the RC4-enciphered code-field text of each list. The tools in
// tools/ make them at build time; tests may load the engine from lists of their own.
#include <string>

namespace KeyCodeSystemModule {

struct StoredLists {
  // Shaping tables, one code point per line, aligned by row with the letter list.
  std::string Letters;
  std::string LeftForms;
  std::string MiddleForms;
  std::string RightForms;
  std::string IsolatedForms;
  std::string ForcedFinal;
  std::string FinalInListFlags;
  std::string ForcedFinalExceptions;
  std::string KeyNames;  // character, tab, name

  // Key-position lists, one decimal number per line (-1: the key types nothing). The typing
  // lists follow the physical keys; the two on-screen lists hold the U.S. codes of the on-screen
  // keyboard's keys in the order it draws them.
  std::string UsKeys;
  std::string UsShiftKeys;
  std::string MacArabicKeys;
  std::string MacArabicShiftKeys;
  std::string PcArabicKeys;
  std::string PcArabicShiftKeys;
  std::string OnScreenKeys;
  std::string OnScreenShiftKeys;

  // Characters of the input filter (hexadecimal code points) that become line breaks.
  std::string InputFilter;

  // Ligatures: the ligature, the second letter and the first letter of each row (logical order).
  std::string LigatureTexts;
  std::string LigatureSecondParts;
  std::string LigatureFirstParts;

  // Font encoding: the code point of each row, then its first and second replacement code.
  std::string VavCodePoints;
  std::string VavFirstCodes;
  std::string VavSecondCodes;

  // The lists built into the program.
  static const StoredLists& builtIn();
};

}  // namespace KeyCodeSystemModule
