/*
 * Feeds page geometry to the book overlay and checks the shapes, kept regions and clip path that
 * come out, then paints numbered regions and looks for their badges. The fixture ties a view
 * model, a preview and an overlay together; tests emit the model's signals directly and read the
 * overlay's state right after. The clip path also depends on the preview's current frame, so a
 * frame of the geometry's size has to be shown first. The badge test works on pixels of a painted
 * image instead.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "FakeSdk.h"
#include "services/BookScanService.h"
#include "viewmodels/modules/BookViewModel.h"
#include "views/modules/book/BookOverlay.h"
#include "views/shared/PictureRegionOverlay.h"
#include "views/shared/SharedPreviewWidget.h"

namespace {

using Geometry = BookScanService::PageSplitResult;

// The two pages share the edge x = 160 and end at x = 310 and y = 200, which leaves a margin
// around them. The size argument sets sourceSize alone; the quads are not scaled to it.
Geometry spread(QSize size = QSize(320, 240)) {
  Geometry geometry;
  geometry.valid = true;
  geometry.pageCount = 2;
  geometry.sourceSize = size;
  geometry.quads = {QPolygonF({{10, 10}, {160, 10}, {160, 200}, {10, 200}}),
                    QPolygonF({{160, 10}, {310, 10}, {310, 200}, {160, 200}})};
  return geometry;
}

TEST(BookOverlay, APageIsDrawnByItsCurvesElseItsOutlineElseItsQuad) {
  Geometry geometry = spread();
  EXPECT_EQ(BookOverlay::pageShape(geometry, 0), geometry.quads[0]);
  geometry.outlines[0] = QPolygonF({{12, 12}, {150, 12}, {150, 190}});
  EXPECT_EQ(BookOverlay::pageShape(geometry, 0), geometry.outlines[0]);
  const auto line = [](QPointF a, QPointF b) { return QPolygonF(QVector<QPointF>{a, b}); };
  // Four curves of two points each run once around the page. Joined without dropping the repeated
  // corners they give 4 x 2 = 8 points.
  geometry.boundaries[0] = {line({10, 10}, {160, 10}), line({160, 10}, {160, 200}),
                            line({160, 200}, {10, 200}), line({10, 200}, {10, 10})};
  EXPECT_EQ(BookOverlay::pageShape(geometry, 0).size(), 8);
  geometry.boundaries[0][2] = QPolygonF(QVector<QPointF>{{160, 200}});  // a curve of one point
  // One unusable curve discards the whole set; the page falls back to its outline, not to the
  // three curves left.
  EXPECT_EQ(BookOverlay::pageShape(geometry, 0), geometry.outlines[0]);
}

class BookOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folivox::testing::FakeSdk::instance().reset();
    overlay.setViewModel(&model);
    overlay.setPreviewWidget(&preview);
  }
  void showFrame(QSize size) {
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(Qt::gray);
    preview.onFrameReceived(frame);
  }

  // The overlay is declared last and so destroyed first, while the model and preview it was given
  // still exist.
  BookViewModel model;
  SharedPreviewWidget preview;
  BookOverlay overlay;
};

TEST_F(BookOverlayTest, BothPagesOfASpreadStayBrightInTwoPageMode) {
  model.setPageMode(BookPageMode::TwoPagesLeftToRight);
  emit model.pageGeometryChanged(spread());
  EXPECT_EQ(overlay.pageRegions().regions().size(), 2);
  showFrame(QSize(320, 240));
  const QPainterPath sweep = overlay.pictureRegionClipPath();
  EXPECT_TRUE(sweep.contains(QPointF(50, 100)));
  EXPECT_TRUE(sweep.contains(QPointF(250, 100)));
  EXPECT_FALSE(sweep.contains(QPointF(315, 230)));
  showFrame(QSize(640, 480));  // the geometry belongs to another frame size
  // Both frame sizes are 4:3, yet the quads are not scaled up to the new one: the path stays empty
  // until sizes match.
  EXPECT_TRUE(overlay.pictureRegionClipPath().isEmpty());
}

TEST_F(BookOverlayTest, SinglePageModeKeepsOnlyTheChosenPage) {
  model.updateSinglePageChoice(spread());  // page mode 0 chooses a page of the spread
  emit model.pageGeometryChanged(spread());
  const int chosen = model.singlePageChoice().pageIndex;
  // The choice is used as an index into the quads below, so a negative one has to end the test
  // here.
  ASSERT_GE(chosen, 0);
  ASSERT_EQ(overlay.pageRegions().regions().size(), 1);
  EXPECT_EQ(overlay.pageRegions().regions()[0], spread().quads[chosen]);

  model.updateSinglePageChoice(Geometry());  // no choice: nothing is darkened
  emit model.pageGeometryChanged(spread());
  EXPECT_TRUE(overlay.pageRegions().regions().isEmpty());
}

TEST_F(BookOverlayTest, BrokenShapesAreLeftOutAndClearingForgetsEverything) {
  model.setPageMode(BookPageMode::MergedSpread);
  Geometry broken = spread();
  broken.quads[0] = QPolygonF(QVector<QPointF>{{10, 10}, {160, 10}});               // two points
  // This quad still has four points, so counting points cannot reject it; the coordinates
  // themselves must be checked.
  broken.quads[1] = QPolygonF({{160, 10}, {qQNaN(), 10}, {310, 200}, {160, 200}});  // not finite
  emit model.pageGeometryChanged(broken);
  EXPECT_TRUE(overlay.pageRegions().regions().isEmpty());
  emit model.pageGeometryChanged(spread());
  emit model.countdownTick(3);
  EXPECT_EQ(overlay.countdown(), 3);
  overlay.clearGeometry();
  EXPECT_TRUE(overlay.pageRegions().regions().isEmpty());
  EXPECT_EQ(overlay.countdown(), 0);
  overlay.setViewModel(nullptr);
  emit model.pageGeometryChanged(spread());  // no longer followed
  EXPECT_TRUE(overlay.pageRegions().regions().isEmpty());
}

}  // namespace

namespace {

// Where the badge of a numbered region lands: the first pixel, scanning rows from the top, that
// starts a filled patch of the badge colour (the region's outline is a thin line of it).
QPoint badgeCorner(const QImage& image) {
  const auto blue = [&](int x, int y) {
    return image.rect().contains(x, y) && image.pixelColor(x, y) == QColor(Qt::blue);
  };
  // A thin outline fails here: at its corner the pixel four right and four down is already inside
  // the region and white.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (blue(x, y) && blue(x + 4, y + 4) && blue(x, y + 4)) return {x, y};
  return {-1, -1};
}

// The region starts at (10, 10) in both cases. With room the badge sits 6 pixels further in, at
// 16; a clip of 30 pixels pulls it back to 8.
TEST(PictureRegionBadges, BadgesStayInsideTheClipRectangle) {
  struct Case {
    const char* name;
    QRectF clip;
    QPoint corner;  // the badge's top-left pixel
  } cases[] = {
      {"room enough: beside the region's corner", QRectF(0, 0, 200, 200), QPoint(16, 16)},
      {"near the right and bottom edges: pushed back in", QRectF(0, 0, 30, 30), QPoint(8, 8)},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    PictureRegionOverlay regions;
    regions.setRegions({QPolygonF(QRectF(10, 10, 100, 100))}, QSize(200, 200), true);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // badgeCorner compares exact colours, so blended edge pixels would be missed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    regions.paint(painter, QTransform(), test.clip, QColor(Qt::blue));
    painter.end();
    const QPoint corner = badgeCorner(image);
    // The rounded corners take up to three pixels off the first filled row.
    EXPECT_NEAR(corner.x(), test.corner.x(), 3);
    EXPECT_NEAR(corner.y(), test.corner.y(), 3);
  }
}

}  // namespace
