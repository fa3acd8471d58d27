#include "mainwindow/ExportPipeline.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "controls/ArabicTextClass.h"
#include "controls/PreferencesExportMenuClass.h"
#include "controls/ProgressBarWindowClass.h"
#include "core/Errors.h"
#include "core/Globals.h"
#include "core/LineEnds.h"
#include "engine/export/ExportCodeTable.h"
#include "engine/export/ExportModule.h"
#include "engine/tables/EngineTables.h"
#include "mainwindow/ExportNotices.h"
#include "mainwindow/ExportTargetChoiceWindow.h"
#include "storage/settings/DictionaryModule.h"

namespace ExportPipeline {

namespace {

constexpr QChar LineBreak = u'\r';

bool preferenceBool(const char* key) {
  return SettingConvert::toBool(
      DictionaryModule::GetvaluefromPreferences(QString::fromLatin1(key)));
}

// A character at which a line may end without being part of a word: a line end or a blank that
// allows a break (no-break spaces do not).
bool endsLineByItself(QChar c) {
  if (isLineEnd(c.unicode())) return true;
  switch (c.unicode()) {
    case 0x00A0:
    case 0x2007:
    case 0x202F: return false;
    default: return c.isSpace();
  }
}

// The document's own text: no-break spaces as typed, paragraph ends as CR, positions as the
// cursor counts them.
QString documentText(const QTextEdit& area) {
  QString text = area.document()->toRawText();
  text.replace(QChar::ParagraphSeparator, LineBreak);
  return text;
}

}  // namespace

QString withLineBreaks(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (!isLineEnd(c.unicode())) {
      out.append(c);
      continue;
    }
    if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;  // CR LF is one end
    out.append(LineBreak);
  }
  return out;
}

std::vector<int> visualLineStarts(QTextEdit& area) {
  QTextDocument* document = area.document();
  QAbstractTextDocumentLayout* layout = document->documentLayout();
  std::vector<int> starts;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    layout->blockBoundingRect(block);  // lays the block out, if it is not yet
    const QTextLayout* lines = block.layout();
    const int count = lines ? lines->lineCount() : 0;
    if (count == 0) {
      starts.push_back(block.position());
      continue;
    }
    for (int i = 0; i < count; ++i)
      starts.push_back(block.position() + lines->lineAt(i).textStart());
  }
  return starts;
}

WrappedText wrapAtLines(const QString& text, const std::vector<int>& lineStarts) {
  const int size = int(text.size());
  WrappedText out;
  out.positionOf.assign(size_t(size) + 1, 0);
  out.text.reserve(size + int(lineStarts.size()));
  int at = 0;
  for (size_t k = 0; k < lineStarts.size() && at < size; ++k) {
    const int begin = at;
    const int end = k + 1 < lineStarts.size() ? std::clamp(lineStarts[k + 1], at, size) : size;
    for (; at < end; ++at) {
      out.positionOf[size_t(at)] = int(out.text.size());
      out.text.append(text.at(at));
    }
    if (k + 1 == lineStarts.size() || end == begin) continue;
    if (endsLineByItself(text.at(end - 1)))
      out.text[out.text.size() - 1] = LineBreak;
    else
      out.text.append(LineBreak);  // a word broken by the wrap keeps its letter
  }
  for (; at < size; ++at) {
    out.positionOf[size_t(at)] = int(out.text.size());
    out.text.append(text.at(at));
  }
  out.positionOf[size_t(size)] = int(out.text.size());
  return out;
}

QString wrappedPart(const WrappedText& wrapped, int start, int length) {
  const int size = int(wrapped.positionOf.size()) - 1;
  start = std::clamp(start, 0, size);
  const int end = std::clamp(start + std::max(length, 0), start, size);
  if (end == start) return QString();
  const int from = wrapped.positionOf[size_t(start)];
  const int to = wrapped.positionOf[size_t(end - 1)] + 1;  // a break after the last one stays out
  return wrapped.text.mid(from, to - from);
}

QString GetWrapedText(ArabicTextClass& area) {
  const QString text = documentText(area);
  if (text.isEmpty()) return QString();
  const WrappedText wrapped = wrapAtLines(text, visualLineStarts(area));
  if (area.SelLength() > 0) return wrappedPart(wrapped, area.SelStart(), area.SelLength());
  return wrapped.text;
}

QString plainText(ArabicTextClass& area, bool selectionOnly) {
  const QString text = documentText(area);
  return selectionOnly ? text.mid(area.SelStart(), area.SelLength()) : text;
}

QString convertForTarget(const QString& text, int32_t code, int32_t numberConvert) {
  if (!ExportModule::exportCodeRow(code).skip && KeyCodeSystemModule::Tables().Facts.empty())
    throw NilObjectError("the engine tables are not set up");
  // The target platform's line break: CR in Mac mode, CR LF in Windows mode.
  const QStringView lineBreak =
      Globals::TargetWin_32Mode ? QStringView(u"\r\n") : QStringView(u"\r");
  return ExportModule::ConvertForExport(withLineBreaks(text), code, numberConvert, lineBreak);
}

void putOnClipboard(const QString& text) {
  auto* data = new QMimeData();
  data->setData(QStringLiteral("text/plain"), text.toUtf8());
  QGuiApplication::clipboard()->setMimeData(data);
}

void Export(ArabicTextClass& area, PreferencesExportMenuClass& menu) {
  try {
    if (!preferenceBool("ExportApplicationSelected")) ExportTargetChoice::showModal();
    const bool hasSelection = area.SelLength() > 0;
    // Refused before the wait notice: a separator, no row, or a code with no conversion.
    const int32_t code = menu.getRowTag();
    if (!ExportModule::ExportCodeServed(code)) {
      Globals::Messages(QString::fromLatin1(InvalidChoiceText));
      return;
    }
    ProgressBarWindowClass* wait = ProgressBarWindowClass::instance();
    wait->StaticText1()->setText(QString::fromLatin1(WaitText));
    wait->showModal();

    const int32_t numberConvert = SettingConvert::toInt32(
        DictionaryModule::GetvaluefromPreferences(QStringLiteral("NumberConvertPopupMenu")));
    const bool wrap = preferenceBool("WrapCheckBox");
    const QString text = wrap ? GetWrapedText(area) : plainText(area, hasSelection);
    putOnClipboard(convertForTarget(text, code, numberConvert));

    if (!ExportNotices::exportDoneSilenced()) ExportNotices::showExportDone();
  } catch (...) {
    Globals::ReportCaught("Export Engine-002");
    Globals::Messages(QString::fromLatin1(FailedText), QString::fromLatin1(FailedExplanation));
  }
}

}  // namespace ExportPipeline
