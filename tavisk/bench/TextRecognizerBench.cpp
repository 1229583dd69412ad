// The text-line recogniser beside libtesseract on the same row crops in one run: the crops the
// glyph-grid observations cut from a Chinese page (tools/make_book_spreads.py --cjk), read by
// `recognize` with one runtime thread and by Tesseract's chi_sim model as single text lines with
// OpenMP held to one thread (run the program with OMP_THREAD_LIMIT=1). Tesseract is loaded before
// either is timed. Beside them the exact text resize against OpenCV's bilinear resize of the same
// rows to the model's height, and the decoding's search for the best class beside
// std::max_element.

#include <benchmark/benchmark.h>
#include <tesseract/baseapi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "bookscan/native/observations/GlyphGridObservations.h"
#include "bookscan/native/observations/ReferenceResize.h"
#include "bookscan/native/observations/TextRecognizer.h"

namespace {

using namespace quendal::bookscan::native_observation;

struct PageCrops {
  std::vector<cv::Mat> colour;  // what the recogniser reads
  std::vector<cv::Mat> gray;    // the same rows for Tesseract
};

std::unique_ptr<TextRecognizer> singleThreadRecognizer() {
  setenv("QUENDAL_BOOKSCAN_TEXT_THREADS", "1", 1);
  return std::make_unique<TextRecognizer>(TAVISK_RECOGNIZER_MODEL);
}

// The row crops of the first Chinese page, as the observation pass cuts them.
const PageCrops& pageCrops() {
  static const PageCrops crops = [] {
    PageCrops result;
    const cv::Mat page =
        cv::imread((std::filesystem::path(TAVISK_CJK_SPREAD_DIR) / "spread_00_page_0.png").string(),
                   cv::IMREAD_GRAYSCALE);
    if (page.empty()) return result;
    const std::unique_ptr<TextRecognizer> recognizer = singleThreadRecognizer();
    const TextObservations observed = observeGlyphGrid(page, *recognizer);
    cv::Mat colour;
    cv::cvtColor(observed.readingGray, colour, cv::COLOR_GRAY2BGR);
    for (const ObservedTextRow& row : observed.rows) {
      result.colour.push_back(colour(row.crop).clone());
      result.gray.push_back(observed.readingGray(row.crop).clone());
    }
    return result;
  }();
  return crops;
}

tesseract::TessBaseAPI* chineseTesseract() {
  static tesseract::TessBaseAPI* api = [] {
    auto* engine = new tesseract::TessBaseAPI();  // lives for the program
    if (engine->Init(TAVISK_TESSDATA_FOLDER, "chi_sim") != 0)
      return static_cast<tesseract::TessBaseAPI*>(nullptr);
    engine->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
    return engine;
  }();
  return api;
}

void BM_RecognizePageRows(benchmark::State& state) {
  chineseTesseract();  // loaded first, as in the pair's other half
  const PageCrops& crops = pageCrops();
  if (crops.colour.empty()) {
    state.SkipWithError("no Chinese page crops: build tavisk_cjk_spreads");
    return;
  }
  const std::unique_ptr<TextRecognizer> recognizer = singleThreadRecognizer();
  for (auto _ : state) benchmark::DoNotOptimize(recognizer->recognize(crops.colour));
  state.counters["rows"] = static_cast<double>(crops.colour.size());
  state.counters["seconds_per_row"] = benchmark::Counter(
      static_cast<double>(crops.colour.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecognizePageRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TesseractChineseLines(benchmark::State& state) {
  tesseract::TessBaseAPI* engine = chineseTesseract();
  const PageCrops& crops = pageCrops();
  if (engine == nullptr || crops.gray.empty()) {
    state.SkipWithError("no chi_sim model or no Chinese page crops");
    return;
  }
  // OpenMP reads its limit when the program starts: it cannot be set from here.
  const char* limit = std::getenv("OMP_THREAD_LIMIT");
  if (limit == nullptr || std::string_view(limit) != "1") {
    state.SkipWithError("run with OMP_THREAD_LIMIT=1 to hold Tesseract to one thread");
    return;
  }
  for (auto _ : state) {
    for (const cv::Mat& row : crops.gray) {
      engine->SetImage(row.data, row.cols, row.rows, 1, static_cast<int>(row.step));
      std::unique_ptr<char[]> text(engine->GetUTF8Text());
      benchmark::DoNotOptimize(text.get());
    }
  }
  state.counters["rows"] = static_cast<double>(crops.gray.size());
  state.counters["seconds_per_row"] = benchmark::Counter(
      static_cast<double>(crops.gray.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TesseractChineseLines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The greedy decoding's search for each time step's best class, over one row's scores as the
// real model gives them (119 steps of 6625 classes, a softmax: small values, one large), by the
// recogniser's lanes and by std::max_element, which find the same index.
const std::vector<float>& rowScores() {
  static const std::vector<float> scores = [] {
    constexpr size_t kSteps = 119, kClasses = 6625;
    std::vector<float> values(kSteps * kClasses);
    cv::RNG random(7);
    for (float& value : values) value = static_cast<float>(random.uniform(0.0, 1e-5));
    for (size_t t = 0; t < kSteps; ++t) values[t * kClasses + random.uniform(0, 6625)] = 0.9f;
    return values;
  }();
  return scores;
}

template <typename Search>
void searchEveryStep(benchmark::State& state, Search search) {
  constexpr int64_t kClasses = 6625;
  const std::vector<float>& scores = rowScores();
  for (auto _ : state)
    for (size_t t = 0; t < scores.size(); t += kClasses)
      benchmark::DoNotOptimize(search(scores.data() + t, kClasses));
}

void BM_FirstLargestScoreOfARow(benchmark::State& state) {
  searchEveryStep(state, firstLargestScore);
}
BENCHMARK(BM_FirstLargestScoreOfARow)->Unit(benchmark::kMicrosecond);

void BM_MaxElementOfARow(benchmark::State& state) {
  searchEveryStep(state, [](const float* step, int64_t classes) {
    return std::max_element(step, step + classes) - step;
  });
}
BENCHMARK(BM_MaxElementOfARow)->Unit(benchmark::kMicrosecond);

// Each page row to the model's height and its own width there: the exact path.
std::vector<cv::Size> modelSizes(const std::vector<cv::Mat>& rows) {
  std::vector<cv::Size> sizes;
  for (const cv::Mat& row : rows)
    sizes.emplace_back(static_cast<int>(std::ceil(48.0 * row.cols / row.rows)), 48);
  return sizes;
}

void BM_ReferenceTextResize(benchmark::State& state) {
  const PageCrops& crops = pageCrops();
  const std::vector<cv::Size> sizes = modelSizes(crops.colour);
  for (auto _ : state)
    for (size_t k = 0; k < sizes.size(); ++k)
      benchmark::DoNotOptimize(referenceTextResize(crops.colour[k], sizes[k]));
}
BENCHMARK(BM_ReferenceTextResize)->Unit(benchmark::kMicrosecond);

void BM_OpenCvBilinearResize(benchmark::State& state) {
  const PageCrops& crops = pageCrops();
  const std::vector<cv::Size> sizes = modelSizes(crops.colour);
  const int threads = cv::getNumThreads();
  cv::setNumThreads(1);  // the exact resize runs on the calling thread alone
  for (auto _ : state) {
    for (size_t k = 0; k < sizes.size(); ++k) {
      cv::Mat out;
      cv::resize(crops.colour[k], out, sizes[k], 0, 0, cv::INTER_LINEAR);
      benchmark::DoNotOptimize(out);
    }
  }
  cv::setNumThreads(threads);
}
BENCHMARK(BM_OpenCvBilinearResize)->Unit(benchmark::kMicrosecond);

}  // namespace
