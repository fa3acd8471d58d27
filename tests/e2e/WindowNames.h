#pragma once
// The names the program's windows carry (their titles and the program's name), as patterns for
// the window search.
#include <QString>

namespace WindowNames {
inline const QString FirstStartChoice = QStringLiteral("^Select Default Keyboard Layout");
inline const QString Untitled = QStringLiteral("^Untitled Arabic Text");
inline const QString SaveDialog = QStringLiteral("^Save your Arabic Kalvo Document");
inline const QString OpenDialog = QStringLiteral("^Select an Arabic Kalvo Layout file");
inline const QString ExportChoice = QStringLiteral("^Export Application Selection");
inline const QString ExportDone = QStringLiteral("^Export Done");
inline const QString UpdateCheck = QStringLiteral("^Arabic Kalvo Update Check");
inline const QString Letter = QStringLiteral("^Letter\\.qvdf");
// Message boxes carry the program's name alone; its windows add it after their own title.
inline const QString Question = QStringLiteral("^Arabic Kalvo$");
}  // namespace WindowNames
