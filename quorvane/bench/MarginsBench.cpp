// The margins stage's aggregate hard size over 500 pages, read from the first records of the
// ordered views, beside a linear scan of the same 500 records, in one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <mutex>
#include <random>
#include <vector>

#include "page_layout/Settings.h"

namespace {

constexpr int kPages = 500;

std::vector<std::pair<PageId, page_layout::Params>> records() {
  std::mt19937 random(3);
  std::vector<std::pair<PageId, page_layout::Params>> pages;
  for (int i = 0; i < kPages; ++i) {
    const QSizeF content(150 + random() % 60, 200 + random() % 90);
    pages.emplace_back(PageId(ImageId(QString("/scans/%1.png").arg(i), 0), PageId::Single),
                       page_layout::Params(Margins(10, 5, 10, 5), QRectF(), QRectF(), content,
                                           page_layout::Alignment(), false));
  }
  return pages;
}

void BM_AggregateHardSize500Pages(benchmark::State& state) {
  page_layout::Settings settings;
  for (const auto& [page, params] : records()) settings.setPageParams(page, params);
  for (auto _ : state) benchmark::DoNotOptimize(settings.getAggregateHardSizeMM());
}
BENCHMARK(BM_AggregateHardSize500Pages);

// Every record visited under a lock, as a store without ordered views would.
void BM_AggregateHardSizeLinearScan500Pages(benchmark::State& state) {
  const auto pages = records();
  std::mutex mutex;
  for (auto _ : state) {
    std::lock_guard<std::mutex> lock(mutex);
    QSizeF aggregate(0, 0);
    for (const auto& [page, params] : pages) {
      if (params.alignment().isNull()) continue;
      const Margins& m = params.hardMarginsMM();
      aggregate = aggregate.expandedTo(params.contentSizeMM() +
                                       QSizeF(m.left() + m.right(), m.top() + m.bottom()));
    }
    benchmark::DoNotOptimize(aggregate);
  }
}
BENCHMARK(BM_AggregateHardSizeLinearScan500Pages);

}  // namespace
