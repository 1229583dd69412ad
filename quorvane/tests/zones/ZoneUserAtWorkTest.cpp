/*
 * Plays a user who traces three pictures on a rendered page by corner clicks, a rectangle and a
 * lasso, then drags one of the zones. The page object supplies the image and the true corners in
 * image coordinates; the fixture shows it under one of several views and maps the corners to
 * widget pixels for the mouse. Results are judged by the number of commits and by the saved zones.
 * The steps build on each other, so zone indices 0 to 2 and commit counts 1 to 4 depend on their
 * order.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <cmath>

#include "HostWindow.h"
#include "PageScene.h"
#include "TestApplication.h"
#include "ViewInput.h"
#include "ZoneTestSupport.h"

namespace {

// A photographed page with two pictures pasted on: one turned with the sheet, one upright.
struct PicturePage {
  PicturePage() : scene(page_scenes::makePageScene(2, 72)) {
    const QPointF centre = scene.sheetRect.center();
    turnedPicture = scene.turn.map(QPolygonF(QRectF(centre - QPointF(120, 160), QSizeF(90, 70))));
    // A polygon made from a rectangle has five points, the last repeating the first. Dropping it
    // leaves the four true corners, which the exact vertex count is compared with.
    turnedPicture.removeLast();
    uprightPicture = QPolygonF(QRectF(centre + QPointF(20, 40), QSizeF(80, 60)));
    uprightPicture.removeLast();
    lassoPicture = scene.turn.map(QPolygonF(QRectF(centre + QPointF(-140, 60), QSizeF(100, 80))));
    lassoPicture.removeLast();
    // QImage shares its pixels until one copy is written to, so painting here leaves scene.image
    // as it was.
    image = scene.image;
    QPainter painter(&image);
    for (const QPolygonF& picture : {turnedPicture, uprightPicture, lassoPicture}) {
      QLinearGradient photo(picture.boundingRect().topLeft(), picture.boundingRect().bottomRight());
      photo.setColorAt(0, QColor(40, 90, 160));
      photo.setColorAt(1, QColor(200, 150, 60));
      painter.setBrush(photo);
      // An outline would spread past the polygon and shift the visible edges away from the
      // recorded corners.
      painter.setPen(Qt::NoPen);
      painter.drawPolygon(picture);
    }
  }
  page_scenes::PageScene scene;
  QImage image;
  // Corners in image pixels, ordered top left, top right, bottom right, bottom left before any
  // turn; the rectangle step relies on 0 and 2 being opposite.
  QPolygonF turnedPicture;
  QPolygonF uprightPicture;
  QPolygonF lassoPicture;
};

struct WorkView {
  // Becomes part of the test name and the screenshot's file name, so it must be unique and hold
  // only letters, digits and underscores.
  const char* name;
  QTransform presentation;
  // At 1.0 SetUp() leaves the view's initial zoom and position alone.
  double zoom;
};

class ZoneUserAtWorkTest : public ::testing::TestWithParam<WorkView> {
 protected:
  void SetUp() override {
    testApplication();
    const WorkView& work = GetParam();
    // The crop is the whole image in presented coordinates, so it has to go through the same
    // transform as the image.
    const QPolygonF crop = work.presentation.map(QPolygonF(QRectF(page.image.rect())));
    editor = new TestZoneEditor(page.image, ImagePresentation(work.presentation, crop));
    host.showImageView(editor, FilterUiInterface::TRANSFER_OWNERSHIP);
    host.resize(1000, 1150);
    host.show();
    QApplication::setActiveWindow(&host);
    QCoreApplication::processEvents();
    if (work.zoom != 1.0) {
      // Zoomed about the pictures, which stay in view.
      const QPointF between =
          editor->imageToWidget().map((page.turnedPicture.boundingRect().center() +
                                       page.uprightPicture.boundingRect().center()) /
                                      2);
      // The order matters: the point is mapped before the zoom changes the mapping, the zoom is
      // then applied about it, and last it is carried to the middle of the viewport.
      editor->setWidgetFocalPointWithoutMoving(between);
      editor->setZoomLevel(work.zoom);
      editor->setWidgetFocalPoint(editor->maxViewportRect().center());
    }
  }
  // Maps with the view's current transform, so a pixel obtained before a zoom or scroll no longer
  // fits afterwards.
  QPoint at(const QPointF& imagePoint) const {
    return view_input::pixelAt(editor->imageToWidget().map(imagePoint));
  }
  void key(Qt::Key key) {
    QTest::keyClick(editor->viewport(), key);
    QCoreApplication::processEvents();
  }
  // Every true corner has a stored vertex within half an image pixel.
  void expectTraced(const QPolygonF& truth, int zoneIndex, bool exactCount) {
    QDomDocument doc;
    // Writes the saved zones to XML and reads them back, so the check also covers the stored form.
    const ZoneSet read(editor->saved.toXml(doc, "zones"), TestPropertyFactory());
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_GT(int(read.size()), zoneIndex);
    auto zone = read.begin();
    std::advance(zone, zoneIndex);
    const QPolygonF stored = zone->spline().toPolygon();
    if (exactCount) {
      EXPECT_EQ(stored.size(), truth.size());
    }
    for (const QPointF& corner : truth) {
      bool found = false;
      for (const QPointF& vertex : stored) {
        // The tolerance holds for each axis: an offset of (0.4, 0.4) passes, (0.6, 0) does not.
        found |=
            std::abs(vertex.x() - corner.x()) <= 0.5 && std::abs(vertex.y() - corner.y()) <= 0.5;
      }
      EXPECT_TRUE(found) << corner.x() << "," << corner.y();
    }
  }

  // Comes before page and host so that the application exists when the window is built.
  QApplication& app = testApplication();
  PicturePage page;
  HostWindow host;
  TestZoneEditor* editor = nullptr;
};

TEST_P(ZoneUserAtWorkTest, TracesPicturesByClicksRectanglesAndLassoThenDragsOne) {
  // Polygonal: a click on each corner, then on the first again.
  for (const QPointF& corner : page.turnedPicture) view_input::click(*editor, at(corner));
  // This click closes the outline and must not add a fifth vertex, which the exact count below
  // would show.
  view_input::click(*editor, at(page.turnedPicture.front()));
  EXPECT_EQ(editor->committed.count(), 1);
  expectTraced(page.turnedPicture, 0, true);

  // Rectangular: two opposite corners.
  key(Qt::Key_C);
  const QPolygonF& upright = page.uprightPicture;
  view_input::click(*editor, at(upright[0]));
  view_input::move(*editor, at(upright[2]));
  view_input::click(*editor, at(upright[2]));
  EXPECT_EQ(editor->committed.count(), 2);
  expectTraced(upright, 1, true);

  // Lasso: held down along the outline in steps longer than the snapping distance.
  key(Qt::Key_X);
  const QPolygonF lasso = page.lassoPicture;
  view_input::move(*editor, at(lasso[0]));
  view_input::press(*editor, at(lasso[0]));
  for (int side = 0; side < 4; ++side) {
    const QPointF from = editor->imageToWidget().map(lasso[side]);
    const QPointF to = editor->imageToWidget().map(lasso[(side + 1) % 4]);
    // A side of 100 widget pixels gives int(7.14) = 7 steps of about 14.3 pixels. Rounding down
    // keeps steps from falling below 14, and max() gives a shorter side one step.
    const int steps = std::max(1, int(QLineF(from, to).length() / 14));
    for (int i = 1; i <= steps; ++i) {
      const QPointF p = from + (to - from) * (double(i) / steps);
      // The last step takes the corner's own pixel from at(), so rounding in the interpolation
      // cannot miss it. After the fourth side, the modulo brings the pointer back to the start.
      view_input::move(*editor, i == steps ? at(lasso[(side + 1) % 4]) : view_input::pixelAt(p),
                       Qt::LeftButton);
    }
  }
  view_input::release(*editor, at(lasso[0]));
  EXPECT_EQ(editor->committed.count(), 3);
  // Only the corners are required here; extra vertices along the sides are accepted.
  expectTraced(lasso, 2, false);

  // Shift-dragging the upright zone 50 px right moves each vertex 50 widget px.
  key(Qt::Key_Z);
  QTest::keyPress(editor->viewport(), Qt::Key_Shift);
  // Measured in widget coordinates, so the expected 50 pixels hold at any zoom or turn. In the
  // quarter turn the same drag runs along the image's y axis.
  const QPolygonF before =
      editor->imageToWidget().map(std::next(editor->saved.begin())->spline().toPolygon());
  const QPoint inside = at(upright.boundingRect().center());
  view_input::move(*editor, inside, Qt::NoButton, Qt::ShiftModifier);
  view_input::press(*editor, inside, Qt::ShiftModifier);
  view_input::move(*editor, inside + QPoint(50, 0), Qt::LeftButton, Qt::ShiftModifier);
  view_input::release(*editor, inside + QPoint(50, 0), Qt::ShiftModifier);
  QTest::keyRelease(editor->viewport(), Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_EQ(editor->committed.count(), 4);
  auto zone = editor->saved.begin();
  std::advance(zone, 1);
  const QPolygonF after = editor->imageToWidget().map(zone->spline().toPolygon());
  // Must stop the test on a mismatch, since the loop indexes both polygons.
  ASSERT_EQ(after.size(), before.size());
  for (int i = 0; i < after.size(); ++i) {
    EXPECT_NEAR(after[i].x() - before[i].x(), 50, 1e-6) << i;
    EXPECT_NEAR(after[i].y() - before[i].y(), 0, 1e-6) << i;
  }
  QDir().mkpath("screenshots");
  // Written below the working directory, one picture for each view; nothing is asserted about it.
  editor->grab().save(QString("screenshots/zones-%1.png").arg(GetParam().name));
}

QTransform zoneWorkQuarterTurn() {
  QTransform t;
  // Maps (x, y) to (-y, x), so an image of width w and height h covers x from -h to 0 and y from 0
  // to w.
  t.rotate(90);
  return t;
}

INSTANTIATE_TEST_SUITE_P(Views, ZoneUserAtWorkTest,
                         ::testing::Values(WorkView{"fit", QTransform(), 1.0},
                                           WorkView{"zoomed", QTransform(), 2.4},
                                           WorkView{"quarter_turn", zoneWorkQuarterTurn(), 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
