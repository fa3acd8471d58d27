#include "app/StandardEditing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "app/MenuBar1.h"

namespace StandardEditing {

namespace {
// What a text control can do now, whatever its class.
struct Abilities {
  bool hasSelection = false;
  bool readOnly = true;
  bool hasText = false;
  bool canCopy = false;
};

Abilities abilitiesOf(QWidget* control) {
  Abilities a;
  if (auto* line = qobject_cast<QLineEdit*>(control)) {
    a.hasSelection = line->hasSelectedText();
    a.readOnly = line->isReadOnly();
    a.hasText = !line->text().isEmpty();
    a.canCopy = a.hasSelection && line->echoMode() == QLineEdit::Normal;
  } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
    a.hasSelection = rich->textCursor().hasSelection();
    a.readOnly = rich->isReadOnly();
    a.hasText = !rich->document()->isEmpty();
    a.canCopy = a.hasSelection;
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    a.hasSelection = plain->textCursor().hasSelection();
    a.readOnly = plain->isReadOnly();
    a.hasText = !plain->document()->isEmpty();
    a.canCopy = a.hasSelection;
  }
  return a;
}

template <class Edit>
bool performOnEdit(Edit* edit, const QString& item) {
  if (item == u"editcut") {
    edit->cut();
  } else if (item == u"editcopy") {
    edit->copy();
  } else if (item == u"editpaste") {
    edit->paste();
  } else if (item == u"editclear") {
    if (edit->isReadOnly()) return false;
    QTextCursor cursor = edit->textCursor();
    cursor.removeSelectedText();
    edit->setTextCursor(cursor);
  } else if (item == u"editselectall") {
    edit->selectAll();
  } else {
    return false;
  }
  return true;
}
}  // namespace

QWidget* focusedTextControl() {
  QWidget* focus = QApplication::focusWidget();
  if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
      qobject_cast<QPlainTextEdit*>(focus))
    return focus;
  return nullptr;
}

bool isEditingItem(const QString& itemName) {
  const QString item = itemName.toCaseFolded();
  return item == u"editcut" || item == u"editcopy" || item == u"editpaste" ||
         item == u"editclear" || item == u"editselectall";
}

bool perform(const QString& itemName) {
  const QString item = itemName.toCaseFolded();
  QWidget* control = focusedTextControl();
  if (auto* line = qobject_cast<QLineEdit*>(control)) {
    if (item == u"editcut") {
      line->cut();
    } else if (item == u"editcopy") {
      line->copy();
    } else if (item == u"editpaste") {
      line->paste();
    } else if (item == u"editclear") {
      if (line->isReadOnly() || !line->hasSelectedText()) return false;
      line->del();
    } else if (item == u"editselectall") {
      line->selectAll();
    } else {
      return false;
    }
    return true;
  }
  if (auto* rich = qobject_cast<QTextEdit*>(control)) return performOnEdit(rich, item);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) return performOnEdit(plain, item);
  return false;
}

void enableItems(MenuBar1& bar) {
  const Abilities a = abilitiesOf(focusedTextControl());
  const auto set = [&bar](const char* name, bool enabled) {
    if (MenuItem* item = bar.item(QString::fromLatin1(name))) item->setEnabled(enabled);
  };
  set("EditCut", a.hasSelection && !a.readOnly);
  set("EditCopy", a.canCopy);
  set("EditClear", a.hasSelection && !a.readOnly);
  set("EditSelectAll", a.hasText);
}

}  // namespace StandardEditing
