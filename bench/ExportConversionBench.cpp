// The whole export conversion (codes 1, 11 and 301) against ICU's shaping and bidi reordering of
// the same lines, over our sentence fixture repeated to 10 KiB, 1 MiB and 10 MiB. After the
// Google Benchmark table it prints MiB/s of both, their ratio and the time per MiB by size.
#include <benchmark/benchmark.h>
#include <unicode/ubidi.h>
#include <unicode/ushape.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <map>
#include <string>

#include "engine/ExportModule.h"
#include "engine/KeyCodeSystemModule.h"
#include "engine/ScrambleModule.h"
#include "storage/Globals.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// The fixture's sentences, one per line, repeated until the text holds size bytes of UTF-8.
const QString& sampleText(int64_t size) {
  static std::map<int64_t, QString> texts;
  auto found = texts.find(size);
  if (found != texts.end()) return found->second;
  QFile file(QStringLiteral(AK_BENCH_FIXTURE));
  file.open(QIODevice::ReadOnly);
  const QStringList sentences = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  QString text;
  int64_t bytes = 0;
  for (qsizetype i = 0; bytes < size && !sentences.isEmpty(); ++i) {
    const QString& line = sentences[i % sentences.size()];
    text += line + u'\n';
    bytes += line.toUtf8().size() + 1;
  }
  return texts.emplace(size, text).first->second;
}

int64_t utf8Bytes(const QString& text) { return text.toUtf8().size(); }

void BM_Engine(benchmark::State& state, int exportCode) {
  const QString& text = sampleText(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(ExportModule::ConvertForExport(text, exportCode, 0));
  state.SetBytesProcessed(state.iterations() * utf8Bytes(text));
}

void BM_Icu(benchmark::State& state) {
  const QString& text = sampleText(state.range(0));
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

const int64_t kSizes[] = {10 * 1024, 1024 * 1024, 10 * 1024 * 1024};

// Collects MiB/s by benchmark name for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto bytes = run.counters.find("bytes_per_second");
      if (bytes != run.counters.end())
        mibPerSecond[run.benchmark_name()] = bytes->second.value / kMiB;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> mibPerSecond;
};

}  // namespace

int main(int argc, char** argv) {
  Globals::InitialiseRunGlobals();
  ScrambleModule::SetKeyPiecesFromBuild();
  KeyCodeSystemModule::SetupArabicCodeDicts(KeyCodeSystemModule::Tables(),
                                            KeyCodeSystemModule::StoredLists::builtIn(), false);
  for (const int code : {1, 11, 301}) {
    auto* b = benchmark::RegisterBenchmark(("Engine/code" + std::to_string(code)).c_str(),
                                           BM_Engine, code);
    for (const int64_t size : kSizes) b->Arg(size);
    b->Unit(benchmark::kMillisecond);
  }
  auto* icu = benchmark::RegisterBenchmark("Icu/shape+bidi", BM_Icu);
  for (const int64_t size : kSizes) icu->Arg(size);
  icu->Unit(benchmark::kMillisecond);

  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n%-10s %-8s %12s %12s %8s %14s\n", "size", "code", "engine MiB/s", "ICU MiB/s",
              "ratio", "engine ms/MiB");
  for (const int64_t size : kSizes) {
    const double icuRate = reporter.mibPerSecond["Icu/shape+bidi/" + std::to_string(size)];
    for (const int code : {1, 11, 301}) {
      const double rate =
          reporter.mibPerSecond["Engine/code" + std::to_string(code) + "/" + std::to_string(size)];
      if (rate <= 0) continue;
      std::printf("%-10lld %-8d %12.1f %12.1f %8.2f %14.2f\n", static_cast<long long>(size), code,
                  rate, icuRate, icuRate > 0 ? rate / icuRate : 0.0, 1000.0 / rate);
    }
  }
  benchmark::Shutdown();
  return 0;
}
