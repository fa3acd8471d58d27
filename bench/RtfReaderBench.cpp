// The RTF reader on the inputs that once made it slow: many tiny groups, each a run of its own to
// decode, and text that switches code page at every character. Goal: time linear in the input,
// which the fitted complexity (BigO) of each row shows; MiB per second is the other figure.
#include <benchmark/benchmark.h>

#include "platform/RtfTextReader.h"

namespace {

QByteArray rtf(const QByteArray& header, const QByteArray& unit, qint64 bytes) {
  QByteArray out = "{\\rtf1\\ansi\\ansicpg1252" + header;
  out.reserve(bytes + unit.size() + 2);
  while (out.size() < bytes) out += unit;
  return out + "}";
}

void readAll(benchmark::State& state, const QByteArray& input) {
  for (auto _ : state) {
    const DocumentText::ReadResult result = DocumentText::readRtfText(input);
    if (!result.ok()) state.SkipWithError("the reader refused the input");
    benchmark::DoNotOptimize(result.text.size());
  }
  state.SetBytesProcessed(state.iterations() * input.size());
  state.SetComplexityN(input.size());
}

// {a}{a}{a}...
void BM_RtfTinyGroups(benchmark::State& state) {
  readAll(state, rtf("", "{a}", state.range(0) << 20));
}
BENCHMARK(BM_RtfTinyGroups)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// An Arabic and a Latin font, alternating at every letter.
void BM_RtfCodePageSwitches(benchmark::State& state) {
  readAll(state, rtf("{\\fonttbl{\\f0 Times;}{\\f1\\fcharset178 Arial;}}", "\\f1\\'c8\\f0 a",
                     state.range(0) << 20));
}
BENCHMARK(BM_RtfCodePageSwitches)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
