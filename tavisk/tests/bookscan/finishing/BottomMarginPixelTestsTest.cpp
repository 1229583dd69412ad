#include <gtest/gtest.h>

#include "BottomCropScenes.h"
#include "bookscan/finishing/BottomMarginPixelTests.h"

namespace quendal::bookscan {
namespace {

// The pixel tests over the bottom scene's page with its band and statistics set by hand.
struct PixelTestScene {
  cv::Mat photo;
  PageGeometry geometry = testing::bottomSceneGeometry();
  UVDocResult page;
  explicit PixelTestScene(const cv::Mat& source)
      : photo(source),
        page(testing::subRectanglePage(photo, geometry, testing::kBottomScenePage)) {}
};

void setPixelTestQuantities(BottomMarginContext& c) {
  c.band = 57;
  c.bandTop = c.rows - c.band;
  c.sourceBand = 4;
  c.paperReference.assign(static_cast<size_t>(c.columns), testing::kBottomScenePaper);
  c.outside = {98, 94, 102, 8, -15, 8, 15, 8};
}

TEST(BottomMarginPixelTests, AnUnfaithfulPixelIsNeitherStrokeNorFlatNorEdgeResidue) {
  cv::Mat photo = testing::bottomScenePhoto();
  photo.at<cv::Vec3b>(716, 337) = cv::Vec3b(60, 60, 60);  // a dot on the paper inside the band
  PixelTestScene scene(photo);
  const int x = 287, y = 666;
  {
    BottomMarginContext c(scene.page, scene.photo, scene.geometry);
    setPixelTestQuantities(c);
    BottomMarginPixelTests tests(c);
    EXPECT_TRUE(tests.sourceStrokeAt(x, y));
    EXPECT_TRUE(tests.flatSourceAt(x - 10, y));
  }
  // The page no longer repeats the source there: 9 levels off in one channel.
  for (const cv::Point p : {cv::Point(x, y), cv::Point(x - 10, y)})
    scene.page.image.at<cv::Vec3b>(p)[1] =
        cv::saturate_cast<uint8_t>(scene.page.image.at<cv::Vec3b>(p)[1] + 9);
  BottomMarginContext c(scene.page, scene.photo, scene.geometry);
  setPixelTestQuantities(c);
  BottomMarginPixelTests tests(c);
  EXPECT_FALSE(tests.sourceStrokeAt(x, y));
  EXPECT_FALSE(tests.flatSourceAt(x, y));
  EXPECT_FALSE(tests.flatSourceAt(x - 10, y));
  for (int mode : {0, 1}) EXPECT_FALSE(tests.physicalEdgeResidueAt(x, y, mode));
}

TEST(BottomMarginPixelTests, RaysStopAtPaperAndReachOutsideThroughTheTable) {
  PixelTestScene scene(testing::bottomScenePhoto());
  BottomMarginContext c(scene.page, scene.photo, scene.geometry);
  setPixelTestQuantities(c);
  BottomMarginPixelTests tests(c);
  // Source row 740 is table 12 rows outside the outline; row 716 is paper above the edge.
  EXPECT_TRUE(tests.exteriorRayReaches(100, 690, false));
  EXPECT_TRUE(tests.exteriorConnected(100, 690, false));
  EXPECT_FALSE(tests.exteriorRayReaches(100, 666, false));
  EXPECT_FALSE(tests.exteriorFloodReaches(100, 666));
  // Out-of-band and uncovered pixels are never strokes.
  EXPECT_FALSE(tests.sourceStrokeAt(100, 100));
  scene.page.coverage.at<float>(700, 100) = 0.5f;
  EXPECT_FALSE(tests.sourceStrokeAt(100, 700));
}

}  // namespace
}  // namespace quendal::bookscan
