// Typing into long documents through the main window's real typing area, shown offscreen. Every
// time runs from the event until the area has laid out and painted. Keystrokes into 100 KB and
// 1 MB at the default and the largest point size (median, p99 and worst of 1,000 keys), the memory
// of a full undo history of single-key edits at both sizes, and paste and open at 1 MB, at the
// typing area's limit (3 MB) and past it (4 MB, refused), and the layout of each kind of text
// (paragraph ends, no-break spaces, unbroken stretches, many short lines) on which the typing
// area's limits rest.
// The goals are printed beside the figures at the end.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "controls/ArabicTextClass.h"
#include "controls/TypingCapacity.h"
#include "core/DocumentState.h"
#include "core/Globals.h"
#include "core/MessageService.h"
#include "engine/export/EngineSetup.h"
#include "engine/tables/KeyCodeSystemModule.h"
#include "engine/tables/ScrambleModule.h"
#include "engine/typing/KeyboardMapping.h"
#include "mainwindow/MainWindow.h"
#include "storage/preferences/EnginePreferences.h"
#include "storage/settings/JobGlobals.h"

namespace {

constexpr int kDefaultPoints = 32;   // the first-run size
constexpr int kLargestPoints = 100;  // the largest the Preferences allow
constexpr double kKB = 1024.0;
constexpr double kMB = 1024.0 * 1024.0;

// Arabic words in lines of some sixty characters (or all in one paragraph), `bytes` of UTF-16.
QString arabicDocument(double bytes, bool oneParagraph = false) {
  const QString line =
      QString::fromUtf8(u8"كتب الطالب درسه في المكتبة ثم عاد إلى البيت مساء اليوم");
  const qsizetype characters = qsizetype(bytes / 2);
  QString text;
  text.reserve(characters + line.size() + 1);
  while (text.size() < characters) text += line + (oneParagraph ? ' ' : '\n');
  text.truncate(characters);
  return text;
}

// Messages answered at once, so a refused paste shows nothing and blocks nothing.
class SilentMessages final : public Services::MessageService {
 public:
  void alert(const QString&, const QString&, Services::AlertIcon) override {}
  bool question(const QString&, const QString&) override { return false; }
  int choose(const QString&, const QString&, const QStringList&, int, int cancel) override {
    return cancel;
  }
};

// Notes each paint of the typing area.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* viewport) { viewport->installEventFilter(this); }
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

// The main window with a text in it, as opening a document leaves it, shown offscreen.
class Window {
 public:
  Window(const QString& text, int points) {
    JobGlobals::Preferences = makeSettingsDict();
    JobGlobals::LocalSettings = makeSettingsDict();
    JobGlobals::Preferences->set(QStringLiteral("DisplayFontSizeField"), int32_t(points));
    DocumentModule::ResetDocumentState();
    DocumentModule::ArabicInputEnabled = true;
    window_ = new MainWindow();
    window_->show();
    window_->UpdateDisplay(QString());
    window_->SetText(text);
    window_->ResetUndoEngine();
    watch_ = new PaintWatch(area()->viewport());
    waitForPaint();
  }
  ~Window() {
    delete watch_;
    DocumentModule::SafeForQuit = true;
    delete window_;
    DocumentModule::ResetDocumentState();
  }

  MainWindow& window() { return *window_; }
  ArabicTextClass* area() { return window_->ArabicTextArea(); }

  // Lets the event loop run until the area has painted.
  void waitForPaint() {
    QApplication::processEvents();
    for (int rounds = 0; !watch_->painted && rounds < 1000; ++rounds)
      QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    watch_->painted = false;
  }

  // One key from its press until the area has painted; the release follows, untimed.
  double keyMillis(Qt::Key key, const QString& text) {
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(area(), &press);
    waitForPaint();
    const double millis = timer.nsecsElapsed() / 1e6;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(area(), &release);
    waitForPaint();
    return millis;
  }

  // From now until the whole text is laid out, as a caret at its end needs it.
  double millisToFullLayout(const QElapsedTimer& since) {
    area()->document()->documentLayout()->documentSize();
    return since.nsecsElapsed() / 1e6;
  }

 private:
  MainWindow* window_ = nullptr;
  PaintWatch* watch_ = nullptr;
};

size_t heapInUse() { return mallinfo2().uordblks; }

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

std::vector<QString>& goalLines() {
  static std::vector<QString> lines;
  return lines;
}

void note(const QString& line) { goalLines().push_back(line); }

QString verdict(bool met) { return met ? QStringLiteral("met") : QStringLiteral("NOT met"); }

// A text that arrived by paste or open: how long until it showed, and until all of it was laid
// out; goal follows the time it showed in.
void noteTextArrival(benchmark::State& state, const QString& how, qsizetype megabytes, int points,
                     bool refused, double shown, double whole, const QString& goal = QString()) {
  state.counters["on_screen_ms"] = shown;
  state.counters["laid_out_ms"] = whole;
  note(QStringLiteral("%1 %2 MB at %3 pt: %4 in %5 ms%6, all laid out in %7 ms")
           .arg(how)
           .arg(megabytes)
           .arg(points)
           .arg(refused ? QStringLiteral("refused") : QStringLiteral("on screen"))
           .arg(shown, 0, 'f', 1)
           .arg(goal)
           .arg(whole, 0, 'f', 1));
}

// Keys typed in the middle of the text ("h" types an Arabic letter).
void keystrokes(benchmark::State& state, const QString& document, int points, int keys,
                const QString& what) {
  std::vector<double> millis;
  for (auto _ : state) {
    Window w(document, points);
    w.area()->SetSelStart(int(document.size() / 2));
    // Steady typing: an opened text is laid out in the background (again once the scroll bar
    // shows), and a key before that is done waits for the layout up to the caret (see the open
    // rows).
    for (int settle = 0; settle < 3; ++settle) {
      QApplication::processEvents();
      w.area()->document()->documentLayout()->documentSize();
    }
    w.waitForPaint();
    millis.clear();
    for (int i = 0; i < keys; ++i) millis.push_back(w.keyMillis(Qt::Key_H, QStringLiteral("h")));
  }
  const double median = percentile(millis, 0.5), p99 = percentile(millis, 0.99);
  const auto worstAt = std::max_element(millis.begin(), millis.end());
  const double worst = *worstAt;
  state.counters["worst_key"] = double(worstAt - millis.begin());
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["worst_ms"] = worst;
  note(QStringLiteral("keystroke, %1 at %2 pt, %3 keys: median %4 ms (goal < 16), p99 %5 ms, "
                      "worst %6 ms (goal < 50) -> %7")
           .arg(what)
           .arg(points)
           .arg(keys)
           .arg(median, 0, 'f', 2)
           .arg(p99, 0, 'f', 2)
           .arg(worst, 0, 'f', 2)
           .arg(verdict(median < 16 && worst < 50)));
}

void BM_Keystroke(benchmark::State& state) {
  const qsizetype kilobytes = state.range(0);
  keystrokes(state, arabicDocument(double(kilobytes) * kKB), int(state.range(1)), 1000,
             QStringLiteral("%1 KB in lines").arg(kilobytes));
}
BENCHMARK(BM_Keystroke)
    ->ArgsProduct({{100, 1024}, {kDefaultPoints, kLargestPoints}})
    ->Args({3072, kLargestPoints})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Qt lays a paragraph out whole: every key in a paragraph of 1 MB shapes all of it again.
void BM_KeystrokeIntoOneParagraph(benchmark::State& state) {
  keystrokes(state, arabicDocument(kMB, true), kDefaultPoints, 100,
             QStringLiteral("1 MB in one paragraph (Qt lays a paragraph out whole)"));
}
BENCHMARK(BM_KeystrokeIntoOneParagraph)->Iterations(1)->Unit(benchmark::kMillisecond);

// A full history of single-key edits: what the heap holds for it, and what the history keeps.
void BM_FullHistoryMemory(benchmark::State& state) {
  const double bytes = double(state.range(0)) * kKB;
  for (auto _ : state) {
    Window w(arabicDocument(bytes), kDefaultPoints);
    w.area()->SetSelStart(int(bytes / 4));
    QApplication::processEvents();
    malloc_trim(0);
    const size_t before = heapInUse();
    for (int i = 0; i < UndoClass::kLastIndex + 10; ++i) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier, QStringLiteral("h"));
      QApplication::sendEvent(w.area(), &press);
    }
    QApplication::processEvents();
    const double grown = double(heapInUse()) - double(before);
    const double document = w.area()->Text().size() * 2.0;
    const SnapshotList& snapshots = w.area()->history().Undolist;
    const double held = double(snapshots.heldCharacters()) * 2;
    state.counters["entries"] = double(snapshots.size());
    state.counters["held_MB"] = held / kMB;
    state.counters["heap_growth_MB"] = grown / kMB;
    note(QStringLiteral("undo history of %1 single-key edits in %2 KB: holds %3 MB (one whole text "
                        "and %4 changes of %5 bytes in all) = %6 x the document (goal < 2) -> "
                        "%7; the heap grew %8 KB while typing")
             .arg(snapshots.size())
             .arg(state.range(0))
             .arg(held / kMB, 0, 'f', 3)
             .arg(snapshots.size() - 1)
             .arg(qint64(held - double(w.area()->history().CurrentText().size()) * 2))
             .arg(held / document, 0, 'f', 3)
             .arg(verdict(held < 2 * document))
             .arg(grown / kKB, 0, 'f', 1));
  }
}
BENCHMARK(BM_FullHistoryMemory)->Arg(100)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond);

// Paste into an empty document through the Edit menu's command, until the text is on screen,
// and until all of it is laid out. 3 MB is the typing area's limit; 4 MB is refused.
void BM_Paste(benchmark::State& state) {
  const qsizetype megabytes = state.range(0);
  const int points = int(state.range(1));
  const QString text = arabicDocument(double(megabytes) * kMB);
  double shown = 0, whole = 0;
  bool refused = false;
  for (auto _ : state) {
    Window w(QString(), points);
    QGuiApplication::clipboard()->setText(text);
    QElapsedTimer timer;
    timer.start();
    w.window().EditPaste_Action();
    w.waitForPaint();
    shown = timer.nsecsElapsed() / 1e6;
    whole = w.millisToFullLayout(timer);
    refused = w.area()->IsEmpty();
    state.SetIterationTime(shown / 1000);
  }
  noteTextArrival(
      state, QStringLiteral("paste"), megabytes, points, refused, shown, whole,
      megabytes == 1 ? QStringLiteral(" (goal < 250) -> ") + verdict(shown < 250) : QString());
}
BENCHMARK(BM_Paste)
    ->ArgsProduct({{1, 2, 3, 4}, {kDefaultPoints, kLargestPoints}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Opening: the stored text checked, put in and shown, as the document's open does it.
void BM_Open(benchmark::State& state) {
  const qsizetype megabytes = state.range(0);
  const int points = int(state.range(1));
  const QString text = arabicDocument(double(megabytes) * kMB);
  double shown = 0, whole = 0;
  bool refused = false;
  for (auto _ : state) {
    Window w(QString(), points);
    QElapsedTimer timer;
    timer.start();
    refused = !w.window().TextRefusal(text).isEmpty();
    if (!refused) {
      w.window().SetText(text);
      w.window().UpdateDisplay(text);
      w.window().ResetUndoEngine();
      w.waitForPaint();
    }
    shown = timer.nsecsElapsed() / 1e6;
    whole = w.millisToFullLayout(timer);
    state.SetIterationTime(shown / 1000);
  }
  noteTextArrival(state, QStringLiteral("open"), megabytes, points, refused, shown, whole);
}
BENCHMARK(BM_Open)
    ->ArgsProduct({{1, 3, 4}, {kDefaultPoints, kLargestPoints}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The Preferences window's question whether a larger size fits, with a full history of
// single-key edits in 1 MB: every text Undo can bring back must fit too.
void BM_FontRefusalWithFullHistory(benchmark::State& state) {
  double millis = 0;
  for (auto _ : state) {
    Window w(arabicDocument(kMB), kDefaultPoints);
    w.area()->SetSelStart(int(kMB / 4));
    for (int i = 0; i < UndoClass::kLastIndex + 10; ++i) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier, QStringLiteral("h"));
      QApplication::sendEvent(w.area(), &press);
    }
    QFont larger = w.area()->document()->defaultFont();
    larger.setPointSize(kLargestPoints);
    QElapsedTimer timer;
    timer.start();
    const bool fits = w.area()->FontRefusal(larger).isEmpty();
    millis = timer.nsecsElapsed() / 1e6;
    state.SetIterationTime(millis / 1000);
    note(QStringLiteral("size %1 pt asked with a full history in 1 MB: %2 in %3 ms")
             .arg(kLargestPoints)
             .arg(fits ? QStringLiteral("fits") : QStringLiteral("refused"))
             .arg(millis, 0, 'f', 1));
  }
  state.counters["ms"] = millis;
}
BENCHMARK(BM_FontRefusalWithFullHistory)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What the layout costs for each kind of text the typing area may be given, at the largest size:
// the text put in through the area (not checked against its limits) and laid out whole, as a
// caret at its end needs it. The typing area's limit on unbroken stretches rests on these rows.
enum class Kind { ProseLF, ProseCR, ProseParagraphSeparator, NoBreakSpaces, Tatweels, Letters };

QString kindName(Kind kind) {
  switch (kind) {
    case Kind::ProseLF: return QStringLiteral("lines of prose, LF");
    case Kind::ProseCR: return QStringLiteral("lines of prose, CR");
    case Kind::ProseParagraphSeparator: return QStringLiteral("lines of prose, U+2029");
    case Kind::NoBreakSpaces: return QStringLiteral("words joined by no-break spaces");
    case Kind::Tatweels: return QStringLiteral("tatweels without a break");
    case Kind::Letters: return QStringLiteral("Arabic letters without a break");
  }
  return QString();
}

// `runs` stretches of `runLength` characters each, one a paragraph.
QString textOfKind(Kind kind, qsizetype runLength, qsizetype runs) {
  const QString prose =
      QString::fromUtf8(u8"كتب الطالب درسه في المكتبة ثم عاد إلى البيت مساء اليوم");
  QString piece;
  QChar end = u'\n';
  switch (kind) {
    case Kind::ProseLF: piece = prose + ' '; break;
    case Kind::ProseCR: piece = prose + ' ', end = u'\r'; break;
    case Kind::ProseParagraphSeparator: piece = prose + ' ', end = QChar::ParagraphSeparator; break;
    case Kind::NoBreakSpaces:
      piece = QString(prose).replace(u' ', QChar::Nbsp) + QChar::Nbsp;
      break;
    case Kind::Tatweels: piece = QString(QChar(0x0640)); break;
    case Kind::Letters: piece = QString::fromUtf8(u8"كتبالطلبدرسه"); break;
  }
  QString run;
  while (run.size() < runLength) run += piece;
  run.truncate(runLength);
  QString text;
  text.reserve((runLength + 1) * runs);
  for (qsizetype i = 0; i < runs; ++i) text += run + end;
  text.chop(1);
  return text;
}

// Each iteration puts the text into a fresh typing area and times it until it is laid out whole;
// the last iteration's times and what the area's estimate said of the text.
struct LayoutRun {
  double wholeMs = 0;
  double insertedMs = 0;
  QString refusal;
};
LayoutRun layOutEachIteration(benchmark::State& state, const QString& text, int points) {
  LayoutRun run;
  for (auto _ : state) {
    Window w(QString(), points);
    run.refusal = w.area()->TextRefusal(text);
    QElapsedTimer timer;
    timer.start();
    w.area()->SetText(text);
    run.insertedMs = timer.nsecsElapsed() / 1e6;
    run.wholeMs = w.millisToFullLayout(timer);
    state.SetIterationTime(run.wholeMs / 1000);
  }
  return run;
}

void BM_LayoutByKind(benchmark::State& state) {
  const Kind kind = Kind(state.range(0));
  const qsizetype runLength = state.range(1), runs = state.range(2);
  const QString text = textOfKind(kind, runLength, runs);
  const LayoutRun run = layOutEachIteration(state, text, kLargestPoints);
  const double whole = run.wholeMs;
  const QString& refusal = run.refusal;
  state.counters["laid_out_ms"] = whole;
  state.counters["ns_per_char"] = whole * 1e6 / double(text.size());
  note(QStringLiteral("layout at %1 pt of %2: %L3 x %L4 characters in %5 ms -> %6")
           .arg(kLargestPoints)
           .arg(kindName(kind))
           .arg(runs)
           .arg(runLength)
           .arg(whole, 0, 'f', 1)
           .arg(refusal.isEmpty() ? QStringLiteral("taken")
                                  : QStringLiteral("refused: ") + refusal));
}
BENCHMARK(BM_LayoutByKind)
    // Paragraphs of some sixty characters, 1 MB in all, by their line end.
    ->Args({int(Kind::ProseLF), 60, 8738})
    ->Args({int(Kind::ProseCR), 60, 8738})
    ->Args({int(Kind::ProseParagraphSeparator), 60, 8738})
    // Paragraphs whose words are all joined by no-break spaces, about 1 MB in all.
    ->Args({int(Kind::NoBreakSpaces), 1000, 512})
    ->Args({int(Kind::NoBreakSpaces), 4000, 128})
    ->Args({int(Kind::NoBreakSpaces), 16000, 32})
    // One unbroken stretch, and several, of growing length.
    ->Args({int(Kind::Tatweels), 1100, 1})
    ->Args({int(Kind::Tatweels), 10000, 1})
    ->Args({int(Kind::Tatweels), 20000, 1})
    ->Args({int(Kind::Tatweels), 40000, 1})
    ->Args({int(Kind::Tatweels), 80000, 1})
    ->Args({int(Kind::Letters), 10000, 1})
    ->Args({int(Kind::Letters), 20000, 1})
    ->Args({int(Kind::Letters), 40000, 1})
    ->Args({int(Kind::Letters), 80000, 1})
    ->Args({int(Kind::Letters), 30000, 1})
    // Further stretches cost less than the first: the limit's second rate.
    ->Args({int(Kind::Letters), 20000, 2})
    ->Args({int(Kind::Letters), 20000, 4})
    ->Args({int(Kind::Letters), 10000, 8})
    ->Args({int(Kind::Letters), 4000, 64})
    ->Args({int(Kind::Letters), 1000, 512})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Many short lines: the layout's cost of each paragraph of its own, which the typing area's
// time rule counts beside the characters. The text goes in through the area and is laid out
// whole, at the default and the largest size, as for the kinds above.
enum class Line { Word, Empty, Prose };

void BM_LayoutOfManyLines(benchmark::State& state) {
  const Line kind = Line(state.range(0));
  const qsizetype lines = state.range(1);
  const int points = int(state.range(2));
  const QString prose =
      QString::fromUtf8(u8"كتب الطالب درسه في المكتبة ثم عاد إلى البيت مساء اليوم");
  const QString line = kind == Line::Word    ? QString::fromUtf8(u8"كتاب")
                       : kind == Line::Empty ? QString()
                                             : prose;
  QString text;
  text.reserve((line.size() + 1) * lines);
  for (qsizetype i = 0; i < lines; ++i) text += line + u'\n';
  const LayoutRun run = layOutEachIteration(state, text, points);
  const double whole = run.wholeMs, inserted = run.insertedMs;
  const QString& refusal = run.refusal;
  state.counters["inserted_ms"] = inserted;
  state.counters["laid_out_ms"] = whole;
  state.counters["us_per_line"] = whole * 1e3 / double(lines);
  note(QStringLiteral("layout at %1 pt of %L2 lines of %3 characters: in %4 ms (put in %5 ms) -> "
                      "%6")
           .arg(points)
           .arg(lines)
           .arg(line.size())
           .arg(whole, 0, 'f', 1)
           .arg(inserted, 0, 'f', 1)
           .arg(refusal.isEmpty() ? QStringLiteral("taken")
                                  : QStringLiteral("refused: ") + refusal));
}
BENCHMARK(BM_LayoutOfManyLines)
    ->ArgsProduct({{int(Line::Word), int(Line::Empty)},
                   {100000, 200000, 290000, 400000},
                   {12, kDefaultPoints, kLargestPoints}})
    ->ArgsProduct({{int(Line::Prose)}, {10000, 25000}, {12, kDefaultPoints, kLargestPoints}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Globals::InitialiseRunGlobals();
  ScrambleModule::SetKeyPiecesFromBuild();
  JobGlobals::Preferences = makeSettingsDict();
  KeyCodeSystemModule::SetupArabicCodeDicts(EnginePreferences::allLigatures());
  KeyCodeSystemModule::SetKeyboardPreferences(EnginePreferences::inputMethod());
  Services::setMessageService(std::make_shared<SilentMessages>());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nAgainst the goals (the typing area takes up to %lld characters, %lld MB):\n",
              static_cast<long long>(TypingCapacity::kCharacterLimit),
              static_cast<long long>(TypingCapacity::kCharacterLimit * 2 / (1024 * 1024)));
  for (const QString& line : goalLines()) std::printf("  %s\n", qPrintable(line));
  return 0;
}
