#pragma once
// The digit conversion of the export that the typing area uses for digits it does not map.
#include <QString>
#include <cstdint>

namespace ExportModule {

// One digit in the number mode: 1 the Arabic-Indic digit of a Latin one, 2 the Latin digit of an
// Arabic one; the argument unchanged when the tables do not know it or the mode is another.
QString ConvertSingleNumber(const QString& character, int32_t mode);

}  // namespace ExportModule
