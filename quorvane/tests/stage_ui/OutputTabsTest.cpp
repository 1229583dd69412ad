/*
 * Checks how a tabbed view selects its tabs, by Ctrl and a digit or by view value, and how zoom
 * and scroll position pass from one image view to the next. The fixture stacks three image views
 * and two labels, gives the tabs a page rectangle for the image views, and appends the tabChanged
 * reports to one vector. Tests then switch tabs and compare the index, the reports or the state of
 * the view arrived at.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <vector>

#include "WithTestApplication.h"
#include "output/ImageView.h"
#include "output/TabbedImageView.h"

namespace {

QImage blankImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The five output tabs: the output view, an error text, an editor-like view, the dewarping
// view and another error text, as the task's updater stacks them.
class OutputTabsTest : public WithTestApplication, public ::testing::Test {
 protected:
  OutputTabsTest() {
    tabs.resize(600, 500);
    output = new output::ImageView(blankImage(1000, 1400), QImage());
    tabs.addTab(output, "Output", output::TabOutput);
    tabs.addTab(new QLabel("Picture zones are only available in Mixed mode."), "Picture Zones",
                output::TabPictureZones);
    tabs.addTab(new output::ImageView(blankImage(1000, 1400), QImage()), "Fill Zones",
                output::TabFillZones);
    dewarping = new output::ImageView(blankImage(980, 1420), QImage());
    tabs.addTab(dewarping, "Dewarping", output::TabDewarping);
    tabs.addTab(new QLabel("Despeckling can't be done in Color / Grayscale mode."), "Despeckling",
                output::TabDespeckling);
    // The two label tabs have no rectangle. The dewarping page differs in both width and height,
    // so a value carried over unscaled, or scaled by the wrong side, shows up in the tests.
    auto map = std::make_unique<QHash<output::ImageViewTab, QRectF>>();
    map->insert(output::TabOutput, QRectF(0, 0, 1000, 1400));
    map->insert(output::TabFillZones, QRectF(0, 0, 1000, 1400));
    map->insert(output::TabDewarping, QRectF(0, 0, 980, 1420));
    tabs.setImageRectMap(std::move(map));
    QObject::connect(&tabs, &output::TabbedImageView::tabChanged,
                     [this](output::ImageViewTab tab) { reported.push_back(tab); });
    tabs.show();
  }

  output::TabbedImageView tabs;
  output::ImageView* output;
  output::ImageView* dewarping;
  std::vector<output::ImageViewTab> reported;
};

TEST_F(OutputTabsTest, CtrlAndADigitSelectTheTabOfThatPlace) {
  tabs.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&tabs));
  // Digits count from one and indexes from zero, so 3 gives index 2.
  QTest::keyClick(&tabs, Qt::Key_3, Qt::ControlModifier);
  EXPECT_EQ(tabs.currentIndex(), 2);
  EXPECT_EQ(tabs.tabText(tabs.currentIndex()), "Fill Zones");
  EXPECT_EQ(reported, std::vector<output::ImageViewTab>({output::TabFillZones}));
}

TEST(OutputTabsAloneTest, AViewNoTabShowsSelectsNothing) {
  testApplication();
  output::TabbedImageView tabs;
  tabs.addTab(new QLabel, "Output", output::TabOutput);
  tabs.addTab(new QLabel, "Fill Zones", output::TabFillZones);
  tabs.setCurrentTab(output::TabFillZones);
  int reports = 0;
  // Connected after the first switch, so that one is not counted.
  QObject::connect(&tabs, &output::TabbedImageView::tabChanged, [&] { ++reports; });
  tabs.setCurrentTab(output::TabDespeckling);
  EXPECT_EQ(tabs.currentIndex(), 1);
  EXPECT_EQ(reports, 0);
}

TEST_F(OutputTabsTest, TheNextViewTakesTheZoomScaledToItsPageAndTheSameSpot) {
  output->setZoomLevel(3.0);
  QScrollBar* bar = output->horizontalScrollBar();
  bar->setValue(bar->maximum() / 3);
  // The centre of the visible part as a fraction of the whole page width. A bar from 0 to 600 with
  // page step 300 and value 200 gives (200 + 150) / 900, about 0.39.
  const double relX =
      (bar->value() + 0.5 * bar->pageStep()) / (bar->maximum() - bar->minimum() + bar->pageStep());
  // Through an error tab: the spot comes from the last view shown.
  tabs.setCurrentTab(output::TabPictureZones);
  tabs.setCurrentTab(output::TabDewarping);
  // Zoom follows the ratio of the heights: 3.0 * 1420 / 1400 is about 3.043, where the widths
  // would give 2.94.
  EXPECT_DOUBLE_EQ(dewarping->zoomLevel(), 3.0 * 1420 / 1400);
  QScrollBar* to = dewarping->horizontalScrollBar();
  const double toX =
      (to->value() + 0.5 * to->pageStep()) / (to->maximum() - to->minimum() + to->pageStep()) * 980;
  // The same spot means the same distance in page units, not the same fraction: 390 of 1000 stays
  // 390 of 980. The tolerance is one scroll bar step in page units, plus one unit for rounding.
  EXPECT_NEAR(toX, relX * 1000, 980.0 / (to->maximum() - to->minimum() + to->pageStep()) + 1);
  EXPECT_EQ(reported,
            std::vector<output::ImageViewTab>({output::TabPictureZones, output::TabDewarping}));
}

TEST_F(OutputTabsTest, AViewShownWholeLeavesTheNextOneAsItIs) {
  // The output view is never zoomed here, so there is nothing to carry over and the 2.0 must
  // survive the switch.
  dewarping->setZoomLevel(2.0);
  tabs.setCurrentTab(output::TabDewarping);
  EXPECT_EQ(dewarping->zoomLevel(), 2.0);
}

}  // namespace
