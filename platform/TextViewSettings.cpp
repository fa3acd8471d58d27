#include "platform/TextViewSettings.h"

#include <QFont>
#include <QTextDocument>
#include <QTextOption>

namespace Platform {
namespace {

Qt::Alignment alignmentOf(int32_t code) {
  switch (code) {
    case 0: return Qt::AlignLeft | Qt::AlignAbsolute;
    case 1: return Qt::AlignRight | Qt::AlignAbsolute;
    case 2: return Qt::AlignHCenter;
    case 3: return Qt::AlignJustify;
    default: return Qt::AlignLeading;
  }
}

}  // namespace

void QtTextViewSettings::setBaseWritingDirection(QTextDocument& document, bool rightToLeft) {
  QTextOption option = document.defaultTextOption();
  const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
  if (option.textDirection() == direction) return;
  option.setTextDirection(direction);
  document.setDefaultTextOption(option);
}

void QtTextViewSettings::useAllLigatures(QTextDocument& document) {
  // Qt shapes through HarfBuzz, whose defaults already form Arabic joining and the font's
  // ligatures; what could turn them off is a font that asks for no shaping.
  QFont font = document.defaultFont();
  if (!(font.styleStrategy() & QFont::PreferNoShaping)) return;
  font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() & ~QFont::PreferNoShaping));
  document.setDefaultFont(font);
}

void QtTextViewSettings::setAlignment(QTextDocument& document, int32_t code) {
  QTextOption option = document.defaultTextOption();
  const Qt::Alignment alignment = alignmentOf(code);
  // Setting the option lays the whole document out again: only do it when it changes.
  if (option.alignment() == alignment) return;
  option.setAlignment(alignment);
  document.setDefaultTextOption(option);
}

TextViewSettings& textViewSettings() {
  static QtTextViewSettings settings;
  return settings;
}

}  // namespace Platform
