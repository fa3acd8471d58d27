#pragma once
// What turns one text into another: the characters kept, removed and put in, read from the start
// of the text. A delta keeps the removed characters too, so it also runs backwards. Whatever lies
// after its last step is kept.
#include <QList>
#include <QString>

class TextDelta {
 public:
  struct Step {
    enum Kind { Keep, Remove, Put } kind;
    qsizetype count;  // characters kept; for Remove and Put the size of text
    QString text;     // the characters removed or put in
  };

  // The delta from one text to the other: one stretch replaced between their common start and
  // their common end.
  static TextDelta between(const QString& from, const QString& to);
  // `removed` at `position` replaced by `inserted`; what the two share at their ends stays.
  static TextDelta replacement(qsizetype position, const QString& removed, const QString& inserted);

  // Turns the text the delta starts from into the one it leads to, in place.
  void applyTo(QString& text) const;
  // The delta that leads back.
  TextDelta inverted() const;
  // This delta followed by `next`, as one.
  TextDelta then(const TextDelta& next) const;

  bool isEmpty() const { return steps_.isEmpty(); }
  const QList<Step>& steps() const { return steps_; }
  // The characters the delta holds, removed and put in.
  qsizetype heldCharacters() const;

 private:
  void keep(qsizetype count);
  void remove(const QString& text);
  void put(const QString& text);

  QList<Step> steps_;
};
