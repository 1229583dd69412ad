#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PageScene.h"
#include "StageFixture.h"
#include "core/TaskStatus.h"
#include "deskew/Filter.h"
#include "deskew/Task.h"
#include "page_layout/Filter.h"
#include "page_layout/Settings.h"
#include "page_layout/Task.h"
#include "select_content/Filter.h"
#include "select_content/Task.h"

namespace {

constexpr int kScenes = 40;

// Scans at 300 and 150 dpi and camera frames at 72 dpi, through deskew, content (sheet found
// automatically) and margins, compared with the geometry they were drawn with.
class PageScenesTest : public ::testing::Test, public StageFixture {
 protected:
  static int dpiOf(int index) { return index % 5 == 4 ? 72 : index % 2 == 0 ? 150 : 300; }

  // The whole image as the split step hands it on.
  static FilterData splitPage(const QImage& image) {
    const FilterData data = pageData(image);
    ImageTransformation xform = data.xform();
    xform.setPageArea(QPolygonF(QRectF(image.rect())));
    return FilterData(data, xform);
  }

  page_layout::Task::UiUpdater* run(const PageId& page, const FilterData& data) {
    const auto margins = stages.pageLayoutFilter()->createTask(page, nullptr, true, false);
    const auto content = stages.selectContentFilter()->createTask(page, margins, true, false);
    m_result =
        stages.deskewFilter()->createTask(page, content, true, false)->process(m_status, data);
    return dynamic_cast<page_layout::Task::UiUpdater*>(m_result.get());
  }

  SimpleTaskStatus m_status;
  FilterResult::Ptr m_result;
};

// The bounding box of a drawn rect as the stage sees it.
QRectF inStage(const page_scenes::PageScene& scene, const ImageTransformation& xform,
               const QRectF& rect) {
  return xform.transform().map(scene.turn.map(QPolygonF(rect))).boundingRect();
}

double worstSideMM(const QRectF& found, const QRectF& expected, int dpi) {
  const double px = std::max(
      {std::abs(found.left() - expected.left()), std::abs(found.top() - expected.top()),
       std::abs(found.right() - expected.right()), std::abs(found.bottom() - expected.bottom())});
  return px * 25.4 / dpi;
}

TEST_F(PageScenesTest, StagesFindTheDrawnGeometry) {
  std::vector<page_scenes::PageScene> scenes;
  std::vector<PageId> pages;
  for (int i = 0; i < kScenes; ++i) {
    scenes.push_back(page_scenes::makePageScene(i, dpiOf(i)));
    pages.emplace_back(ImageId(QString("/scenes/%1.png").arg(i), 0), PageId::Single);
    // The sheet is found on the desk; the margins follow it.
    select_content::Params content{select_content::Dependencies()};
    content.pageDetectionMode = AutoManualMode::MODE_AUTO;
    stages.selectContentFilter()->settings()->setPageParams(pages.back(), content);
  }

  int levelled = 0;
  std::vector<FilterData> deskewed;
  for (int i = 0; i < kScenes; ++i) {
    const page_scenes::PageScene& scene = scenes[i];
    const FilterData data = splitPage(scene.image);
    ASSERT_NE(run(pages[i], data), nullptr) << i;
    const double angle = stages.deskewFilter()->settings()->getPageParams(pages[i])->angleDegrees;
    if (std::abs(angle + scene.skewDegrees) <= 0.1) ++levelled;

    ImageTransformation xform = data.xform();
    xform.setSkewAngle(angle);
    deskewed.emplace_back(data, xform);
    const auto found = stages.selectContentFilter()->settings()->getPageParams(pages[i]);
    EXPECT_LE(worstSideMM(found->contentRect, inStage(scene, xform, scene.contentRect), scene.dpi),
              1.5)
        << "scene " << i << " at " << scene.dpi << " dpi";
    EXPECT_LE(worstSideMM(found->pageRect, inStage(scene, xform, scene.sheetRect), scene.dpi), 2.0)
        << "scene " << i << " at " << scene.dpi << " dpi";
  }
  EXPECT_GE(levelled, kScenes * 95 / 100);

  // Once every page is known, aligned pages share one size: at the same output resolution
  // they come out within a pixel of each other.
  QSizeF smallest(1e9, 1e9);
  QSizeF largest(0, 0);
  for (int i = 0; i < kScenes; ++i) {
    const auto found = stages.selectContentFilter()->settings()->getPageParams(pages[i]);
    const FilterResult::Ptr layout =
        stages.pageLayoutFilter()
            ->createTask(pages[i], nullptr, true, false)
            ->process(m_status, deskewed[i], found->pageRect, found->contentRect);
    const auto* result = dynamic_cast<const page_layout::Task::UiUpdater*>(layout.get());
    ASSERT_NE(result, nullptr);
    const QSizeF at300 = result->outerRect().size() * 300.0 / scenes[i].dpi;
    smallest = smallest.boundedTo(at300);
    largest = largest.expandedTo(at300);
  }
  EXPECT_LE(largest.width() - smallest.width(), 1.0);
  EXPECT_LE(largest.height() - smallest.height(), 1.0);
}

}  // namespace
