/*
 * Checks two static helpers of the image view: the executor handed to callers on different
 * threads, and the size of the reduced copy made from pages of various resolutions.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "core/BackgroundExecutor.h"
#include "core/Dpi.h"
#include "interaction/ImageViewBase.h"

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
  // The async policy forces real threads; a deferred task would run inside get() on the test's own
  // thread, and nothing would compete for the first call.
  for (int i = 0; i < 4; ++i) {
    askers.push_back(
        std::async(std::launch::async, [] { return &ImageViewBase::backgroundExecutor(); }));
  }
  BackgroundExecutor* const shared = &ImageViewBase::backgroundExecutor();
  for (auto& asker : askers) EXPECT_EQ(asker.get(), shared);
}

TEST(ImageViewTest, DownscaledCopiesAreMadeAt200DpiOnlyWhenWorthIt) {
  // Each page is 600 x 900 px. At 300 dpi it shrinks by 200/300 to 400 x 600, while 220 dpi is too
  // near 200 to be reduced.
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
    // Adding 0.5 before the cast rounds to the nearest whole number: 300 / 0.0254 is about
    // 11811.02 and is stored as 11811.
    square.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    square.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    EXPECT_EQ(ImageViewBase::createDownscaledImage(square).size(), QSize(side, side)) << dpi;
  }
  QImage noResolution(300, 200, QImage::Format_RGB32);
  noResolution.setDotsPerMeterX(0);
  EXPECT_EQ(ImageViewBase::createDownscaledImage(noResolution).size(), QSize(300, 200));
}

}  // namespace
