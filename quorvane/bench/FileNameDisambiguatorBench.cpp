// Registration speed of a batch's inputs for output naming.
#include <benchmark/benchmark.h>

#include <QStringList>

#include "core/FileNameDisambiguator.h"

namespace {

// A batch's inputs: every one in its own folder, `sameName` of them named alike (the case
// that gives the most labels), the rest all different.
QStringList batchInputs(int count, bool sameName) {
  QStringList paths;
  paths.reserve(count);
  for (int i = 0; i < count; ++i) {
    paths.push_back(sameName ? QStringLiteral("/in/%1/scan.jpg").arg(i)
                             : QStringLiteral("/in/scan%1.jpg").arg(i));
  }
  return paths;
}

void BM_RegisterBatch(benchmark::State& state) {
  const QStringList paths = batchInputs(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    FileNameDisambiguator disambiguator;
    disambiguator.registerFiles(paths);
    benchmark::DoNotOptimize(disambiguator.getLabel(paths.back()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RegisterBatch)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"files", "sameName"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
