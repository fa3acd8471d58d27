#pragma once
// The names of the engine's stored lists, in the order of StoredLists' members. The generator
// writes <name>.txt (the plain UTF-8 text) for each; the encoder reads them back.
#include <array>
#include <string_view>

namespace StoredListNames {
inline constexpr std::array<std::string_view, 24> All = {
    "Letters",
    "LeftForms",
    "MiddleForms",
    "RightForms",
    "IsolatedForms",
    "ForcedFinal",
    "FinalInListFlags",
    "ForcedFinalExceptions",
    "KeyNames",
    "UsKeys",
    "UsShiftKeys",
    "MacArabicKeys",
    "MacArabicShiftKeys",
    "PcArabicKeys",
    "PcArabicShiftKeys",
    "OnScreenKeys",
    "OnScreenShiftKeys",
    "InputFilter",
    "LigatureTexts",
    "LigatureSecondParts",
    "LigatureFirstParts",
    "VavCodePoints",
    "VavFirstCodes",
    "VavSecondCodes",
};
}  // namespace StoredListNames
