#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QWheelEvent>
#include <future>
#include <thread>

#include "TestApplication.h"
#include "core/BackgroundExecutor.h"
#include "core/Dpi.h"
#include "interaction/BasicImageView.h"
#include "interaction/ImageViewInfoListener.h"
#include "interaction/ZoneModeListener.h"

namespace {

QImage pageAt(int dpi, QSize size = QSize(600, 900)) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  const DotsPerMeter dpm{Dpi(dpi, dpi)};
  image.setDotsPerMeterX(dpm.horizontal());
  image.setDotsPerMeterY(dpm.vertical());
  return image;
}

TEST(ImageViewTest, AllViewsShareOneExecutorWhicheverThreadAsksFirst) {
  std::vector<std::future<BackgroundExecutor*>> askers;
  for (int i = 0; i < 4; ++i) {
    askers.push_back(
        std::async(std::launch::async, [] { return &ImageViewBase::backgroundExecutor(); }));
  }
  BackgroundExecutor* const shared = &ImageViewBase::backgroundExecutor();
  for (auto& asker : askers) EXPECT_EQ(asker.get(), shared);
}

TEST(ImageViewTest, DownscaledCopiesAreMadeAt200DpiOnlyWhenWorthIt) {
  const struct {
    int dpi;
    QSize expected;
  } cases[] = {{300, QSize(400, 600)},
               {220, QSize(600, 900)},
               {200, QSize(600, 900)},
               {100, QSize(600, 900)}};
  for (const auto& c : cases) {
    EXPECT_EQ(ImageViewBase::createDownscaledImage(pageAt(c.dpi)).size(), c.expected) << c.dpi;
  }
  // A 3000 px square page: 10 inches at 300 dpi become 2000 px; at 220 dpi it stays.
  for (const auto& [dpi, side] : {std::pair{300, 2000}, std::pair{220, 3000}}) {
    QImage square(3000, 3000, QImage::Format_RGB32);
    square.fill(Qt::white);
    square.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    square.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    EXPECT_EQ(ImageViewBase::createDownscaledImage(square).size(), QSize(side, side)) << dpi;
  }
  QImage noResolution(300, 200, QImage::Format_RGB32);
  noResolution.setDotsPerMeterX(0);
  EXPECT_EQ(ImageViewBase::createDownscaledImage(noResolution).size(), QSize(300, 200));
}

TEST(ImageViewTest, BasicViewShowsTheWholeImageAndDragsAndZooms) {
  testApplication();
  BasicImageView view(pageAt(300));
  view.resize(300, 450);
  // The whole image fits the view.
  EXPECT_EQ(view.imageToWidget().mapRect(QRectF(0, 0, 600, 900)), QRectF(0, 0, 300, 450));

  QWheelEvent wheel(QPointF(150, 225), QPointF(150, 225), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&view, &wheel);
  EXPECT_GT(view.zoom(), 1.0);
  // Zooming keeps the point under the cursor in place.
  EXPECT_NEAR(view.imageToWidget().map(QPointF(300, 450)).x(), 150, 1e-6);

  QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent move(QEvent::MouseMove, QPointF(130, 90), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(130, 90), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  const QPointF before = view.imageToWidget().map(QPointF(0, 0));
  QCoreApplication::sendEvent(&view, &press);
  QCoreApplication::sendEvent(&view, &move);
  QCoreApplication::sendEvent(&view, &release);
  EXPECT_EQ(view.imageToWidget().map(QPointF(0, 0)) - before, QPointF(30, -10));

  // Painting works from the downscaled copy and from the full image alike.
  EXPECT_FALSE(view.grab().isNull());
  view.setZoom(12);
  EXPECT_FALSE(view.grab().isNull());
  BasicImageView empty{QImage()};
  empty.resize(50, 50);
  EXPECT_FALSE(empty.grab().isNull());
}

TEST(ImageViewTest, ListenersAreFoundByTheirType) {
  testApplication();
  QObject statusBar;
  new ImageViewInfoListener(&statusBar);
  new ZoneModeListener(&statusBar);
  EXPECT_EQ(statusBar.findChildren<ImageViewInfoListener*>().size(), 1);
  EXPECT_EQ(statusBar.findChildren<ZoneModeListener*>().size(), 1);
}

}  // namespace
