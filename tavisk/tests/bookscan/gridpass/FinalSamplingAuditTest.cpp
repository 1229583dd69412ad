// The final sampling step's support limit and the residual check's boundary test.

#include <gtest/gtest.h>

#include <stdexcept>

#include "GridPassPages.h"
#include "bookscan/gridpass/FinalSamplingAudit.h"
#include "bookscan/gridpass/UVDocGrid.h"

namespace quendal::bookscan {
namespace {

using testing::gridPassPage;
using testing::gridPassPhoto;
using testing::ScriptedPassStages;

cv::Matx33d modelFrameToPage(const PageGeometry& page) {
  // Corners 4 % inside a frame of 487 by 711: 0.04 * 487 = 19.48 and 0.96 * 711 = 682.56. They run
  // clockwise from the top left, and page.quad has to use the same order or the mapping would
  // twist.
  const cv::Point2f modelQuad[4] = {
      {19.48f, 28.44f}, {467.52f, 28.44f}, {467.52f, 682.56f}, {19.48f, 682.56f}};
  return cv::Matx33d(cv::getPerspectiveTransform(modelQuad, page.quad.data()));
}

// The page inside the model frame's 4 % margin, as the boundary composition leaves it.
cv::Mat pageGrid() {
  cv::Mat grid(97, 65, CV_32FC2);
  for (int i = 0; i < grid.rows; ++i) {
    for (int j = 0; j < grid.cols; ++j) {
      // The factor 0.92 is 1 - 2 * 0.04. A corner at -0.92 lies at (1 - 0.92) / 2 = 0.04 of the
      // frame, which modelFrameToPage maps onto the page corner.
      grid.at<cv::Point2f>(i, j) = {0.92f * (2.0f * j / 64 - 1), 0.92f * (2.0f * i / 96 - 1)};
    }
  }
  return grid;
}

TEST(FinalSampling, MoreThanOnePercentWithoutSupportIsRefused) {
  const cv::Mat photo = gridPassPhoto();
  const PageGeometry page = gridPassPage(480, 360);
  const BookPageSurface surface;
  const cv::Size size(480, 360);
  // The limit itself still passes; only a fraction above 0.01 is refused.
  for (const double invalid : {0.01, 0.0101}) {
    ScriptedPassStages stages;
    stages.failingFinalSamplings = 1;
    stages.failingInvalidFraction = invalid;
    UVDocResult result;
    result.grid = pageGrid();
    // The step works on the caller's result and does not own it, so the result must outlive the
    // step and can be inspected after a throw.
    const FinalSamplingStep step{stages.table,           photo, surface, result,
                                 modelFrameToPage(page), size};
    if (invalid <= 0.01) {
      EXPECT_NO_THROW(runFinalSampling(step));
      EXPECT_FALSE(result.contentRisk);
    } else {
      // A try block is used so that the message can be compared as well as the exception type.
      try {
        runFinalSampling(step);
        ADD_FAILURE() << "an invalid fraction of " << invalid << " passed";
      } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), kInsufficientSampling);
      }
      // The risk flag is set before the exception leaves, so the caller can still read it from the
      // result.
      EXPECT_TRUE(result.contentRisk);
    }
    // Checked on both paths: the image has its full size even when the sampling is refused.
    EXPECT_EQ(result.image.size(), size);
  }
}

// A residual correction whose composed border moves by more than 1e-5 is refused.
TEST(ResidualBoundaryCheck, ABorderMoveAboveTheToleranceKeepsTheGrid) {
  const cv::Mat photo = gridPassPhoto();
  const PageGeometry page = gridPassPage(1000, 600);
  const cv::Size size(1000, 600);
  const cv::Mat mask;
  // One move on either side of the 1e-5 tolerance.
  for (const float move : {2e-5f, 5e-6f}) {
    ScriptedPassStages stages;
    stages.table.correctTextLineResidual = [move](const cv::Mat& preview) {
      EXPECT_EQ(preview.size(), cv::Size(1000, 600));
      TextGeometryCorrection correction = testing::adoptedCorrection("residual ok");
      // Only one corner node is moved, and only vertically; a single border node out of place is
      // enough to refuse the whole correction.
      correction.correction.at<cv::Point2f>(0, 0).y += move;
      return correction;
    };
    const ResidualCheckContext context{stages.table,           true,  size,
                                       modelFrameToPage(page), photo, mask};
    UVDocResult result;
    result.grid = pageGrid();
    // A deep copy is needed, because a plain cv::Mat copy shares its pixels and would change along
    // with the grid.
    const cv::Mat before = result.grid.clone();
    checkResidualBoundaries(context, result);
    // The correction is cleared either way: it has been composed into the grid or dropped, and
    // must not be applied again.
    EXPECT_TRUE(result.textCorrection.correction.empty());
    if (move > 1e-5f) {
      EXPECT_FALSE(result.textCorrection.applied);
      EXPECT_EQ(result.textCorrection.reason, kResidualRejected);
      EXPECT_EQ(result.textCorrection.localCorrectedRows, 0);
      // A refusal must leave every grid value exactly as it was.
      EXPECT_EQ(cv::norm(result.grid, before, cv::NORM_INF), 0);
    } else {
      EXPECT_TRUE(result.textCorrection.applied);
      // Each of the 96 row intervals is split into four, giving 4 * 96 + 1 = 385 rows, while the
      // 65 columns stay.
      EXPECT_EQ(result.grid.size(), cv::Size(65, 4 * 97 - 3));
      // A positive minimum means that the composed grid does not fold over itself.
      EXPECT_GT(result.minJacobian, 0);
    }
  }
}

TEST(ResidualBoundaryCheck, WithoutTextGeometryNothingChanges) {
  const cv::Mat photo = gridPassPhoto();
  const cv::Size size(1000, 600);
  ScriptedPassStages stages;
  int calls = 0;
  stages.table.correctTextLineResidual = [&calls](const cv::Mat&) {
    ++calls;
    return testing::adoptedCorrection("residual ok");
  };
  const cv::Mat mask;
  const ResidualCheckContext context{stages.table, false, size, cv::Matx33d::eye(), photo, mask};
  UVDocResult result;
  result.grid = pageGrid();
  // A value no timing could give, so it shows whether the check wrote a duration although the
  // residual stage was not called.
  result.textGeometryMs = -1;
  checkResidualBoundaries(context, result);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(result.textGeometryMs, -1);
}

}  // namespace
}  // namespace quendal::bookscan
