// A keystroke into a 100 KB document: from the key event to the inserted character with its undo
// snapshot taken, and the memory a full history holds against the bytes of its snapshots.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <algorithm>
#include <vector>

#include "controls/ArabicTextClass.h"
#include "engine/KeyCodeSystemModule.h"
#include "engine/KeyboardMapping.h"
#include "engine/ScrambleModule.h"
#include "storage/DocumentState.h"
#include "storage/Globals.h"
#include "storage/JobGlobals.h"

namespace {

// About 100 KB of UTF-16: Arabic words in lines of some sixty characters.
QString document100k() {
  const QString line =
      QString::fromUtf8(u8"كتب الطالب درسه في المكتبة ثم عاد إلى البيت مساء اليوم") + '\n';
  QString text;
  while (text.size() * 2 < 100 * 1024) text += line;
  return text;
}

void sendKey(ArabicTextClass& area, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&area, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(&area, &release);
}

size_t heapInUse() { return mallinfo2().uordblks; }

void BM_KeystrokeInto100KB(benchmark::State& state) {
  DocumentModule::ArabicInputEnabled = true;
  ArabicTextClass area;
  area.SetText(document100k());
  area.SetSelStart(static_cast<int>(area.Text().size() / 2));
  area.ResetUndoEngine();

  std::vector<double> micros;
  for (auto _ : state) {
    micros.clear();
    for (int i = 0; i < 1000; ++i) {
      QElapsedTimer timer;
      timer.start();
      QKeyEvent press(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier, QStringLiteral("h"));
      QApplication::sendEvent(&area, &press);
      micros.push_back(timer.nsecsElapsed() / 1000.0);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_H, Qt::NoModifier, QStringLiteral("h"));
      QApplication::sendEvent(&area, &release);
    }
  }
  const auto worst = std::max_element(micros.begin(), micros.end());
  state.counters["worst_key"] = static_cast<double>(worst - micros.begin());
  std::vector<double> rest(micros.begin() + 1, micros.end());
  std::sort(rest.begin(), rest.end());
  state.counters["worst_after_first_us"] = rest.back();
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["worst_us"] = micros.back();
  state.counters["doc_KB"] = area.Text().size() * 2 / 1024.0;
}
BENCHMARK(BM_KeystrokeInto100KB)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FullHistoryMemory(benchmark::State& state) {
  DocumentModule::ArabicInputEnabled = true;
  for (auto _ : state) {
    ArabicTextClass area;
    area.SetText(document100k());
    area.ResetUndoEngine();
    const size_t before = heapInUse();
    for (int i = 0; i < UndoClass::kLastIndex + 10; ++i) sendKey(area, Qt::Key_H, "h");
    const size_t held = heapInUse() - before;
    double snapshotBytes = 0;
    for (const QString& snapshot : area.history().Undolist) snapshotBytes += snapshot.size() * 2.0;
    state.counters["entries"] = area.history().Undolist.size();
    state.counters["snapshot_MB"] = snapshotBytes / (1024.0 * 1024.0);
    state.counters["held_MB"] = held / (1024.0 * 1024.0);
    state.counters["held_per_snapshot_byte"] = held / snapshotBytes;
  }
}
BENCHMARK(BM_FullHistoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Globals::InitialiseRunGlobals();
  ScrambleModule::SetKeyPiecesFromBuild();
  JobGlobals::Preferences = makeSettingsDict();
  KeyCodeSystemModule::SetupArabicCodeDicts();
  KeyCodeSystemModule::SetKeyboardPreferences();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
