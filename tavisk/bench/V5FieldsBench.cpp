// The V5 stage of a bent 1600-wide Chinese page (field input to composition, the page read once
// beforehand) against one `observeGlyphGrid` of the same page with the real recogniser (atlas
// built by a first reading); and the fields' two heavy steps: the vertical field's four
// quadratic-program passes on a 1600 x 2000 page of 14 bent rows, and the composition of a 4000 x
// 6000 camera map with both fields (counter peak_added_mb: the resident growth over the call,
// against the 192 MB result).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "bookscan/native/observations/GlyphGridObservations.h"
#include "bookscan/native/v5/InkGuard.h"
#include "bookscan/native/v5/V5Composition.h"
#include "bookscan/native/v5/V5FieldBasis.h"
#include "bookscan/native/v5/V5FieldInput.h"
#include "bookscan/native/v5/V5FieldSolve.h"
#include "bookscan/native/v5/V5VerticalField.h"

namespace {

using namespace quendal::bookscan;

// Builds its input once, outside the timed loop: 14 rows of 40 glyphs, at x from 90 to 1494 and
// nominal heights from 120 to 1875, so the rows stay inside the 1600 x 2000 page.
void V5VerticalFieldPasses(benchmark::State& state) {
  const int w = 1600, h = 2000;
  V5GlyphGroups groups;
  for (int i = 0; i < 14; ++i) {
    const double y = 120.0 + i * 135.0;
    for (int j = 0; j < 40; ++j) {
      const double x = 90.0 + 36.0 * j;
      const double u = x / (w - 1);
      // The bow 40u(1 - u) is zero at the left and right edges and reaches 10 px at mid-width; the
      // sine fades it out towards the top and bottom. The last member is true for one glyph in
      // five, at columns that shift with the row: 0, 5, 10 in row 0, but 3, 8, 13 in row 1.
      groups[i].push_back(
          {i, j, x, y + 40.0 * u * (1 - u) * std::sin(CV_PI * y / (h - 1)), (2 * i + j) % 5 == 0});
    }
  }
  const std::vector<double> xk = clampedUniformKnots(9), yk = clampedUniformKnots(17);
  for (auto _ : state) benchmark::DoNotOptimize(fitV5VerticalField(groups, w, h, xk, yk));
}
BENCHMARK(V5VerticalFieldPasses)->Unit(benchmark::kMillisecond);

// Peak resident memory of this process in kB, or 0 when the status file has no such line.
// `substr(6)` drops the label, and `stol` skips the blanks and stops before the unit.
long residentPeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// Writes a composition document in memory and reads it back, since `composeV5Fields` takes a file
// node. The keys match those that `runV5Stage` writes, so a change to the document has to be made
// in both.
void ComposeV5Fields4000x6000(benchmark::State& state) {
  const int w = 4000, h = 6000;
  cv::FileStorage out("compose.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  auto list = [&](const char* key, const std::vector<double>& v) {
    out << key << "[";
    for (double d : v) out << d;
    out << "]";
  };
  std::vector<double> x = {0, 20, -15, 10, 25, -10, 5, -20, 0}, y;
  for (int i = 0; i < 9; ++i) {
    // 9 x 17 = 153 coefficients in one flat list, the 17 vertical ones running fastest.
    for (int j = 0; j < 17; ++j) y.push_back(10.0 * std::sin(0.7 * i + 0.4 * j));
  }
  out << "width" << w << "height" << h;
  list("x_knots", scaledKnots(clampedUniformKnots(9), w - 1.0));
  list("y_knots", scaledKnots(clampedUniformKnots(17), h - 1.0));
  list("x", x);
  list("y", y);
  // The gain knots are in rows and end at 5999, the last row of the map; the gain is 0 at both
  // ends and 1 at rows 300 and 5700.
  list("gain_knots", {0, 300, 5700, 5999});
  list("gain_values", {0, 1, 1, 0});
  cv::FileStorage doc(out.releaseAndGetString(), cv::FileStorage::READ | cv::FileStorage::MEMORY);
  cv::Mat map(h, w, CV_32FC2);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) map.at<cv::Vec2f>(r, c) = {float(c), float(r)};
  }
  // Read after the identity map is filled, so the map's own pages are already counted. The peak
  // does not fall again, so the counter shows growth past the highest point reached before the
  // loop, over the three iterations together.
  const long before = residentPeakKb();
  for (auto _ : state) benchmark::DoNotOptimize(composeV5Fields(doc.root(), map));
  // Divides kB by 1024, so a result of 192,000,000 bytes appears here as about 183.
  state.counters["peak_added_mb"] = (residentPeakKb() - before) / 1024.0;
}
BENCHMARK(ComposeV5Fields4000x6000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ends the writing and parses the text, so `written` takes no more output afterwards. The caller
// has to keep the returned storage alive for as long as it uses nodes from it.
cv::FileStorage readBack(cv::FileStorage& written) {
  return cv::FileStorage(written.releaseAndGetString(),
                         cv::FileStorage::READ | cv::FileStorage::MEMORY);
}

// Chains the whole stage through in-memory documents: observations to field input, to solved
// fields, to ink guard, to composition. Each step reads what the one before wrote, so the order is
// fixed.
void runV5Stage(const native_observation::TextObservations& observed, const cv::Mat& identity) {
  cv::FileStorage input("fields.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  native_observation::writeFieldInput(observed, input);
  cv::FileStorage inputDoc = readBack(input);
  cv::FileStorage fieldsOut("v5-fields.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  solveV5Fields(inputDoc.root(), fieldsOut);
  cv::FileStorage fields = readBack(fieldsOut);
  // The guard needs the solved fields as well as the observations, so it can only follow the field
  // solve.
  const native_observation::InkGuardInput guardInput =
      native_observation::buildInkGuardInput(observed, fields.root());
  cv::FileStorage guardOut("guard.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  solveV5InkGuard(guardInput, guardOut);
  cv::FileStorage guard = readBack(guardOut);
  cv::FileStorage compose("compose.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  // Copies a numeric list under a new key. The coefficients lie nested in the fields document,
  // while the composition holds them directly under "x" and "y".
  auto list = [&](const char* key, const cv::FileNode& node) {
    compose << key << "[";
    for (const cv::FileNode& v : node) compose << static_cast<double>(v);
    compose << "]";
  };
  compose << "width" << observed.frameWidth << "height" << observed.frameHeight;
  list("x_knots", fields["x_knots"]);
  list("y_knots", fields["y_knots"]);
  list("x", fields["x"]["coefficients"]);
  list("y", fields["y"]["coefficients"]);
  list("gain_knots", guard["gain_knots"]);
  list("gain_values", guard["gain_values"]);
  cv::FileStorage composition = readBack(compose);
  benchmark::DoNotOptimize(composeV5Fields(composition.root(), identity));
}

void V5StageOfABentChinesePage(benchmark::State& state) {
  native_observation::TextRecognizer recognizer(TAVISK_RECOGNIZER_MODEL);
  cv::Mat flat =
      cv::imread((std::filesystem::path(TAVISK_CJK_SPREAD_DIR) / "spread_00_page_0.png").string(),
                 cv::IMREAD_GRAYSCALE);
  // Multiplies before dividing, to keep the proportions in integers: a 2000 x 3000 picture becomes
  // 1600 x 2400, where 1600 / 2000 taken first would give 0.
  cv::resize(flat, flat, {1600, flat.rows * 1600 / flat.cols}, 0, 0, cv::INTER_AREA);
  const int w = flat.cols, h = flat.rows;
  // These maps tell `remap` where to sample the flat page for each output pixel. Horizontally the
  // shift is up to 30 px, in opposite directions in the two halves and zero at the edges and the
  // middle; vertically it is up to 12 px, at the centre of the page.
  cv::Mat bendX(h, w, CV_32F), bendY(h, w, CV_32F);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const double u = static_cast<double>(c) / (w - 1);
      bendX.at<float>(r, c) = static_cast<float>(c - 30.0 * std::sin(2 * CV_PI * u));
      bendY.at<float>(r, c) =
          static_cast<float>(r - 48.0 * u * (1 - u) * std::sin(CV_PI * r / (h - 1)));
    }
  }
  cv::Mat bent;
  cv::remap(flat, bent, bendX, bendY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, 255);
  // This first reading stays outside the loop, so its one-time work is in neither time; its result
  // feeds every run of the stage.
  const native_observation::TextObservations observed =
      native_observation::observeGlyphGrid(bent, recognizer);
  // Sized by the observed frame, the same width and height that `runV5Stage` writes into the
  // composition.
  cv::Mat identity(observed.frameHeight, observed.frameWidth, CV_32FC2);
  for (int r = 0; r < identity.rows; ++r) {
    for (int c = 0; c < identity.cols; ++c) identity.at<cv::Vec2f>(r, c) = {float(c), float(r)};
  }
  double stage = 0.0, observe = 0.0;
  // Both sides run in each iteration, so the benchmark's own time is their sum; the counters hold
  // the separate times.
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    runV5Stage(observed, identity);
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(native_observation::observeGlyphGrid(bent, recognizer));
    const auto t2 = std::chrono::steady_clock::now();
    stage += std::chrono::duration<double, std::milli>(t1 - t0).count();
    observe += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  state.counters["stage_ms"] = stage / state.iterations();
  state.counters["observe_ms"] = observe / state.iterations();
  // Ratio of the totals, equal to that of the means; below 1 the stage costs less than one
  // observation.
  state.counters["ratio"] = stage / observe;
}
BENCHMARK(V5StageOfABentChinesePage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
