#include "mainwindow/MainWindowRules.h"

#include <algorithm>

#include "core/LineEnds.h"
#include "storage/settings/TypedLineText.h"

namespace MainWindowRules {

int32_t alignmentCode(int32_t alignmentRow) {
  switch (alignmentRow) {
    case 1: return 0;
    case 2: return 2;
    default: return 1;  // "Default" and "Right"
  }
}

int32_t numberFormat(int32_t numberRow) { return numberRow == 1 ? 2 : 1; }

WrapLayout wrapLayout(int32_t position, int windowWidth) {
  return {position, std::max(2, windowWidth - position - 3), position - 3};
}

// The area is windowWidth - position - 3 wide (wrapLayout); the mark's last place is the ruler's
// width less the reserve.
int wrapRightReserve(int areaWidth, int rulerWidth, int windowWidth) {
  return areaWidth + 3 + rulerWidth - windowWidth;
}

InputButtons inputButtonsFor(int32_t inputMethod, bool arabicInputEnabled) {
  if (inputMethod == 2) return {false, false, false};
  return {true, arabicInputEnabled, !arabicInputEnabled};
}

bool isValidExportChoice(const QString& shownText, int32_t rowTag) {
  if (shownText.trimmed().isEmpty()) return false;
  return rowTag >= 0;
}

QString positionKey(const QString& title, const QString& edge) {
  QString key = title;
  key.replace(QString::fromUtf16(TypedLineText::Separator), QStringLiteral(" "));
  for (QChar& c : key)
    if (isLineEnd(c.unicode())) c = u' ';
  return key + edge;
}

int typingAreaPointSize(int32_t stored) {
  return stored > 0 ? std::min<int32_t>(stored, 1000) : TypingAreaDefaultSize;
}

}  // namespace MainWindowRules
