#pragma once
// The kinds of text users bring to the typing area (lists with each line end, words joined by
// no-break spaces, long rules, an address, long unbroken stretches, many short lines), each with
// the start of the explanation of its refusal when the typing area must refuse it.
#include <QString>
#include <vector>

#include "tests/support/RepeatedText.h"

struct KindOfText {
  const char* name;
  QString text;
  QString refusal;  // the start of the explanation; empty: the text goes in
};

inline std::vector<KindOfText> kindsOfText() {
  const QString item = QStringLiteral("بند من القائمة");
  QString address = QStringLiteral("https://example.org/");
  while (address.size() < 1205) address += QStringLiteral("folder_%1/").arg(address.size());
  address.truncate(1205);
  const QString joined = QStringLiteral("كتب الطالب درسه ").replace(' ', QChar::Nbsp);
  return {
      {"a list with CR line ends", repeated(item + '\r', 3000 * 15), {}},
      {"a list with CR LF line ends", repeated(item + "\r\n", 3000 * 16), {}},
      {"a list with U+2029 paragraph ends",
       repeated(item + QChar::ParagraphSeparator, 3000 * 15),
       {}},
      {"words joined by no-break spaces", repeated(joined, 3000), {}},
      {"a rule of 1,100 tatweels", QString(1100, QChar(0x0640)), {}},
      {"a rule of 1,100 underscores", QString(1100, '_'), {}},
      {"a 1,205-character address", address, {}},
      {"30,000 letters without a space", repeated(QStringLiteral("كتبالطلب"), 30000), {}},
      {"40,000 letters without a space", repeated(QStringLiteral("كتبالطلب"), 40000),
       QStringLiteral("This text has a line of 40,000 characters without a space.")},
      {"40,000 characters joined by no-break spaces", repeated(joined, 40000),
       QStringLiteral("This text has a line of 40,000 characters without a space (its words are "
                      "joined by no-break spaces).")},
      // Many short lines: each is a paragraph of the layout's own.
      {"100,000 empty lines", QString(100000, '\n'), {}},
      {"100,000 lines of a word", repeated(QStringLiteral("كتاب\n"), 5 * 100000), {}},
      {"200,000 lines of a letter", repeated(QStringLiteral("ب\n"), 2 * 200000),
       QStringLiteral("This text has about 200,000 lines.")},
      {"290,000 lines of a word", repeated(QStringLiteral("كتاب\n"), 5 * 290000),
       QStringLiteral("This text has about 290,000 lines.")},
      {"400,000 empty lines", QString(400000, '\n'),
       QStringLiteral("This text has about 400,000 lines.")},
  };
}

// What the typing area holds of a text: every paragraph end is its line end.
inline QString asTyped(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  text.replace(QChar::ParagraphSeparator, u'\n');
  return text;
}
