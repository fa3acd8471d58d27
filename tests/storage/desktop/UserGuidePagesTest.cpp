// The user guide as its generator lays it out: it names the export menu's rows as the menu shows
// them, and no heading stands at the foot of a page without its text.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>

#include "controls/PreferencesExportMenuClass.h"
#include "core/Globals.h"
#include "tools/userguide/GuidePages.h"

namespace {

QString guideHtml() {
  QFile file(QStringLiteral(AK_USER_GUIDE_HTML));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The headings of the laid-out guide whose next block starts on a later page.
QStringList headingsAtAPageFoot(const QTextDocument& guide) {
  const std::vector<int> pages = GuidePages::pageOfEachBlock(guide);
  QStringList alone;
  size_t index = 0;
  for (QTextBlock block = guide.begin(); block.next().isValid(); block = block.next(), ++index)
    if (block.blockFormat().headingLevel() > 0 && pages[index + 1] > pages[index])
      alone << block.text();
  return alone;
}

TEST(UserGuidePages, TheGuideNamesEveryRowOfTheExportMenuAsTheMenuShowsIt) {
  Globals::TargetMacOSMode = true;  // the build's mode, in which the menu has all its rows
  PreferencesExportMenuClass menu;
  menu.LoadMenus();
  QString error;
  const QString html = GuidePages::withMenuRows(guideHtml(), &error);
  ASSERT_FALSE(html.isEmpty()) << qPrintable(error);
  int rows = 0;
  for (int i = 0; i < menu.count(); ++i) {
    if (menu.itemData(i).toInt() == PreferencesExportMenuClass::SeparatorTag) continue;
    ++rows;
    EXPECT_TRUE(html.contains(QStringLiteral("<b>") + menu.itemText(i).toHtmlEscaped() +
                              QStringLiteral("</b>")))
        << qPrintable(menu.itemText(i));
  }
  EXPECT_EQ(rows, 9);
  EXPECT_FALSE(html.contains(QStringLiteral("<!--menu-rows")));
  for (const char* old : {"Plain Unicode", "Presentation forms", "Legacy font encodings"})
    EXPECT_FALSE(html.contains(QString::fromLatin1(old))) << old;

  // A guide that leaves a row out, or asks for a code no row has, is not laid out.
  const QString withoutVav =
      QString(guideHtml()).replace(QStringLiteral("<!--menu-rows 301 301-->"), QString());
  EXPECT_TRUE(GuidePages::withMenuRows(withoutVav, &error).isEmpty());
  EXPECT_TRUE(error.contains(QStringLiteral("Any Applications - VAV Fonts"))) << qPrintable(error);
  EXPECT_TRUE(
      GuidePages::withMenuRows(guideHtml() + QStringLiteral("<!--menu-rows 500 600-->"), &error)
          .isEmpty());
}

TEST(UserGuidePages, NoHeadingEndsAPage) {
  // The shipped guide, and guides whose headings fall at every height of a page: a paragraph
  // more or less before them moves them down the page line by line.
  QString error;
  std::vector<QString> guides{GuidePages::withMenuRows(guideHtml(), &error)};
  ASSERT_FALSE(guides[0].isEmpty()) << qPrintable(error);
  const QString filler =
      QStringLiteral("<p>A line of text that fills a line of the page, or nearly so.</p>");
  for (int lines = 30; lines < 70; lines += 3) {
    QString html;
    for (int i = 0; i < lines; ++i) html += filler;
    for (int section = 1; section <= 3; ++section)
      html += QStringLiteral("<h2>%1. Section</h2>").arg(section) + filler + filler + filler;
    guides.push_back(html);
  }
  int aloneBefore = 0;
  for (const QString& html : guides) {
    QBuffer bytes;
    ASSERT_TRUE(bytes.open(QIODevice::WriteOnly));
    QPdfWriter pdf(&bytes);
    GuidePages::setUp(pdf);
    QTextDocument plain;
    GuidePages::setUp(plain, html);
    GuidePages::paginate(plain, pdf);
    aloneBefore += int(headingsAtAPageFoot(plain).size());

    QTextDocument guide;
    GuidePages::setUp(guide, html);
    GuidePages::layOut(guide, pdf);
    EXPECT_EQ(headingsAtAPageFoot(guide), QStringList()) << qPrintable(html.left(80));
    EXPECT_GE(guide.pageCount(), 2);
    GuidePages::print(guide, pdf);
  }
  // The guides above put headings at page feet when nothing keeps them with their text.
  EXPECT_GT(aloneBefore, 0);
}

}  // namespace
