// The whole export conversion against ICU's shaping and bidi reordering of the same lines
// (u_shapeArabic + ubidi_setPara + ubidi_writeReordered), over five inputs at 10 KiB, 100 KiB,
// 1 MiB and 10 MiB:
//  - prose: the plain sentences of the fixture, one per line;
//  - mixed: the fixture's interface sentences (Latin names, numbers, brackets, punctuation);
//  - latin-line: English prose on one line (a long run of words without Arabic letters);
//  - long-word: one word of Latin letters without a blank;
//  - marks: lines of a letter with a long run of shaddas;
//  - one-line: the prose and the interface sentences without bidi controls on one line, at
//    10 MiB only; unmatched-opener: the same after an opening bracket that never closes (its
//    kind does close later, each time after an opening of its own); wrapped-line: the same in
//    one pair of brackets.
// The interface sentences are also converted one call per line ("per-line"), against one call
// for the whole text, and a one-letter text shows what a call costs by itself; a long line's
// first call (no buffers kept from a call before) is measured apart, and so is how far the
// resident memory grows above what it was at the call's start (peak_MB).
// After the Google Benchmark table it prints MiB/s of both, their ratio, the time per MiB by
// size, code 301's time against code 11's, and for each input and code how far the time per MiB
// strays between sizes.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unicode/ubidi.h>
#include <unicode/ushape.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "engine/export/EngineSetup.h"
#include "engine/export/ExportLineConverter.h"
#include "engine/export/ExportModule.h"
#include "engine/tables/KeyCodeSystemModule.h"
#include "engine/tables/ScrambleModule.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;
const int64_t kSizes[] = {10 * 1024, 100 * 1024, 1024 * 1024, 10 * 1024 * 1024};

QStringList fixture(const char* name) {
  QFile file(QStringLiteral(AK_BENCH_FIXTURES "/") + QString::fromLatin1(name));
  file.open(QIODevice::ReadOnly);
  return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Pieces repeated, each followed by the separator, until the text holds size bytes of UTF-8.
QString repeated(const QStringList& pieces, QChar separator, int64_t size) {
  QString text;
  int64_t bytes = 0;
  for (qsizetype i = 0; bytes < size && !pieces.isEmpty(); ++i) {
    const QString& piece = pieces[i % pieces.size()];
    text += piece + separator;
    bytes += piece.toUtf8().size() + 1;
  }
  return text;
}

struct Input {
  const char* name;
  std::vector<int> codes;
  std::function<QString(int64_t)> make;
  std::vector<int64_t> sizes = std::vector<int64_t>(std::begin(kSizes), std::end(kSizes));
};

// The prose and the interface sentences without explicit embeddings or isolates (which keep a
// line from being cut), on one line.
QString oneLine(int64_t size) {
  QStringList sentences = fixture("arabic-sentences.txt");
  for (const QString& sentence : fixture("mixed-sentences.txt")) {
    const bool controls = std::any_of(sentence.begin(), sentence.end(), [](QChar c) {
      return (c >= QChar(0x202A) && c <= QChar(0x202E)) ||
             (c >= QChar(0x2066) && c <= QChar(0x2069));
    });
    if (!controls) sentences << sentence;
  }
  return repeated(sentences, u' ', size);
}

const std::vector<Input>& inputs() {
  static const std::vector<Input> all = {
      {"prose",
       {1, 11, 301},
       [](int64_t size) { return repeated(fixture("arabic-sentences.txt"), u'\n', size); }},
      {"mixed",
       {1, 11, 301},
       [](int64_t size) { return repeated(fixture("mixed-sentences.txt"), u'\n', size); }},
      {"latin-line",
       {1, 2, 11, 301},
       [](int64_t size) {
         return repeated(
             QString::fromLatin1("the quick brown fox jumps over the lazy dog").split(u' '), u' ',
             size);
       }},
      {"long-word",
       {301, 11},
       [](int64_t size) {
         return repeated({QStringLiteral("abcdefghijklmnopqrstuvwxyz")}, u'x', size);
       }},
      {"marks",
       {1, 11, 301},
       [](int64_t size) {
         // Lines of 64 KiB: a letter, shaddas, a letter.
         const QString line = QStringLiteral("\u0628") + QString(32 * 1024 - 2, QChar(0x0651)) +
                              QStringLiteral("\u0628");
         return repeated({line}, u'\n', size);
       }},
      {"one-line", {11}, oneLine, {kSizes[3]}},
      {"unmatched-opener",
       {11},
       [](int64_t size) { return QStringLiteral("[") + oneLine(size - 1); },
       {kSizes[3]}},
      {"wrapped-line",
       {11},
       [](int64_t size) { return QStringLiteral("(") + oneLine(size - 2) + QStringLiteral(")"); },
       {kSizes[3]}},
  };
  return all;
}

const QString& textOf(const Input& input, int64_t size) {
  static std::map<std::pair<std::string, int64_t>, QString> texts;
  const auto key = std::pair(std::string(input.name), size);
  auto found = texts.find(key);
  if (found == texts.end()) found = texts.emplace(key, input.make(size)).first;
  return found->second;
}

int64_t utf8Bytes(const QString& text) { return text.toUtf8().size(); }

void BM_Engine(benchmark::State& state, const Input* input, int exportCode) {
  const QString& text = textOf(*input, state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(ExportModule::ConvertForExport(text, exportCode, 0, u"\r"));
  state.SetBytesProcessed(state.iterations() * utf8Bytes(text));
}

// One call for each line of the text, as a caller converting line by line makes them.
void BM_EnginePerLine(benchmark::State& state, const Input* input, int exportCode) {
  const QString& text = textOf(*input, state.range(0));
  const QStringList lines = text.split(u'\n');
  for (auto _ : state) {
    for (const QString& line : lines)
      benchmark::DoNotOptimize(ExportModule::ConvertForExport(line, exportCode, 0, u"\r"));
  }
  state.SetBytesProcessed(state.iterations() * utf8Bytes(text));
  state.counters["calls"] = benchmark::Counter(static_cast<double>(lines.size()),
                                               benchmark::Counter::kIsIterationInvariantRate);
}

// A call with a converter of its own, as the first export's: no buffer kept from a call before.
void BM_EngineFirstCall(benchmark::State& state, const Input* input, int exportCode) {
  const QString& text = textOf(*input, state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ExportModule::ExportLineConverter::releaseAfter(SIZE_MAX);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ExportModule::ConvertForExport(text, exportCode, 0, u"\r"));
  }
  state.SetBytesProcessed(state.iterations() * utf8Bytes(text));
}

// The resident memory of the process in KiB: now, or its peak since the last resetPeak().
int64_t residentKiB(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field))
      return line.mid(static_cast<qsizetype>(std::strlen(field)))
          .trimmed()
          .split(' ')
          .first()
          .toLongLong();
  }
  return 0;
}
void resetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// A first call's peak memory: how far the resident set grows above where it stood at the start.
void BM_EnginePeakMemory(benchmark::State& state, const Input* input, int exportCode) {
  const QString& text = textOf(*input, state.range(0));
  double peakMiB = 0;
  for (auto _ : state) {
    ExportModule::ExportLineConverter::releaseAfter(SIZE_MAX);
    malloc_trim(0);
    resetPeak();
    const int64_t before = residentKiB("VmRSS:");
    benchmark::DoNotOptimize(ExportModule::ConvertForExport(text, exportCode, 0, u"\r"));
    peakMiB = std::max(peakMiB, static_cast<double>(residentKiB("VmHWM:") - before) / 1024.0);
  }
  state.counters["peak_MB"] = peakMiB;
}

// What a call costs by itself: one letter.
void BM_EngineOneLetter(benchmark::State& state, int exportCode) {
  const QString letter = QStringLiteral("\u0628");
  for (auto _ : state)
    benchmark::DoNotOptimize(ExportModule::ConvertForExport(letter, exportCode, 0, u"\r"));
}

void BM_Icu(benchmark::State& state, const Input* input) {
  const QString& text = textOf(*input, state.range(0));
  const QStringList lines = text.split(u'\n');
  UBiDi* bidi = ubidi_open();
  std::u16string shaped, visual;
  for (auto _ : state) {
    for (const QString& line : lines) {
      UErrorCode status = U_ZERO_ERROR;
      shaped.resize(static_cast<size_t>(line.size()) * 2 + 4);
      const int32_t n = u_shapeArabic(reinterpret_cast<const UChar*>(line.utf16()),
                                      static_cast<int32_t>(line.size()), shaped.data(),
                                      static_cast<int32_t>(shaped.size()),
                                      U_SHAPE_LETTERS_SHAPE | U_SHAPE_LENGTH_GROW_SHRINK, &status);
      ubidi_setPara(bidi, shaped.data(), n, UBIDI_RTL, nullptr, &status);
      visual.resize(static_cast<size_t>(n) * 2 + 4);
      const int32_t m = ubidi_writeReordered(
          bidi, visual.data(), static_cast<int32_t>(visual.size()), UBIDI_DO_MIRRORING, &status);
      benchmark::DoNotOptimize(m);
    }
  }
  ubidi_close(bidi);
  state.SetBytesProcessed(state.iterations() * utf8Bytes(text));
}

std::string engineName(const Input& input, int code) {
  return std::string("Engine/") + input.name + "/code" + std::to_string(code);
}
std::string icuName(const Input& input) { return std::string("Icu/") + input.name; }
std::string perLineName(const Input& input, int code) {
  return std::string("EnginePerLine/") + input.name + "/code" + std::to_string(code);
}
std::string firstCallName(const Input& input, int code) {
  return std::string("EngineFirstCall/") + input.name + "/code" + std::to_string(code);
}
std::string peakName(const Input& input, int code) {
  return std::string("EnginePeakMemory/") + input.name + "/code" + std::to_string(code);
}
// The inputs whose first call is measured too: the long lines.
bool firstCall(const Input& input) { return input.sizes.size() == 1; }
// The inputs converted one call per line too.
bool perLine(const Input& input) {
  return std::string(input.name) == "prose" || std::string(input.name) == "mixed";
}

// Collects MiB/s by benchmark name for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions, the median stands for them.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const auto bytes = run.counters.find("bytes_per_second");
      if (bytes != run.counters.end())
        mibPerSecond[run.benchmark_name()] = bytes->second.value / kMiB;
      const auto peak = run.counters.find("peak_MB");
      if (peak != run.counters.end()) peakMiB[run.benchmark_name()] = peak->second.value;
      const auto calls = run.counters.find("calls");
      if (calls != run.counters.end() && calls->second.value > 0)
        nsPerCall[run.benchmark_name()] = 1e9 / calls->second.value;
      else if (run.benchmark_name().rfind("EngineOneLetter/", 0) == 0)
        nsPerCall[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> mibPerSecond;
  std::map<std::string, double> nsPerCall;  // the calls of one conversion each
  std::map<std::string, double> peakMiB;    // a first call's growth of the resident set
};

}  // namespace

int main(int argc, char** argv) {
  Globals::InitialiseRunGlobals();
  ScrambleModule::SetKeyPiecesFromBuild();
  KeyCodeSystemModule::SetupArabicCodeDicts(KeyCodeSystemModule::Tables(),
                                            KeyCodeSystemModule::StoredLists::builtIn(), false);
  for (const Input& input : inputs()) {
    for (const int code : input.codes) {
      auto* b =
          benchmark::RegisterBenchmark(engineName(input, code).c_str(), BM_Engine, &input, code);
      for (const int64_t size : input.sizes) b->Arg(size);
      b->Unit(benchmark::kMillisecond);
      if (firstCall(input)) {
        auto* first = benchmark::RegisterBenchmark(firstCallName(input, code).c_str(),
                                                   BM_EngineFirstCall, &input, code);
        for (const int64_t size : input.sizes) first->Arg(size);
        first->Unit(benchmark::kMillisecond);
        auto* peak = benchmark::RegisterBenchmark(peakName(input, code).c_str(),
                                                  BM_EnginePeakMemory, &input, code);
        for (const int64_t size : input.sizes) peak->Arg(size);
        peak->Unit(benchmark::kMillisecond)->Iterations(3);
      }
      if (!perLine(input) || code != 11) continue;
      auto* lines = benchmark::RegisterBenchmark(perLineName(input, code).c_str(), BM_EnginePerLine,
                                                 &input, code);
      for (const int64_t size : input.sizes) lines->Arg(size);
      lines->Unit(benchmark::kMillisecond);
    }
    auto* icu = benchmark::RegisterBenchmark(icuName(input).c_str(), BM_Icu, &input);
    for (const int64_t size : input.sizes) icu->Arg(size);
    icu->Unit(benchmark::kMillisecond);
  }
  for (const int code : {1, 11, 301}) {
    benchmark::RegisterBenchmark(("EngineOneLetter/code" + std::to_string(code)).c_str(),
                                 BM_EngineOneLetter, code)
        ->Unit(benchmark::kNanosecond);
  }

  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  // With repetitions, the median of them.
  auto rate = [&](const std::string& name, int64_t size) {
    const std::string key = name + "/" + std::to_string(size);
    auto found = reporter.mibPerSecond.find(key + "_median");
    if (found == reporter.mibPerSecond.end()) found = reporter.mibPerSecond.find(key);
    return found != reporter.mibPerSecond.end() ? found->second : 0.0;
  };
  std::printf("\n%-16s %-9s %-14s %12s %10s %7s %14s\n", "input", "size", "code", "engine MiB/s",
              "ICU MiB/s", "ratio", "engine ms/MiB");
  const auto row = [&](const Input& input, int64_t size, const std::string& code, double engineRate,
                       double icuRate) {
    if (engineRate <= 0) return;
    std::printf("%-16s %-9lld %-14s %12.1f %10.1f %7.2f %14.2f\n", input.name,
                static_cast<long long>(size), code.c_str(), engineRate, icuRate,
                icuRate > 0 ? engineRate / icuRate : 0.0, 1000.0 / engineRate);
  };
  for (const Input& input : inputs()) {
    for (const int64_t size : input.sizes) {
      const double icuRate = rate(icuName(input), size);
      for (const int code : input.codes) {
        row(input, size, std::to_string(code), rate(engineName(input, code), size), icuRate);
        if (perLine(input) && code == 11)
          row(input, size, "11 per line", rate(perLineName(input, code), size), icuRate);
        if (firstCall(input))
          row(input, size, std::to_string(code) + " first call",
              rate(firstCallName(input, code), size), icuRate);
      }
    }
  }
  // Code 301 against code 11: the time of one over the time of the other.
  std::printf("\n%-16s %-9s %22s\n", "input", "size", "time 301 / time 11");
  for (const Input& input : inputs()) {
    for (const int64_t size : input.sizes) {
      const double r301 = rate(engineName(input, 301), size);
      const double r11 = rate(engineName(input, 11), size);
      if (r301 > 0 && r11 > 0)
        std::printf("%-16s %-9lld %22.2f\n", input.name, static_cast<long long>(size), r11 / r301);
    }
  }
  std::printf("\n%-40s %12s\n", "first call", "peak MiB");
  for (const auto& [name, mib] : reporter.peakMiB) std::printf("%-40s %12.1f\n", name.c_str(), mib);
  std::printf("\n%-40s %12s\n", "calls", "ns per call");
  for (const auto& [name, ns] : reporter.nsPerCall) std::printf("%-40s %12.1f\n", name.c_str(), ns);
  // Linear time: the time per MiB of the largest size against the smallest.
  std::printf("\n%-16s %-5s %22s\n", "input", "code", "ms/MiB 10 MiB / 10 KiB");
  for (const Input& input : inputs()) {
    for (const int code : input.codes) {
      const double small = rate(engineName(input, code), input.sizes.front());
      const double large = rate(engineName(input, code), input.sizes.back());
      if (input.sizes.size() < 2) continue;
      if (small > 0 && large > 0)
        std::printf("%-16s %-5d %22.2f\n", input.name, code, small / large);
    }
  }
  benchmark::Shutdown();
  return 0;
}
