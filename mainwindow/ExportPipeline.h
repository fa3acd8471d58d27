#pragma once
// The export: the typed text as the typing area shows it, converted for the export code of the
// export-format menu, on the clipboard as plain text, followed by the notice. The window only
// calls in here.
#include <QString>
#include <cstdint>
#include <vector>

class ArabicTextClass;
class PreferencesExportMenuClass;
class QTextEdit;

namespace ExportPipeline {

inline constexpr char WaitText[] = "Processing export..  Copying to Clipboard";
inline constexpr char InvalidChoiceText[] = "Please select a valid Export option";
inline constexpr char FailedText[] = "The export failed.";
inline constexpr char FailedExplanation[] =
    "The text could not be converted for the chosen application. The clipboard was left as it "
    "was.";

// The whole run behind the Export button. Failures are reported here; nothing escapes.
void Export(ArabicTextClass& area, PreferencesExportMenuClass& menu);

// Where each visual line of the area begins, as the area's own layout shows it at its current
// width: positions in the document's text, first line first.
std::vector<int> visualLineStarts(QTextEdit& area);

// A text with a line break (CR) at every visual line end. The blank or line break that ends a
// line becomes the CR; a line broken inside a word keeps its last letter and the CR follows it.
// positionOf[p] is where the text's character p stands in the result (positionOf[size] = the
// result's length), so a selection maps through it.
struct WrappedText {
  QString text;
  std::vector<int> positionOf;
};
WrappedText wrapAtLines(const QString& text, const std::vector<int>& lineStarts);
// The part of the wrapped text that holds the characters from start, length long.
QString wrappedPart(const WrappedText& wrapped, int start, int length);

// The area's text with its wraps as line breaks; only the selected part while there is a
// selection. An empty text gives an empty result.
QString GetWrapedText(ArabicTextClass& area);
// The area's text (or its selected part) with its line ends as CR, no-break spaces kept.
QString plainText(ArabicTextClass& area, bool selectionOnly);

// Every line end as one CR: CR LF, LF, and the line and paragraph separators that pasted text
// may hold, each a line end of its own.
QString withLineBreaks(const QString& text);

// The conversion for the code, after the line ends are made CR; throws when the engine cannot
// convert (its tables are not set up, or a step fails), so no half-converted text is ever exported.
QString convertForTarget(const QString& text, int32_t code, int32_t numberConvert);

// Replaces the clipboard's contents with the text as text/plain (UTF-8).
void putOnClipboard(const QString& text);

}  // namespace ExportPipeline
