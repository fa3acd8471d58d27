#include "app/MenuTable.h"

#include <QStringList>

namespace MenuTable {

namespace {
constexpr MenuItemKind P = MenuItemKind::Plain;
constexpr MenuItemKind Q = MenuItemKind::Quit;
constexpr MenuItemKind R = MenuItemKind::Prefs;
constexpr MenuItemKind A = MenuItemKind::AppleMenu;
}  // namespace

const std::vector<MenuRow>& menus() {
  static const std::vector<MenuRow> table = {
      {"FileMenu",
       "&File",
       {
           {"FileNew", "New Document..", "Cmd+N", false, P},
           {"FileSeparator1", "-", "", true, P},
           {"FileOpen", "Open..", "Cmd+O", false, P},
           {"FileSeparator2", "-", "", true, P},
           {"FileSave", "Save", "Cmd+S", false, P},
           {"FileSaveAs", "Save As..", "Cmd+Shift+S", false, P},
           {"FileSeparator3", "-", "", true, P},
           {"FileClose", "Close", "Cmd+W", false, P},
           {"FileSeparator4", "-", "", true, P},
           {"FileQuit", "Quit", "Cmd+Q", true, Q},
       }},
      {"EditMenu",
       "&Edit",
       {
           {"EditUndoMenu", "Undo Typing", "Cmd+Z", true, P},
           {"EditRedoMenu", "Redo Typing", "Cmd+Shift+Z", true, P},
           {"EditSeparator1", "-", "", true, P},
           {"EditCut", "Cu&t", "Cmd+X", true, P},
           {"EditCopy", "&Copy", "Cmd+C", true, P},
           {"EditPaste", "&Paste", "Cmd+V", true, P},
           {"EditClear", "Clear", "", true, P},
           {"EditSeparator2", "-", "", true, P},
           {"EditSelectAll", "Select All", "Cmd+A", false, P},
           {"EditSeparator3", "-", "", true, P},
           {"EditPreferences", "Preferences..", "Cmd+,", false, R},
           {"EditView", "Dict View", "", true, P},
       }},
      {"KeyboardMenu",
       "Keyboards",
       {
           {"KeyboardEnableArabic", "Enable Arabic Typing", "Cmd+E", true, P},
           {"UntitledSeparator", "-", "", true, P},
           {"KeyboardsUStoMacArabic", "U.S. Layout to Mac Arabic", "Cmd+1", true, P},
           {"KeyboardsUStoPcArabic", "U.S. Layout to PC Arabic", "Cmd+2", true, P},
           {"KeyboardsSystemKeyboard", "Enable System Input Layout", "Cmd+3", true, P},
       }},
      {"WindowsMenu", "Windows", {}},
      {"HelpMenu",
       "Help",
       {
           {"FileAboutArabicKalvo", "About Arabic Kalvo..", "", true, A},
           {"HelpSeparator1", "-", "", true, A},
           {"AHelpSeparator2", "-", "", true, A},
           {"HelpUserGuide", "Arabic Kalvo User Guide", "", true, P},
           {"HelpSeparator3", "-", "", true, P},
           {"UntitledSeparator0", "-", "", true, A},
           {"HelpResetArabicKalvo", "Reset Arabic Kalvo settings..", "", true, A},
           {"HelpSeparator4", "-", "", true, P},
           {"HelpCheckforUpdate", "Check for Version Update..", "", true, A},
       }},
  };
  return table;
}

QKeySequence shortcutFromText(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return {};
  // The key may itself be "+" only as a single character; everything before the last "+" names
  // modifiers.
  QStringList parts;
  QString key = trimmed;
  const qsizetype split = trimmed.size() > 1 ? trimmed.lastIndexOf(u'+', trimmed.size() - 2) : -1;
  if (split >= 0) {
    key = trimmed.mid(split + 1);
    parts = trimmed.left(split).split(u'+', Qt::SkipEmptyParts);
  }
  int modifiers = 0;
  for (const QString& part : parts) {
    const QString name = part.trimmed().toCaseFolded();
    if (name == u"cmd") {
      modifiers |= Qt::CTRL;
    } else if (name == u"shift") {
      modifiers |= Qt::SHIFT;
    } else {
      return {};
    }
  }
  if (parts.isEmpty() && key.size() == 1) modifiers |= Qt::CTRL;
  if (modifiers == 0) return {};
  const QKeySequence keyOnly = QKeySequence::fromString(key.toUpper(), QKeySequence::PortableText);
  if (keyOnly.count() != 1 || keyOnly[0].keyboardModifiers() != Qt::NoModifier) return {};
  return QKeySequence(QKeyCombination(Qt::KeyboardModifiers(modifiers), keyOnly[0].key()));
}

}  // namespace MenuTable
