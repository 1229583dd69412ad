/*
 * Runs the banded component visit and its band plan over a set of synthetic masks and checks them
 * against plain single-threaded loops. The visit test compares pixel order and floating-point sums
 * with those of one raster pass, while the plan test checks how components are divided between
 * bands and seams. Both take their masks from the same builder, which mixes ordinary blobs with
 * extremes such as an empty page and a page of three rows. The last test checks that a cancelled
 * run ends the visit with an exception.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "StageRecorder.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/ComponentPixels.h"

namespace quendal::bookscan {
namespace {

using finishing::ComponentBands;
using finishing::Components;

// Blobs of every height, some crossing band seams, a few reaching over several bands.
cv::Mat blobMask(cv::Size size, int blobs, int largest, uint64_t seed) {
  cv::Mat mask = cv::Mat::zeros(size, CV_8UC1);
  cv::RNG random(seed);
  for (int i = 0; i < blobs; ++i) {
    // Centres lie inside the mask, but an ellipse may be clipped at its edge. The upper bound of
    // an integer uniform draw is exclusive, so a largest of 4 gives half-axes of 1 to 3 pixels.
    const cv::Point centre(random.uniform(0, size.width), random.uniform(0, size.height));
    const cv::Size axes(random.uniform(1, largest), random.uniform(1, largest));
    cv::ellipse(mask, centre, axes, random.uniform(0.0, 180.0), 0, 360, 255, -1);
  }
  return mask;
}

struct MaskCase {
  std::string name;
  cv::Mat mask;
};

std::vector<MaskCase> maskCases() {
  cv::Mat noise(611, 433, CV_8UC1);
  // This draws from OpenCV's shared default generator, unlike blobMask, whose own seed gives the
  // same blobs whatever ran before.
  cv::randu(noise, 0, 256);
  cv::Mat lines = cv::Mat::zeros(700, 300, CV_8UC1);
  for (int x = 5; x < lines.cols; x += 40) lines.col(x).setTo(255);  // each spans every band
  cv::Mat strokes = blobMask({500, 600}, 25, 40, 3);
  // Rows 290 to 309 are cleared, then the line from (10, 250) to (490, 350) passes through them,
  // reaching row 300 near x = 250.
  strokes(cv::Rect(0, 290, 500, 20)).setTo(0);  // joined across a seam only by the next line
  cv::line(strokes, {10, 250}, {490, 350}, 255, 2);
  return {
      {"blobs", blobMask({800, 1201}, 400, 60, 1)},
      {"specks", blobMask({301, 997}, 3000, 4, 2)},
      {"noise", noise > 120},
      {"lines", lines},
      {"strokes", strokes},
      {"whole", cv::Mat(97, 131, CV_8UC1, cv::Scalar(255))},
      {"empty", cv::Mat::zeros(64, 64, CV_8UC1)},
      {"three rows", blobMask({200, 3}, 20, 3, 4)},
  };
}

// Each component's pixels in the order one raster pass meets them.
std::vector<std::vector<cv::Point>> rasterOrder(const Components& components) {
  // The count includes background label 0, so labels index the result directly and slot 0 stays
  // empty.
  std::vector<std::vector<cv::Point>> order(static_cast<size_t>(components.count));
  for (int y = 0; y < components.labels.rows; ++y)
    for (int x = 0; x < components.labels.cols; ++x)
      if (const int label = components.labels.at<int>(y, x); label != 0)
        order[static_cast<size_t>(label)].push_back({x, y});
  return order;
}

// Banded visits meet each component's pixels in raster order, so float values summed into a
// double round exactly as the sum of one pass over the page.
TEST(ComponentPixels, VisitsEveryComponentInRasterOrder) {
  for (const MaskCase& c : maskCases()) {
    SCOPED_TRACE(c.name);
    const Components components(c.mask);
    cv::Mat values(c.mask.size(), CV_32F);
    // Mixed signs and fractions make a floating-point sum depend on the order of addition, so a
    // changed visiting order can show up in the total.
    cv::randu(values, -1000.0, 1000.0);
    const std::vector<std::vector<cv::Point>> expected = rasterOrder(components);
    std::vector<double> expectedSums(expected.size(), 0.0);
    for (size_t label = 1; label < expected.size(); ++label)
      for (const cv::Point& p : expected[label]) expectedSums[label] += values.at<float>(p);

    std::vector<std::vector<cv::Point>> visited(expected.size());
    std::vector<double> sums(expected.size(), 0.0);
    finishing::forEachComponentPixel(components, [&](int label, int x, int y) {
      // No lock is taken: different labels write to different elements, but visits to one label
      // must not overlap.
      visited[static_cast<size_t>(label)].push_back({x, y});
      sums[static_cast<size_t>(label)] += values.ptr<float>(y)[x];
    });
    EXPECT_TRUE(visited[0].empty());
    for (size_t label = 1; label < expected.size(); ++label) {
      // A wrong order ends the test here, before sums whose comparison would then mean little.
      ASSERT_EQ(visited[label], expected[label]) << label;
      EXPECT_EQ(sums[label], expectedSums[label]) << label;
    }
  }
}

// A component goes to the band holding all its rows, or to the seam it first crosses, whose
// task visits all its rows.
TEST(ComponentPixels, BandsTakeTheirOwnComponentsAndSeamsTheRest) {
  for (const MaskCase& c : maskCases()) {
    SCOPED_TRACE(c.name);
    const Components components(c.mask);
    // A request for 1000 bands exceeds the rows of all but the tallest mask, so the checks below
    // use the plan's own band count instead of the requested one.
    for (int bands : {1, 2, 4, 7, 1000}) {
      SCOPED_TRACE(bands);
      const ComponentBands plan(components.stats, c.mask.rows, bands);
      const int count = plan.bands();
      ASSERT_EQ(plan.bandStart.front(), 0);
      ASSERT_EQ(plan.bandStart.back(), c.mask.rows);
      ASSERT_EQ(static_cast<int>(plan.seamRows.size()), count - 1);
      ASSERT_EQ(static_cast<int>(plan.task.size()), components.count);
      for (const std::vector<int>& rows : plan.seamRows)
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()) &&
                    std::adjacent_find(rows.begin(), rows.end()) == rows.end());
      // Each start belongs to its own band. With starts 0, 50 and 97, row 49 gives band 0 and row
      // 50 gives band 1. The walk relies on the last start being the row count, which ends it for
      // any row of the mask.
      const auto bandOf = [&](int y) {
        int band = 0;
        while (plan.bandStart[static_cast<size_t>(band) + 1] <= y) ++band;
        return band;
      };
      for (int label = 1; label < components.count; ++label) {
        const int top = components.stat(label, cv::CC_STAT_TOP);
        const int bottom = top + components.stat(label, cv::CC_STAT_HEIGHT) - 1;
        // Task numbers list the bands first and then the seams. With 4 bands, tasks 0 to 3 are
        // bands and 4 to 6 are seams, so task 5 is seam 1: the component starts in band 1 and ends
        // in a later band.
        const int task = plan.task[static_cast<size_t>(label)];
        if (task < count) {
          EXPECT_EQ(bandOf(top), task) << label;
          EXPECT_EQ(bandOf(bottom), task) << label;
          continue;
        }
        const int seam = task - count;
        EXPECT_EQ(bandOf(top), seam) << label;
        EXPECT_GT(bandOf(bottom), seam) << label;
        const std::vector<int>& rows = plan.seamRows[static_cast<size_t>(seam)];
        // Rows beyond the next band count too, since a tall component stays with its first seam
        // down to its last row.
        for (int y = top; y <= bottom; ++y)
          ASSERT_TRUE(std::binary_search(rows.begin(), rows.end(), y)) << label << " " << y;
      }
    }
  }
}

TEST(ComponentPixels, StopsWithTheRun) {
  // Labelling is finished before the recorder exists, so the cancellation can only meet the visit.
  // The callback does nothing, so the exception has to come from the visit itself.
  const Components components(blobMask({300, 300}, 50, 20, 5));
  testing::StageRecorder recorder;
  recorder.cancel = 1;
  EXPECT_THROW(finishing::forEachComponentPixel(components, [](int, int, int) {}),
               ProcessingStopped);
}

}  // namespace
}  // namespace quendal::bookscan
