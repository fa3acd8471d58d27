#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextLayout>
#include <QFontMetricsF>

#include "controls/TypingCapacity.h"

namespace {

QString repeated(const QString& piece, qsizetype characters) {
  QString text;
  while (text.size() < characters) text += piece;
  return text;
}

TEST(TypingCapacity, Calibrate) {
  const QString prose = QString::fromUtf8(u8"كتب الطالب درسه في المكتبة ثم عاد إلى البيت مساء اليوم");
  struct Case { const char* name; QString text; };
  const Case cases[] = {
    {"prose lines", repeated(prose + '\n', 60000)},
    {"one paragraph", repeated(prose + ' ', 20000)},
    {"empty lines", QString(3000, '\n')},
    {"words", repeated(QString::fromUtf8(u8"مكتبة\n"), 12000)},
    {"latin", repeated("The quick brown fox jumps over 123 lazy dogs. ", 20000)},
    {"marks", repeated(QString::fromUtf8(u8"كَتَبَ الطَّالِبُ دَرْسَهُ "), 20000)},
    {"long word", repeated(QString::fromUtf8(u8"بببببببببببببببببببببببببببببببببب"), 20000)},
  };
  for (const char* family : {"KacstBook", "DejaVu Sans", "KacstOffice"})
  for (int points : {12, 32, 100})
  for (int width : {39, 300, 910}) {
    QFont font(family);
    font.setPointSize(points);
    for (const Case& c : cases) {
      QTextDocument doc;
      doc.setDefaultFont(font);
      QTextOption o = doc.defaultTextOption(); o.setTextDirection(Qt::RightToLeft); o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere); doc.setDefaultTextOption(o);
      doc.setDocumentMargin(0);
      doc.setTextWidth(width);
      doc.setPlainText(c.text);
      const double real = doc.documentLayout()->documentSize().height();
      int lines = 0; double lh = 0;
      for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) { lines += b.layout()->lineCount(); if (b.layout()->lineCount()) lh = std::max(lh, b.layout()->lineAt(0).height()); }
      printf("   lines %d height %.1f spacing %.1f  ", lines, lh, QFontMetricsF(font).lineSpacing());
      const double est = TypingCapacity::estimatedHeight(c.text, font, width);
      printf("%-12s %3d pt %4d px %-14s real %9.0f est %9.0f ratio %.3f\n", family, points, width, c.name, real, est, est / real);
    }
  }
}

}  // namespace
