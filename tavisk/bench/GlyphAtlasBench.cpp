// The glyph atlas beside its plain counterparts in the same run: a 96-row descriptor shortlist
// beside the float product of the block against the whole atlas, one glyph registration beside
// OpenCV's affine ECC fit of the same crop, and the atlas build beside drawing the same glyphs
// with FreeType alone on one thread.

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include "bookscan/glyphs/GlyphAtlas.h"
#include "bookscan/glyphs/GlyphRegistration.h"
#include "bookscan/glyphs/GlyphShortlist.h"

namespace {

using namespace quendal::bookscan;

constexpr int kShortlistBlock = 96;

struct GlyphBenchBlock {
  cv::Mat queries;
  std::vector<double> aspects;
};

// Every 70th atlas glyph, so the block spans all three variants.
GlyphBenchBlock glyphBenchBlock(const GlyphAtlas& atlas) {
  GlyphBenchBlock block;
  const GlyphDescriptorRows rows = atlas.descriptors();
  const int step = std::max(1, rows.count / kShortlistBlock);
  cv::Mat query(1, 1024, CV_32F);
  for (int i = 0; i < kShortlistBlock; ++i) {
    const int row = (i * step) % rows.count;
    rows.copyRow(row, query);
    block.queries.push_back(query);
    block.aspects.push_back(atlas.aspects[row]);
  }
  return block;
}

// The whole atlas's float descriptors as one matrix, which the atlas itself does not keep.
cv::Mat glyphBenchDescriptorMatrix(const GlyphAtlas& atlas) {
  const GlyphDescriptorRows rows = atlas.descriptors();
  cv::Mat matrix(rows.count, 1024, CV_32F);
  for (int r = 0; r < rows.count; ++r) rows.copyRow(r, matrix.row(r));
  return matrix;
}

void BM_GlyphShortlist96(benchmark::State& state) {
  const GlyphAtlas& atlas = systemGlyphAtlas();
  const GlyphBenchBlock block = glyphBenchBlock(atlas);
  for (auto _ : state) {
    GlyphShortlist s = shortlistGlyphs(block.queries, atlas.descriptors(), atlas.packedDescriptors,
                                       block.aspects, atlas.aspects);
    benchmark::DoNotOptimize(s.similarity.data);
  }
}
BENCHMARK(BM_GlyphShortlist96)->Unit(benchmark::kMillisecond);

void BM_GlyphGemmWholeAtlas96(benchmark::State& state) {
  const GlyphAtlas& atlas = systemGlyphAtlas();
  const GlyphBenchBlock block = glyphBenchBlock(atlas);
  const cv::Mat descriptors = glyphBenchDescriptorMatrix(atlas);
  cv::Mat similarity;
  for (auto _ : state) {
    cv::gemm(block.queries, descriptors, 1.0, cv::noArray(), 0.0, similarity, cv::GEMM_2_T);
    benchmark::DoNotOptimize(similarity.data);
  }
}
BENCHMARK(BM_GlyphGemmWholeAtlas96)->Unit(benchmark::kMillisecond);

// The atlas's U+56FD drawn on paper, shifted by 1.5 and 0.5 pixels from its box.
struct GlyphBenchCrop {
  GlyphAtlasEntry entry;
  cv::Mat crop;
};

GlyphBenchCrop glyphBenchCrop() {
  static const GlyphAtlas atlas = restrictedGlyphAtlas({0x56FD});
  GlyphBenchCrop out;
  out.entry = atlas.entries.at(0);
  const cv::Mat& glyph = out.entry.image;
  cv::Mat page(glyph.rows + 20, glyph.cols + 20, CV_8UC1, cv::Scalar::all(255));
  cv::Mat ink;
  const cv::Mat shift = (cv::Mat_<double>(2, 3) << 1, 0, 11.5, 0, 1, 10.5);
  cv::warpAffine(glyph, ink, shift, page.size());
  page -= ink;
  out.crop = page(cv::Rect(10, 10, glyph.cols, glyph.rows)).clone();
  return out;
}

void BM_GlyphRegistration(benchmark::State& state) {
  const GlyphBenchCrop bench = glyphBenchCrop();
  for (auto _ : state) {
    const PreparedGlyph prepared = prepareGlyphCrop(bench.crop);
    benchmark::DoNotOptimize(registerGlyph(bench.crop, bench.entry, prepared));
  }
}
BENCHMARK(BM_GlyphRegistration)->Unit(benchmark::kMillisecond);

void BM_GlyphEccAffine(benchmark::State& state) {
  const GlyphBenchCrop bench = glyphBenchCrop();
  cv::Mat templ, input;
  bench.entry.image.convertTo(templ, CV_32F, 1.0 / 255.0);
  cv::Mat inverted = 255 - bench.crop;
  inverted.convertTo(input, CV_32F, 1.0 / 255.0);
  const cv::TermCriteria stop(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 28, 1e-6);
  for (auto _ : state) {
    cv::Mat warp = cv::Mat::eye(2, 3, CV_32F);
    try {
      benchmark::DoNotOptimize(
          cv::findTransformECC(templ, input, warp, cv::MOTION_AFFINE, stop, cv::noArray(), 5));
    } catch (const cv::Exception&) {
      state.SkipWithError("ECC did not converge");
      return;
    }
  }
}
BENCHMARK(BM_GlyphEccAffine)->Unit(benchmark::kMillisecond);

void BM_GlyphAtlasBuild(benchmark::State& state) {
  for (auto _ : state) {
    GlyphAtlas atlas(true, nullptr);
    benchmark::DoNotOptimize(atlas.entries.data());
    state.counters["entries"] = static_cast<double>(atlas.entries.size());
    state.counters["MiB"] = [&] {
      double bytes = atlas.packedDescriptors.total() * 2.0;
      for (const auto& e : atlas.entries) bytes += e.image.total();
      return bytes / (1024.0 * 1024.0);
    }();
  }
}
BENCHMARK(BM_GlyphAtlasBuild)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same glyphs with FreeType alone: open each face, draw every character, keep the bitmaps.
void BM_GlyphRawFreeType(benchmark::State& state) {
  auto& drawing = platform::glyph_drawing::systemGlyphDrawing();
  const std::vector<int> list = atlasCharacterList();
  for (auto _ : state) {
    double bytes = 0.0;
    size_t drawn = 0;
    for (int variant = 0; variant < 3; ++variant) {
      const auto face = drawing.openFace(variant);
      if (!face) continue;
      for (int c : list)
        if (auto bitmap = face->draw(static_cast<std::uint32_t>(c))) {
          bytes += static_cast<double>(bitmap->levels.size());
          ++drawn;
        }
    }
    state.counters["entries"] = static_cast<double>(drawn);
    state.counters["MiB"] = bytes / (1024.0 * 1024.0);
  }
}
BENCHMARK(BM_GlyphRawFreeType)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
