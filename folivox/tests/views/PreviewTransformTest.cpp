/*
 * Checks the arithmetic that places a frame in a widget: fit scale, zoom bounds, anchored zoom and
 * clamped panning. No window is involved; each test builds a transform with view() and changes it
 * step by step. The changing calls return flags for zoom and transform, which tell whether that
 * call altered anything.
 */
#include <gtest/gtest.h>

#include "views/shared/PreviewTransform.h"

namespace {

// Both sizes are needed before a fit exists; the frame comes last, so it is fitted to a known
// widget.
PreviewTransform view(QSize frame, QSizeF widget) {
  PreviewTransform t;
  t.setWidgetSize(widget);
  t.setFrameSize(frame);
  return t;
}

TEST(PreviewTransform, FitScaleNeverEnlargesSmallFrames) {
  struct Case {
    QSize frame;
    QSizeF widget;
    float fit;
  };
  for (const Case& c : {Case{{4000, 3000}, {800, 600}, 0.2f}, Case{{640, 480}, {800, 600}, 1.0f},
                        Case{{1920, 1080}, {800, 800}, 800.0f / 1920.0f},
                        Case{{1080, 1920}, {800, 600}, 600.0f / 1920.0f}}) {
    // The fit is the smaller of the two side ratios, capped at 1. For 640 x 480 in 800 x 600 both
    // are 1.25, giving 1; for 1920 x 1080 in 800 x 800 the width decides.
    const PreviewTransform t = view(c.frame, c.widget);
    EXPECT_FLOAT_EQ(t.minZoom(), c.fit) << c.frame.width() << "x" << c.frame.height();
    EXPECT_FLOAT_EQ(t.zoom(), c.fit);
    // Centred: the frame centre lands on the widget centre.
    const QPointF centre =
        t.transform().map(QPointF(c.frame.width() / 2.0, c.frame.height() / 2.0));
    EXPECT_EQ(centre, QPointF(c.widget.width() / 2, c.widget.height() / 2));
  }
}

TEST(PreviewTransform, ZoomStepsStopAtTheBounds) {
  PreviewTransform t = view({4000, 3000}, {800, 600});
  std::vector<int> percents;
  // From 20 to 500 percent takes 48 steps of 10, so 60 rounds run well into the upper bound, where
  // the flag turns false and nothing more is recorded.
  for (int i = 0; i < 60; ++i) {
    if (t.zoomAt(t.zoom() + PreviewTransform::kZoomStep, {400, 300}).zoom) {
      percents.push_back(static_cast<int>(t.zoom() * 100.0f));
    }
  }
  ASSERT_GE(percents.size(), 2u);
  EXPECT_EQ(percents[0], 30);
  EXPECT_EQ(percents[1], 40);
  EXPECT_EQ(percents.back(), 500);
  EXPECT_FALSE(t.setZoom(9.0f).zoom);  // already at the maximum
  EXPECT_TRUE(t.setZoom(0.01f).zoom);
  EXPECT_FLOAT_EQ(t.zoom(), 0.2f);
}

TEST(PreviewTransform, AnchoredZoomKeepsThePointUnderTheAnchor) {
  PreviewTransform t = view({4000, 3000}, {800, 600});
  const QPointF anchor(600, 150);
  // At fit 0.2 this is image point (3000, 750). Zooming to 1 needs a pan of (-800, 600), inside
  // the limits (1600, 1200), so clamping does not disturb the anchor.
  const QPointF before = t.mapToImage(anchor);
  t.zoomAt(1.0f, anchor);
  EXPECT_NEAR(t.transform().map(before).x(), anchor.x(), 1e-6);
  EXPECT_NEAR(t.transform().map(before).y(), anchor.y(), 1e-6);
}

TEST(PreviewTransform, PanIsClampedSoTheFrameEdgeNeverEntersTheWidget) {
  PreviewTransform t = view({1000, 500}, {800, 600});  // fit 0.8, no overflow
  EXPECT_FALSE(t.canPan());
  EXPECT_FALSE(t.panBy({50, 50}).transform);
  t.setZoom(2.0f);  // 2000 x 1000 in 800 x 600
  // Half the overflow on each axis: (2000 - 800) / 2 = 600 and (1000 - 600) / 2 = 200.
  EXPECT_EQ(t.panLimits(), QPointF(600, 200));
  t.panBy({10000, -10000});
  EXPECT_EQ(t.panOffset(), QPointF(600, -200));
  // At the limit the frame's edge lies exactly on the widget's edge, left at 0 and bottom at 600.
  EXPECT_EQ(t.imageRect().left(), 0);
  EXPECT_EQ(t.imageRect().bottom(), 600);
  // Overflowing by only 0.4 px cannot pan.
  PreviewTransform slim = view({800, 600}, {799.2, 600});
  slim.setZoom(1.0f);
  EXPECT_FALSE(slim.canPan());
}

TEST(PreviewTransform, ResizeKeepsFitOrZoom) {
  PreviewTransform t = view({4000, 3000}, {800, 600});
  t.setWidgetSize({400, 300});
  EXPECT_FLOAT_EQ(t.zoom(), 0.1f);  // a user at fit stays at fit
  t.setZoom(1.0f);
  t.panBy({500, 0});
  t.setWidgetSize({800, 600});
  EXPECT_FLOAT_EQ(t.zoom(), 1.0f);
  // The larger widget lowers the horizontal limit from 1800 to 1600, so the offset has to be
  // checked against the new one.
  EXPECT_LE(std::abs(t.panOffset().x()), t.panLimits().x());
}

TEST(PreviewTransform, NewFrameSizeRefitsAndClearingGivesTheIdentity) {
  PreviewTransform t = view({1920, 1080}, {800, 600});
  t.setZoom(2.0f);
  // The same size again, as with every further frame of a stream, must not reset the user's zoom;
  // only a different size refits.
  EXPECT_FALSE(t.setFrameSize({1920, 1080}).transform);
  EXPECT_FLOAT_EQ(t.zoom(), 2.0f);
  EXPECT_TRUE(t.setFrameSize({1080, 1920}).zoom);
  EXPECT_FLOAT_EQ(t.zoom(), 600.0f / 1920.0f);
  EXPECT_TRUE(t.clearFrame().transform);
  EXPECT_TRUE(t.transform().isIdentity());
  // Clearing twice reports no second change.
  EXPECT_FALSE(t.clearFrame().transform);
  EXPECT_FALSE(t.containsImagePoint({0, 0}));
}

}  // namespace
