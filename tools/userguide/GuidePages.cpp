#include "tools/userguide/GuidePages.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <set>

#include "controls/ExportMenuRows.h"

namespace GuidePages {
namespace {

// The white space around the text inside the page's printable area.
constexpr double kMarginInches = 2.0 / 2.54;

// "<b>A</b>, <b>B</b> and <b>C</b>": the rows of the codes from first to last, in menu order.
QString rowNames(int32_t first, int32_t last, std::set<const ExportMenuRow*>& named) {
  QStringList names;
  for (const ExportMenuRow& row : ExportMenuRows) {
    if (row.code < first || row.code > last) continue;
    names << QStringLiteral("<b>") + QString::fromLatin1(row.text).toHtmlEscaped() +
                 QStringLiteral("</b>");
    named.insert(&row);
  }
  if (names.size() < 2) return names.join(QString());
  const QString lastName = names.takeLast();
  return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + lastName;
}

double firstLineTop(const QTextBlock& block) {
  const QTextLayout* layout = block.layout();
  if (!layout) return 0;
  const double top = layout->position().y();
  return layout->lineCount() > 0 ? top + layout->lineAt(0).y() : top;
}

// The layout takes frame margins in the screen's units and scales them to the device.
double screenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() : 96.0;
}

bool startsAPage(const QTextBlock& block) {
  return block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

}  // namespace

void setUp(QTextDocument& guide, const QString& html) {
  guide.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
  guide.setHtml(html);
}

void setUp(QPdfWriter& pdf) {
  pdf.setTitle(QStringLiteral("Arabic Kalvo User Guide"));
  pdf.setCreator(QStringLiteral("Arabic Kalvo"));
  pdf.setResolution(300);
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
}

QString withMenuRows(const QString& html, QString* error) {
  static const QRegularExpression mark(QStringLiteral("<!--menu-rows (-?\\d+) (-?\\d+)-->"));
  std::set<const ExportMenuRow*> named;
  QString text;
  qsizetype from = 0;
  for (auto found = mark.globalMatch(html); found.hasNext();) {
    const QRegularExpressionMatch m = found.next();
    const QString names = rowNames(m.captured(1).toInt(), m.captured(2).toInt(), named);
    if (names.isEmpty()) {
      *error = QStringLiteral("the mark %1 names no row of the export menu").arg(m.captured(0));
      return QString();
    }
    text += html.mid(from, m.capturedStart() - from) + names;
    from = m.capturedEnd();
  }
  text += html.mid(from);
  for (const ExportMenuRow& row : ExportMenuRows) {
    if (named.count(&row)) continue;
    *error = QStringLiteral("the guide names nowhere the export menu's row \"%1\"")
                 .arg(QString::fromLatin1(row.text));
    return QString();
  }
  return text;
}

std::vector<int> pageOfEachBlock(const QTextDocument& guide) {
  const double page = guide.pageSize().height();
  std::vector<int> pages;
  for (QTextBlock block = guide.begin(); block.isValid(); block = block.next())
    pages.push_back(int(firstLineTop(block) / page));
  return pages;
}

void paginate(QTextDocument& guide, QPagedPaintDevice& device) {
  guide.documentLayout()->setPaintDevice(&device);
  guide.setDocumentMargin(kMarginInches * screenDpi());
  guide.setPageSize(QSizeF(device.width(), device.height()));
}

void layOut(QTextDocument& guide, QPagedPaintDevice& device) {
  paginate(guide, device);
  // A heading whose text begins on the next page goes there too. Each move can only push later
  // blocks down, so the pages are looked at afresh after each one.
  for (bool moved = true; moved;) {
    moved = false;
    const std::vector<int> pages = pageOfEachBlock(guide);
    size_t index = 0;
    for (QTextBlock block = guide.begin(); block.next().isValid(); block = block.next(), ++index) {
      if (block.blockFormat().headingLevel() == 0 || pages[index + 1] == pages[index] ||
          startsAPage(block))
        continue;
      QTextBlockFormat format = block.blockFormat();
      format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
      QTextCursor(block).setBlockFormat(format);
      moved = true;
      break;
    }
  }
}

void print(const QTextDocument& guide, QPagedPaintDevice& device) {
  QPainter painter(&device);
  const QSizeF page = guide.pageSize();
  const double margin = guide.documentMargin() * device.logicalDpiY() / screenDpi();
  painter.setFont(guide.defaultFont());
  for (int number = 0; number < guide.pageCount(); ++number) {
    if (number > 0) device.newPage();
    const QRectF shown(0, number * page.height(), page.width(), page.height());
    painter.save();
    painter.translate(0, -shown.top());
    painter.setClipRect(shown);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = shown;
    context.palette.setColor(QPalette::Text, Qt::black);
    guide.documentLayout()->draw(&painter, context);
    painter.restore();
    // The page number at the foot of the page, right-aligned with the text.
    painter.drawText(QRectF(margin, page.height() - margin, page.width() - 2 * margin, margin / 2),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(number + 1));
  }
}

}  // namespace GuidePages
