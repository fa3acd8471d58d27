#include "controls/TypingCapacity.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/LineEnds.h"

namespace TypingCapacity {
namespace {

// What a character takes on a line: Arabic letters as wide as the form their neighbours give
// them, everything else as the font draws it alone. Each is asked of the font once.
class Advances {
 public:
  // Four forms of every code unit of the basic plane: alone, joined before, after, both.
  explicit Advances(const QFont& font) : metrics_(font), forms_(4 * 0x10000, -1.0f) {
    tatweel_ = metrics_.horizontalAdvance(QChar(0x0640));
  }

  // The advance of the character at `at` (one or two code units, `length`), joined to the
  // previous and the next letter as the flags say.
  double of(const QChar* at, qsizetype length, bool joinsBefore, bool joinsAfter) {
    if (length == 2) {
      const char32_t code = QChar::surrogateToUcs4(at[0], at[1]);
      auto found = astral_.find(code);
      if (found == astral_.end())
        found = astral_.insert(code, metrics_.horizontalAdvance(QString(at, 2)));
      return *found;
    }
    const int form = (joinsBefore ? 1 : 0) | (joinsAfter ? 2 : 0);
    float& advance = forms_[size_t(form) << 16 | at->unicode()];
    if (advance < 0) advance = float(measure(*at, joinsBefore, joinsAfter));
    return advance;
  }

  // A mark as wide as it makes the letter it sits on.
  double ofMark(QChar mark) { return of(&mark, 1, true, false); }

 private:
  // Joined forms are measured between tatweels, which join on both sides.
  double measure(QChar c, bool joinsBefore, bool joinsAfter) const {
    if (!joinsBefore && !joinsAfter) return metrics_.horizontalAdvance(c);
    const QString tatweel(QChar(0x0640));
    const QString shaped =
        (joinsBefore ? tatweel : QString()) + c + (joinsAfter ? tatweel : QString());
    const double advance = metrics_.horizontalAdvance(shaped) -
                           tatweel_ * ((joinsBefore ? 1 : 0) + (joinsAfter ? 1 : 0));
    return std::max(advance, 0.0);
  }

  QFontMetricsF metrics_;
  double tatweel_ = 0;
  std::vector<float> forms_;
  QHash<char32_t, double> astral_;
};

bool isSpace(QChar c) { return c == u' ' || c == u'\t'; }

bool joinsForward(QChar::JoiningType type) {
  return type == QChar::Joining_Dual || type == QChar::Joining_Left ||
         type == QChar::Joining_Causing;
}
bool joinsBackward(QChar::JoiningType type) {
  return type == QChar::Joining_Dual || type == QChar::Joining_Right ||
         type == QChar::Joining_Causing;
}

// The joining type of the next character that is not a mark, or none at the end of the word.
QChar::JoiningType nextJoining(const QChar* at, const QChar* end) {
  for (; at < end && !isSpace(*at) && !isLineEnd(at->unicode()); ++at) {
    const QChar::JoiningType type = at->joiningType();
    if (type != QChar::Joining_Transparent) return type;
  }
  return QChar::Joining_None;
}

}  // namespace

// The layout rounds each line's height up to whole pixels.
double lineHeight(const QFont& font) { return std::ceil(QFontMetricsF(font).lineSpacing()); }

bool fitsAtAnyWidth(qsizetype characters, const QFont& font) {
  return (double(characters) + 1) * lineHeight(font) <= kHeightBudget;
}

double estimatedHeight(const QString& text, const QFont& font, double width) {
  Advances advances(font);
  const double line = lineHeight(font);
  width = std::max(width, 1.0);
  const QChar* at = text.constData();
  const QChar* const end = at + text.size();
  double lines = 1;
  double used = 0;    // the current line up to its last word
  double spaces = 0;  // blanks after that word, which vanish at a wrap
  std::vector<double> letters;
  while (at < end) {
    if (isLineEnd(at->unicode())) {
      // CR LF is one paragraph end.
      if (*at == u'\r' && at + 1 < end && at[1] == u'\n') ++at;
      ++lines, used = spaces = 0, ++at;
      continue;
    }
    qsizetype length = 1;
    if (isSpace(*at)) {
      spaces += advances.of(at, 1, false, false);
      ++at;
      continue;
    }
    // Each letter's advance with the marks on it, which never part from it at a break.
    letters.clear();
    QChar::JoiningType before = QChar::Joining_None;
    while (at < end && !isLineEnd(at->unicode()) && !isSpace(*at)) {
      length = at->isHighSurrogate() && at + 1 < end && at[1].isLowSurrogate() ? 2 : 1;
      const QChar::JoiningType type = length == 1 ? at->joiningType() : QChar::Joining_None;
      if (type == QChar::Joining_Transparent) {
        const double mark = advances.ofMark(*at);
        if (letters.empty())
          letters.push_back(mark);
        else
          letters.back() += mark;
        ++at;
        continue;
      }
      const bool joinsBefore = joinsForward(before) && joinsBackward(type);
      const bool joinsAfter = joinsForward(type) && joinsBackward(nextJoining(at + 1, end));
      letters.push_back(advances.of(at, length, joinsBefore, joinsAfter));
      before = type;
      at += length;
    }
    double word = 0;
    for (double letter : letters) word += letter;
    if (used > 0 && used + spaces + word > width) {
      ++lines, used = 0;
    } else {
      used += spaces;
    }
    spaces = 0;
    if (used + word <= width) {
      used += word;
      continue;
    }
    // A word longer than the line breaks anywhere: after the last letter that still fits.
    for (double letter : letters) {
      if (used > 0 && used + letter > width) ++lines, used = 0;
      used += letter;
    }
  }
  return lines * line;
}

std::vector<Unbroken> unbrokenStretches(const QString& text, qsizetype shortest) {
  std::vector<Unbroken> stretches;
  // Qt's own line breaking: the boundary finder and the text layout share its rules.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
  qsizetype from = 0;
  for (qsizetype to = finder.toNextBoundary(); to != -1; to = finder.toNextBoundary()) {
    qsizetype last = to;
    while (last > from && (isSpace(text.at(last - 1)) || isLineEnd(text.at(last - 1).unicode())))
      --last;
    if (last - from > shortest) {
      Unbroken stretch{from, last - from, false};
      for (qsizetype i = from; i < last && !stretch.joinedByNoBreakSpaces; ++i) {
        const QChar c = text.at(i);
        stretch.joinedByNoBreakSpaces =
            c == QChar::Nbsp || c == QChar(0x202F) || c == QChar(0x2007) || c == QChar(0x2060);
      }
      stretches.push_back(stretch);
    }
    from = to;
  }
  return stretches;
}

Paragraphs paragraphsOf(const QString& text) {
  Paragraphs paragraphs;
  qsizetype length = 0;  // the paragraph's characters, its end included
  bool hasText = false;
  const auto close = [&] {
    ++paragraphs.count;
    paragraphs.nanos +=
        hasText ? std::max(0.0, kNanosPerParagraph - double(length) * kParagraphNanosPerCharacter)
                : kNanosPerEmptyParagraph;
    length = 0;
    hasText = false;
  };
  const QChar* const end = text.constData() + text.size();
  for (const QChar* at = text.constData(); at < end; ++at) {
    ++length;
    if (*at == u'\r' && at + 1 < end && at[1] == u'\n') continue;  // the LF ends it
    if (*at == u'\n' || *at == u'\r' || *at == QChar::ParagraphSeparator)
      close();
    else
      hasText = true;
  }
  close();  // the last paragraph, empty after a final paragraph end
  return paragraphs;
}

namespace {

// Stretches that fit on a few lines cost what prose costs.
constexpr qsizetype kShortestCostly = 256;

// How many more lines a view narrower than the measured one makes of a stretch.
double narrowness(double width) { return std::max(1.0, kMeasuredWidth / std::max(width, 50.0)); }

double secondsOf(qsizetype characters, const std::vector<Unbroken>& stretches, double width) {
  double squares = 0, longest = 0;
  for (const Unbroken& stretch : stretches) {
    const double square = double(stretch.length) * double(stretch.length);
    squares += square;
    longest = std::max(longest, square);
  }
  const double nanos = double(characters) * kNanosPerCharacter +
                       narrowness(width) * (kNanosPerSquareFirst * longest +
                                            kNanosPerSquareFurther * (squares - longest));
  return nanos / 1e9;
}

// The longest stretch the layout gets through in its budget when it is the only one.
qsizetype longestInBudget(qsizetype characters, double width) {
  const double nanos =
      std::max(0.0, kLayoutSecondsBudget * 1e9 - double(characters) * kNanosPerCharacter);
  return qsizetype(std::sqrt(nanos / (narrowness(width) * kNanosPerSquareFirst)));
}

// Many lines: about how many, and how many such lines the budget takes, in thousands.
QString linesRefusal(const Paragraphs& paragraphs, double seconds) {
  const double lines = double(paragraphs.count);
  return QStringLiteral(
             "This text has about %L1 lines. The typing area would take about %2 seconds to lay "
             "them out, and it takes about %L3 lines like them.")
      .arg(qRound64(lines / 1000) * 1000)
      .arg(seconds, 0, 'f', 1)
      .arg(qint64(lines * kLayoutSecondsBudget / seconds) / 1000 * 1000);
}

QString timeRefusal(const QString& text, double width) {
  const std::vector<Unbroken> stretches = unbrokenStretches(text, kShortestCostly);
  const Paragraphs paragraphs = paragraphsOf(text);
  const double stretchSeconds = secondsOf(text.size(), stretches, width);
  const double seconds = stretchSeconds + paragraphs.nanos / 1e9;
  if (seconds <= kLayoutSecondsBudget) return QString();
  if (stretches.empty() || stretchSeconds <= kLayoutSecondsBudget)
    return linesRefusal(paragraphs, seconds);
  const auto longest =
      std::max_element(stretches.begin(), stretches.end(),
                       [](const Unbroken& a, const Unbroken& b) { return a.length < b.length; });
  const QString joined = longest->joinedByNoBreakSpaces
                             ? QStringLiteral(" (its words are joined by no-break spaces)")
                             : QString();
  const qsizetype inBudget = longestInBudget(text.size(), width) / 100 * 100;
  if (secondsOf(text.size(), {*longest}, width) > kLayoutSecondsBudget) {
    return QStringLiteral(
               "This text has a line of %L1 characters without a space%2. The typing area would "
               "take about %3 seconds to lay it out, and it takes lines without a space of up to "
               "about %L4 characters.")
        .arg(longest->length)
        .arg(joined)
        .arg(seconds, 0, 'f', 1)
        .arg(inBudget);
  }
  return QStringLiteral(
             "This text has %L1 long lines without a space, the longest of %L2 characters%3. The "
             "typing area would take about %4 seconds to lay them out, and it takes about a "
             "second's worth.")
      .arg(qsizetype(stretches.size()))
      .arg(longest->length)
      .arg(joined)
      .arg(seconds, 0, 'f', 1);
}

}  // namespace

QString refusalHeadline() { return QStringLiteral("The text is too long for the typing area"); }

QString refusal(const QString& text, const QFont& font, double width) {
  if (text.size() > kCharacterLimit) {
    return QStringLiteral(
               "The typing area takes texts of up to %1 MB (%L2 characters); this one has %L3 "
               "characters.")
        .arg(kCharacterLimit * 2 / (1024 * 1024))
        .arg(kCharacterLimit)
        .arg(text.size());
  }
  if (QString why = timeRefusal(text, width); !why.isEmpty()) return why;
  if (fitsAtAnyWidth(text.size(), font)) return QString();
  const double line = lineHeight(font);
  const double height = estimatedHeight(text, font, width);
  if (height <= kHeightBudget) return QString();
  return QStringLiteral(
             "At %1 pt the typing area can lay out about %L2 lines; this text would take about "
             "%L3.")
      .arg(font.pointSize())
      .arg(qint64(kHeightBudget / line))
      .arg(qint64(height / line));
}

}  // namespace TypingCapacity
