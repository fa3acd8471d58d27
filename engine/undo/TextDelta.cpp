/*
 * Builds, applies, reverses and joins deltas made of Keep, Remove and Put steps. The private
 * builders merge a step with a neighbouring step of the same kind and put Remove before Put within
 * a changed stretch, so equal changes give equal step lists. replacement trims what the two texts
 * share at their start and end, so only the differing middle is stored. applyTo gathers the steps
 * into stretches and replaces them from the back, inverted swaps Remove and Put, and then walks
 * two step lists side by side to make one delta.
 */
#include "engine/undo/TextDelta.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/Errors.h"

namespace {

constexpr qsizetype kEndless = std::numeric_limits<qsizetype>::max();

// How many characters the two stretches share from their start; compared a block at a time.
qsizetype commonStart(const QChar* a, const QChar* b, qsizetype length) {
  // memcmp over 256-character blocks is only an equality test; the first block that differs is
  // finished one character at a time.
  constexpr qsizetype kBlock = 256;
  qsizetype done = 0;
  while (done + kBlock <= length && std::memcmp(a + done, b + done, kBlock * sizeof(QChar)) == 0)
    done += kBlock;
  while (done < length && a[done] == b[done]) ++done;
  return done;
}

qsizetype commonEnd(const QChar* aEnd, const QChar* bEnd, qsizetype length) {
  constexpr qsizetype kBlock = 256;
  qsizetype done = 0;
  // Same as commonStart, but it compares backwards from the ends of both stretches.
  while (done + kBlock <= length &&
         std::memcmp(aEnd - done - kBlock, bEnd - done - kBlock, kBlock * sizeof(QChar)) == 0)
    done += kBlock;
  while (done < length && aEnd[-done - 1] == bEnd[-done - 1]) ++done;
  return done;
}

}  // namespace

void TextDelta::keep(qsizetype count) {
  if (count <= 0) return;
  if (!steps_.isEmpty() && steps_.last().kind == Step::Keep) {
    steps_.last().count += count;
  } else {
    steps_.append({Step::Keep, count, QString()});
  }
}

void TextDelta::remove(const QString& text) {
  if (text.isEmpty()) return;
  // Within a changed stretch the removal comes first, so equal deltas read the same.
  qsizetype at = steps_.size();
  // For example, put("x") followed by remove("ab") gives Remove "ab", Put "x", because the removal
  // goes in front of a trailing Put.
  if (at > 0 && steps_.at(at - 1).kind == Step::Put) --at;
  if (at > 0 && steps_.at(at - 1).kind == Step::Remove) {
    Step& step = steps_[at - 1];
    step.text += text;
    // count is kept equal to the text size after merging.
    step.count = step.text.size();
  } else {
    steps_.insert(at, {Step::Remove, text.size(), text});
  }
}

void TextDelta::put(const QString& text) {
  if (text.isEmpty()) return;
  if (!steps_.isEmpty() && steps_.last().kind == Step::Put) {
    Step& step = steps_.last();
    step.text += text;
    step.count = step.text.size();
  } else {
    steps_.append({Step::Put, text.size(), text});
  }
}

TextDelta TextDelta::between(const QString& from, const QString& to) {
  return replacement(0, from, to);
}

TextDelta TextDelta::replacement(qsizetype position, const QString& removed,
                                 const QString& inserted) {
  // Only what differs is held: a reported stretch may reach over unchanged characters.
  const qsizetype shorter = std::min(removed.size(), inserted.size());
  const qsizetype start = commonStart(removed.constData(), inserted.constData(), shorter);
  // The common end is limited to what the common start left over, so the two never overlap: "aa"
  // to "aaa" gives start 2, end 0, and a single Put "a" after keeping 2.
  const qsizetype end = commonEnd(removed.constData() + removed.size(),
                                  inserted.constData() + inserted.size(), shorter - start);
  TextDelta delta;
  // Identical texts give the empty delta.
  if (start + end == removed.size() && start + end == inserted.size()) return delta;
  // The position characters in front of the reported stretch are kept, as well as its shared
  // start.
  delta.keep(position + start);
  delta.remove(removed.mid(start, removed.size() - start - end));
  delta.put(inserted.mid(start, inserted.size() - start - end));
  return delta;
}

void TextDelta::applyTo(QString& text) const {
  struct Stretch {
    qsizetype at, removed;
    QString put;
  };
  QList<Stretch> stretches;
  qsizetype at = 0;
  for (const Step& step : steps_) {
    if (step.kind == Step::Keep) {
      at += step.count;
      continue;
    }
    // A Put right after a Remove joins the same stretch, since at has moved by exactly what the
    // stretch removes.
    if (stretches.isEmpty() || stretches.last().at + stretches.last().removed != at)
      stretches.append({at, 0, QString()});
    Stretch& stretch = stretches.last();
    if (step.kind == Step::Remove) {
      stretch.removed += step.count;
      at += step.count;
    } else {
      stretch.put += step.text;
    }
  }
  // The text must be at least as long as what the delta keeps and removes; anything after that
  // stays as it is.
  if (at > text.size()) throw OutOfBoundsError("text delta");
  // From the back, so the places still to change keep their positions.
  for (auto s = stretches.crbegin(); s != stretches.crend(); ++s)
    text.replace(s->at, s->removed, s->put);
}

TextDelta TextDelta::inverted() const {
  TextDelta back;
  for (const Step& step : steps_) {
    switch (step.kind) {
      case Step::Keep: back.keep(step.count); break;
      // Reversing swaps removals and puts, while keeps stay the same.
      case Step::Remove: back.put(step.text); break;
      case Step::Put: back.remove(step.text); break;
    }
  }
  return back;
}

TextDelta TextDelta::then(const TextDelta& next) const {
  // Walks both deltas over the text between them: this one makes it, `next` reads it.
  TextDelta both;
  const QList<Step>& a = steps_;
  const QList<Step>& b = next.steps_;
  qsizetype ia = 0, ib = 0, usedA = 0, usedB = 0;
  while (ia < a.size() || ib < b.size()) {
    const bool aOver = ia >= a.size(), bOver = ib >= b.size();
    // Removals by this delta and puts by next use none of the text between the two, so they pass
    // straight through.
    if (!aOver && a[ia].kind == Step::Remove) {
      both.remove(a[ia].text.mid(usedA));
      ++ia, usedA = 0;
      continue;
    }
    if (!bOver && b[ib].kind == Step::Put) {
      both.put(b[ib].text.mid(usedB));
      ++ib, usedB = 0;
      continue;
    }
    // This delta keeps or puts characters of the text between; `next` keeps or removes them.
    const Step::Kind kindA = aOver ? Step::Keep : a[ia].kind;
    const Step::Kind kindB = bOver ? Step::Keep : b[ib].kind;
    // count is the shorter of the two current steps' remainders; a list that has run out acts as
    // an endless Keep, because whatever lies after the last step is kept.
    const qsizetype count =
        std::min(aOver ? kEndless : a[ia].count - usedA, bOver ? kEndless : b[ib].count - usedB);
    if (kindA == Step::Keep && kindB == Step::Keep) {
      both.keep(count);
    } else if (kindA == Step::Keep) {
      both.remove(b[ib].text.mid(usedB, count));
    } else if (kindB == Step::Keep) {
      both.put(a[ia].text.mid(usedA, count));
    }  // put by this one and removed by the next: gone
    if (!aOver && (usedA += count) == a[ia].count) ++ia, usedA = 0;
    if (!bOver && (usedB += count) == b[ib].count) ++ib, usedB = 0;
  }
  // A trailing Keep says nothing more, since text after the last step is kept anyway.
  if (!both.steps_.isEmpty() && both.steps_.last().kind == Step::Keep) both.steps_.removeLast();
  return both;
}

qsizetype TextDelta::heldCharacters() const {
  qsizetype held = 0;
  // Keep steps carry an empty text, so only removed and put characters are counted.
  for (const Step& step : steps_) held += step.text.size();
  return held;
}
