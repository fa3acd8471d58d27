// Lays out the user guide's HTML as a PDF. Run at build time: generate-user-guide <html> <pdf>.
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <cstdio>

#include "tools/userguide/GuidePages.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s guide.html guide.pdf\n", argv[0]);
    return 2;
  }
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  QString error;
  const QString html = GuidePages::withMenuRows(QString::fromUtf8(source.readAll()), &error);
  if (html.isEmpty()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(error));
    return 1;
  }
  QTextDocument guide;
  GuidePages::setUp(guide, html);

  // Written beside the target and renamed over it, so an interrupted build leaves no half guide.
  QSaveFile target(QString::fromLocal8Bit(argv[2]));
  if (!target.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  {
    QPdfWriter pdf(&target);
    GuidePages::setUp(pdf);
    GuidePages::layOut(guide, pdf);
    GuidePages::print(guide, pdf);
  }
  if (!target.commit()) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
