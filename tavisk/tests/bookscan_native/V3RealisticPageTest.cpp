// The text-row surface on the bowed text page: rows observed from the drawn glyphs' pixels, every
// row's fitted axis scored against the generator's own baselines.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <opencv2/imgproc.hpp>

#include "V3SurfaceInput.h"
#include "WarpedTextPage.h"
#include "bookscan/native/RunDocuments.h"
#include "bookscan/native/V3SurfaceSolver.h"

namespace quendal::bookscan::native_spread {
namespace {

// The generator's baseline of one line at x, interpolated between its samples.
double baselineAt(const std::vector<cv::Point2d>& baseline, double x) {
  for (size_t k = 1; k < baseline.size(); ++k)
    if (x <= baseline[k].x) {
      const double f = (x - baseline[k - 1].x) / (baseline[k].x - baseline[k - 1].x);
      return baseline[k - 1].y + f * (baseline[k].y - baseline[k - 1].y);
    }
  return baseline.back().y;
}

// RMS distance of `axis` (chart y at xs) from the baseline over the line's columns, after the
// mean offset (the axis runs through the glyphs' middles, not their feet).
double offsetRms(const std::vector<double>& xs, const std::vector<double>& axis,
                 const std::vector<cv::Point2d>& baseline) {
  std::vector<double> differences;
  for (size_t j = 0; j < xs.size(); ++j)
    if (xs[j] >= baseline.front().x && xs[j] <= baseline.back().x)
      differences.push_back(axis[j] - baselineAt(baseline, xs[j]));
  double mean = 0;
  for (const double d : differences) mean += d / differences.size();
  double sum = 0;
  for (const double d : differences) sum += (d - mean) * (d - mean);
  return std::sqrt(sum / differences.size());
}

TEST(V3RealisticPage, RowAxesFollowTheTrueBowOfEveryLine) {
  textpage::TextPageOptions options;
  options.width = 1600;
  options.height = 2240;
  options.xHeightOnly = true;
  const textpage::WarpedTextPage page = textpage::drawWarpedTextPage({5, 8}, options);
  cv::Mat gray;
  cv::cvtColor(page.photo, gray, cv::COLOR_BGR2GRAY);
  const double em = 26;

  // Rows from the drawn glyphs, each guided to the line whose baseline it sits on.
  std::vector<double> guides;
  for (const auto& baseline : page.baselines) {
    double mean = 0;
    for (const cv::Point2d& p : baseline) mean += p.y / baseline.size();
    guides.push_back(mean - 8);
  }
  v3test::SurfaceInput input;
  input.em = em;
  input.rows = v3test::observeRows(page.inkMask, guides, em);
  ASSERT_GE(input.rows.size(), 40u);

  cv::Mat map(gray.size(), CV_32FC2);
  for (int y = 0; y < map.rows; ++y)
    for (int x = 0; x < map.cols; ++x) map.at<cv::Vec2f>(y, x) = {float(x), float(y)};
  const cv::Mat coverage(gray.size(), CV_8UC1, cv::Scalar(255));
  cv::FileStorage reader(v3test::surfaceInputText(input),
                         cv::FileStorage::READ | cv::FileStorage::MEMORY);
  cv::FileStorage output(".json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  solveV3Surface(reader, map, gray, coverage, output);
  const nlohmann::json document = nlohmann::json::parse(finishJsonText(output));

  const nlohmann::json& layout = document["layout"];
  ASSERT_EQ(layout["text_rows"], page.baselines.size());
  const double pitch = layout["pitch"];
  EXPECT_NEAR(pitch, options.lineSpacing, 1);
  for (size_t i = 1; i < page.baselines.size(); ++i)
    EXPECT_NEAR(layout["row_targets"][i].get<double>() - layout["row_targets"][i - 1].get<double>(),
                pitch, 1e-9)
        << i;

  const double minLeft = layout["chart_text_bounds"][0], span = document["span"];
  std::vector<double> xs;
  for (int j = 0; j < 193; ++j) xs.push_back(minLeft + span * (j / 192.0));
  double worst = 0, worstLevel = 1e9;
  for (size_t i = 0; i < page.baselines.size(); ++i) {
    const std::vector<double> axis = document["row_axes"][i];
    worst = std::max(worst, offsetRms(xs, axis, page.baselines[i]));
    // A level axis at the row's mean: how far the bow takes the text from straight.
    worstLevel =
        std::min(worstLevel, offsetRms(xs, std::vector<double>(193, axis[96]), page.baselines[i]));
  }
  EXPECT_LE(worst, 0.75);
  EXPECT_GE(worstLevel, 1.5);  // the measure sees the bow
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
