/*
 * Drives the status bar through its setters and reads the result back from its child widgets,
 * which are found by object name or type. Renaming such a child therefore breaks these tests even
 * when the bar looks the same. Numbers are checked as formatted text, progress and device state as
 * widget properties, and messages with short real timers.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include "views/shared/StatusBar.h"

namespace {

// The name must belong to a QLabel inside the bar, because the lookup result is dereferenced
// directly.
QString textOf(const StatusBar& bar, const char* name) {
  return bar.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

TEST(StatusBar, ResolutionAndFrameRateTexts) {
  StatusBar bar;
  const struct {
    int width;
    int height;
    // One non-positive dimension is enough to replace the whole text with a dash.
    const char* text;
  } resolutions[] = {{1920, 1080, "1920×1080"}, {0, 1080, "-"}, {1920, -1, "-"}};
  for (const auto& r : resolutions) {
    bar.setResolution(r.width, r.height);
    EXPECT_EQ(textOf(bar, "statusResolution"), QString::fromUtf8(r.text));
  }
  const struct {
    double fps;
    // Rates are rounded to one decimal, so 29.97 becomes 30.0 and 29.94 becomes 29.9, while zero
    // and negatives give a dash.
    const char* text;
  } rates[] = {{29.97, "30.0 fps"}, {29.94, "29.9 fps"}, {0, "-"}, {-3, "-"}, {5, "5.0 fps"}};
  for (const auto& r : rates) {
    bar.setFrameRate(r.fps);
    EXPECT_EQ(textOf(bar, "statusFrameRate"), QString::fromUtf8(r.text)) << r.fps;
  }
  bar.setImageCount(12);
  EXPECT_EQ(textOf(bar, "statusImageCount"), QString::fromUtf8("图像: 12"));
}

TEST(StatusBar, ProgressIsClampedAndShown) {
  StatusBar bar;
  // A child counts as visible only while its window is shown, so without this the isVisible()
  // checks below could not succeed.
  bar.show();
  auto* progress = bar.findChild<QProgressBar*>();
  EXPECT_FALSE(progress->isVisible());
  const struct {
    int set;
    int shown;
  } cases[] = {{150, 100}, {-5, 0}, {42, 42}};
  for (const auto& c : cases) {
    bar.setProgress(c.set);
    EXPECT_EQ(progress->value(), c.shown);
    EXPECT_TRUE(progress->isVisible());
  }
  bar.hideProgress();
  EXPECT_FALSE(progress->isVisible());
}

TEST(StatusBar, DeviceStateIsAStyleProperty) {
  StatusBar bar;
  bar.setDeviceStatus(QStringLiteral("已连接"), true);
  auto* device = bar.findChild<QLabel*>(QStringLiteral("statusDevice"));
  EXPECT_EQ(device->text(), QString::fromUtf8("已连接"));
  // The state is kept as a dynamic property, which a style sheet selector can match.
  EXPECT_EQ(device->property("connected"), QVariant(true));
  bar.setDeviceStatus(QStringLiteral("未连接"), false);
  EXPECT_EQ(device->property("connected"), QVariant(false));
}

TEST(StatusBar, MessagesStayWithoutTimeoutAndGoAfterOne) {
  StatusBar bar;
  bar.showMessage(QStringLiteral("kept"), 1);
  bar.showMessage(QStringLiteral("stays"), 0);  // also stops the earlier timeout
  bool later = false;  // a timer due after the stopped timeout would have fired
  // Due at 10 ms against the 1 ms of the replaced message, so a timeout left running would have
  // cleared the text by then.
  QTimer::singleShot(10, [&later] { later = true; });
  ASSERT_TRUE(QTest::qWaitFor([&later] { return later; }));
  EXPECT_EQ(textOf(bar, "statusMessage"), "stays");
  bar.showMessage(QStringLiteral("goes"), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return textOf(bar, "statusMessage").isEmpty(); }));
  // A negative timeout is accepted too, and clearMessage() empties the text at once without the
  // event loop.
  bar.showMessage(QStringLiteral("cleared"), -1);
  bar.clearMessage();
  EXPECT_TRUE(textOf(bar, "statusMessage").isEmpty());
}

}  // namespace
