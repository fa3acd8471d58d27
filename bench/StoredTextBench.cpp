// The in-memory stored form of a settings dictionary: typed line text, compression, base64.
#include <benchmark/benchmark.h>

#include "storage/settings/StoredText.h"
#include "storage/settings/TypedLineText.h"

namespace {

// Builds keys Setting0, Setting1, … with values of seven times the index, so entry 3 is Setting3 =
// "value 21".
SettingsDict sampleDictionary(int entries) {
  SettingsDict d;
  for (int i = 0; i < entries; ++i)
    d.set(QString("Setting%1").arg(i), QString("value %1").arg(i * 7));
  return d;
}

void BM_StoreDictionary(benchmark::State& state) {
  const SettingsDict d = sampleDictionary(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Times the whole store chain in order: typed line text, then compression, then base64 lines.
    benchmark::DoNotOptimize(
        StoredText::toBase64Lines(StoredText::compress(TypedLineText::write(d))));
  }
}
BENCHMARK(BM_StoreDictionary)->Arg(30)->Arg(3000);

void BM_LoadDictionary(benchmark::State& state) {
  // The stored form is built once, outside the timed loop, so only loading is measured.
  const QString stored = StoredText::toBase64Lines(StoredText::compress(
      TypedLineText::write(sampleDictionary(static_cast<int>(state.range(0))))));
  for (auto _ : state) {
    SettingsDict d;
    // Undoes the store steps in reverse order: base64 lines decoded, decompressed, then read into
    // d.
    TypedLineText::read(*StoredText::decompress(StoredText::fromBase64Lines(stored)), d);
    benchmark::DoNotOptimize(d.count());
  }
}
BENCHMARK(BM_LoadDictionary)->Arg(30)->Arg(3000);

}  // namespace

BENCHMARK_MAIN();
