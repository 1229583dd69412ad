/*
 * Checks how page split records are stored, updated, ordered and reused. The first tests work
 * directly on the dependencies, the settings and the order provider. The fixture tests run a split
 * task on a generated page, some after storing a record first, and then look at what is left in
 * the settings. The page area is read from the deskew settings, because the deskew task runs as
 * the next step of the split task.
 */
#include <gtest/gtest.h>

#include <QDomDocument>

#include "StageFixture.h"
#include "core/TaskStatus.h"
#include "deskew/Filter.h"
#include "deskew/Task.h"
#include "page_split/Filter.h"
#include "page_split/OrderBySplitTypeProvider.h"
#include "page_split/Settings.h"
#include "page_split/Task.h"

namespace {

using page_split::PageLayout;
using page_split::Params;
using page_split::Settings;

// Serves as a key for records. The image itself is handed to the task in memory, so nothing has to
// exist at this path.
const ImageId kSplitRecordsImage("/scans/records.png", 0);

TEST(PageSplitRecordsTest, DependenciesWriteNothingForANullSize) {
  QDomDocument doc;
  EXPECT_TRUE(page_split::Dependencies(QSize(0, 0), OrthogonalRotation(), page_split::TWO_PAGES)
                  .toXml(doc, "dependencies")
                  .isNull());
  // A default QSize is -1 x -1, which is invalid but not null in Qt's terms. It is therefore
  // written out, unlike the 0 x 0 size above.
  const QDomElement unset = page_split::Dependencies().toXml(doc, "dependencies");
  ASSERT_FALSE(unset.isNull());
  const QDomElement size = unset.namedItem("size").toElement();
  EXPECT_EQ(size.attribute("width"), "-1");
  EXPECT_EQ(size.attribute("height"), "-1");
  EXPECT_EQ(unset.namedItem("layoutType").toElement().text(), "auto-detect");

  // A square image turned a quarter is not the image the params were found for.
  OrthogonalRotation quarter;
  // A 500 x 500 image keeps its size when turned, so comparing sizes alone would accept the old
  // params. The rotation has to be compared as well, in both modes.
  quarter.rotateClockwise();
  const page_split::Dependencies before(QSize(500, 500), OrthogonalRotation(),
                                        page_split::SINGLE_PAGE_UNCUT);
  for (const AutoManualMode mode : {AutoManualMode::MODE_AUTO, AutoManualMode::MODE_MANUAL}) {
    EXPECT_FALSE(page_split::Dependencies(QSize(500, 500), quarter, page_split::SINGLE_PAGE_UNCUT)
                     .compatibleWith(before, mode));
  }
}

TEST(PageSplitRecordsTest, AConditionalUpdateNeverStoresContradictingParams) {
  Settings settings;
  const Params twoPages(PageLayout(QRectF(0, 0, 100, 50), QLineF(50, 0, 50, 50)),
                        page_split::Dependencies(), AutoManualMode::MODE_AUTO);
  // The image's own type asks for a page plus offcut, while the params split the 100 wide image at
  // x = 50 into two pages.
  Settings::PageUpdate own;
  own.setLayoutType(page_split::PAGE_PLUS_OFFCUT);
  settings.updatePage(kSplitRecordsImage, own);

  Settings::PageUpdate paramsOnly;
  paramsOnly.setParams(twoPages);
  bool conflict = false;
  // On a conflict the update is dropped as a whole: the returned record and the stored one both
  // keep the own type and have no params.
  Settings::Record record = settings.conditionalUpdate(kSplitRecordsImage, paramsOnly, &conflict);
  EXPECT_TRUE(conflict);
  EXPECT_FALSE(record.params);
  EXPECT_EQ(record.combinedLayoutType(), page_split::PAGE_PLUS_OFFCUT);
  EXPECT_FALSE(settings.getPageRecord(kSplitRecordsImage).params);

  // Type and params together: one step, stored.
  Settings::PageUpdate both = paramsOnly;
  both.setLayoutType(page_split::TWO_PAGES);
  // The flag is still true from the rejected update, so the call itself has to set it to false.
  // The check applies to the record as it would be after the update, which is why the new type
  // lets the same params through.
  record = settings.conditionalUpdate(kSplitRecordsImage, both, &conflict);
  EXPECT_FALSE(conflict);
  ASSERT_TRUE(record.params);
  EXPECT_EQ(settings.getPageRecord(kSplitRecordsImage).combinedLayoutType(),
            page_split::TWO_PAGES);

  // An update that leaves nothing erases the record.
  Settings::PageUpdate clear;
  clear.clearParams();
  // This has to come before the update. Clearing the params alone would leave the own TWO_PAGES
  // type behind, and the record would not be empty.
  settings.setDefaultLayoutType(page_split::AUTO_LAYOUT_TYPE);  // drops the own type
  settings.conditionalUpdate(kSplitRecordsImage, clear, &conflict);
  EXPECT_FALSE(conflict);
  EXPECT_TRUE(settings.getPageRecord(kSplitRecordsImage).isEmpty());
  EXPECT_TRUE(settings.records().empty());
}

TEST(PageSplitRecordsTest, TheSplitTypeOrderListsUncutThenCutThenSpreadsThenTheUndecided) {
  const auto settings = std::make_shared<Settings>();
  const QRectF rect(0, 0, 100, 50);
  // The layouts are listed as two pages, cut, uncut, the reverse of the expected order. Sorting by
  // file name alone would therefore give the wrong answer.
  const PageLayout layouts[] = {PageLayout(rect, QLineF(50, 0, 50, 50)),
                                PageLayout(rect, QLineF(5, 0, 5, 50), QLineF(95, 0, 95, 50)),
                                PageLayout(rect)};
  std::vector<PageId> pages;
  for (int i = 0; i < 3; ++i) {
    pages.emplace_back(ImageId(QString("/scans/%1.png").arg(i), 0), PageId::Single);
    Settings::PageUpdate update;
    update.setParams(Params(layouts[i], page_split::Dependencies(), AutoManualMode::MODE_AUTO));
    settings->updatePage(pages.back().imageId(), update);
  }
  // This page gets no record in the settings, so there is no layout to order it by and it goes
  // after the decided ones.
  const PageId undecided(ImageId("/scans/3.png", 0), PageId::Single);
  const page_split::OrderBySplitTypeProvider order(settings);
  // Completeness is compared before the split type: a complete spread precedes an incomplete uncut
  // page. When both are incomplete the type no longer matters, and 0.png precedes 1.png although a
  // spread would otherwise follow a cut page.
  const struct {
    PageId lhs;
    bool lhsIncomplete;
    PageId rhs;
    bool rhsIncomplete;
    bool precedes;
  } cases[] = {
      {pages[2], false, pages[1], false, true},  // uncut before cut
      {pages[1], false, pages[0], false, true},  // cut before two pages
      {pages[0], false, undecided, false, true},
      {undecided, false, pages[2], false, false},
      {pages[0], false, pages[2], true, true},  // the complete one first
      {pages[2], true, pages[0], false, false},
      {pages[1], true, pages[0], true, false},  // both incomplete: page order
      {pages[0], true, pages[1], true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(order.precedes(c.lhs, c.lhsIncomplete, c.rhs, c.rhsIncomplete), c.precedes)
        << c.lhs.imageId().filePath().toStdString() << " " << c.rhs.imageId().filePath().toStdString();
  }
}

class PageSplitRecordsTaskTest : public ::testing::Test, public StageFixture {
 protected:
  // The page area the split step hands the deskew step.
  QPolygonF run(const QImage& image, PageId::SubPage subPage = PageId::Single) {
    const PageId page(kSplitRecordsImage, subPage);
    // The deskew task gets no next task, so the chain ends there. It leaves the page outline it
    // received in its own settings, and the outline is read back from there once the split task
    // has finished.
    const auto deskew = stages.deskewFilter()->createTask(page, nullptr, true, false);
    SimpleTaskStatus status;
    EXPECT_TRUE(stages.pageSplitFilter()
                    ->createTask(page, deskew, true, false)
                    ->process(status, pageData(image)));
    return stages.deskewFilter()->settings()->getPageParams(page)->dependencies.pageOutline;
  }

  Settings& settings() { return *stages.pageSplitFilter()->settings(); }

  // Type and params go into a single update, so the record never holds one without the other in
  // between. Without a type the record has params only, which lets a test see whether the task has
  // written to it.
  void store(const PageLayout& layout, const page_split::Dependencies& dependencies,
             AutoManualMode mode, std::optional<page_split::LayoutType> type = std::nullopt) {
    Settings::PageUpdate update;
    if (type) update.setLayoutType(*type);
    update.setParams(Params(layout, dependencies, mode));
    settings().updatePage(kSplitRecordsImage, update);
  }
};

TEST_F(PageSplitRecordsTaskTest, ANewImageIsDetectedAndStoredWithItsOwnLayoutType) {
  const QImage page = textPage(QSize(800, 1100), 150, 0.0);
  EXPECT_EQ(run(page).boundingRect(), QRectF(0, 0, 800, 1100));
  const Settings::Record record = settings().getPageRecord(kSplitRecordsImage);
  ASSERT_TRUE(record.params);
  // The task writes the type explicitly even though it is the automatic one. A record with an own
  // type is thus a sign that the task has stored something.
  ASSERT_TRUE(record.layoutType);
  EXPECT_EQ(*record.layoutType, page_split::AUTO_LAYOUT_TYPE);
  EXPECT_EQ(record.params->mode(), AutoManualMode::MODE_AUTO);
  EXPECT_EQ(record.params->dependencies().layoutType(), page_split::AUTO_LAYOUT_TYPE);
}

TEST_F(PageSplitRecordsTaskTest, StoredParamsThatStillServeAreUsedAsTheyAre) {
  const QImage page = textPage(QSize(800, 1100), 150, 0.0);
  // Size, rotation and layout type all match what the task will see, so the stored params still
  // apply.
  const page_split::Dependencies current(page.size(), OrthogonalRotation(),
                                         page_split::AUTO_LAYOUT_TYPE);
  // Cutters no detection would place: they must survive the run unchanged.
  const PageLayout stored(QRectF(0, 0, 800, 1100), QLineF(33, 0, 35, 1100),
                          QLineF(701, 0, 700, 1100));
  store(stored, current, AutoManualMode::MODE_MANUAL);
  const QRectF area = run(page).boundingRect();
  // The left cutter runs from x = 33 to 35 and the right one from 701 to 700, so the outermost
  // points of the outline are 33 and 701.
  EXPECT_NEAR(area.left(), 33, 1);
  EXPECT_NEAR(area.right(), 701, 1);
  const Settings::Record record = settings().getPageRecord(kSplitRecordsImage);
  EXPECT_EQ(record.params->pageLayout().cutterLine(0), stored.cutterLine(0));
  EXPECT_EQ(record.params->mode(), AutoManualMode::MODE_MANUAL);
  EXPECT_FALSE(record.layoutType);  // nothing was stored
}

TEST_F(PageSplitRecordsTaskTest, CuttersOnTheBordersBecomeOneUncutPage) {
  const QImage page = textPage(QSize(800, 1100), 150, 0.0);
  // Cutters at x = 0 and x = 800 of an 800 wide image cut nothing off, although the type and the
  // dependencies both ask for an offcut.
  store(PageLayout(QRectF(0, 0, 800, 1100), QLineF(0, 0, 0, 1100), QLineF(800, 0, 800, 1100)),
        page_split::Dependencies(page.size(), OrthogonalRotation(), page_split::PAGE_PLUS_OFFCUT),
        AutoManualMode::MODE_MANUAL, page_split::PAGE_PLUS_OFFCUT);
  run(page);
  const Settings::Record record = settings().getPageRecord(kSplitRecordsImage);
  ASSERT_TRUE(record.params);
  EXPECT_EQ(record.params->pageLayout().type(), PageLayout::SINGLE_UNCUT);
  ASSERT_TRUE(record.layoutType);
  // The own type and the type in the dependencies have to change along with the layout. Left at
  // PAGE_PLUS_OFFCUT, they would contradict the uncut page now stored.
  EXPECT_EQ(*record.layoutType, page_split::SINGLE_PAGE_UNCUT);
  EXPECT_EQ(record.params->dependencies().layoutType(), page_split::SINGLE_PAGE_UNCUT);
}

TEST_F(PageSplitRecordsTaskTest, AFixedLayoutTypeFitsPlacedCuttersToAResizedImage) {
  // Placed on a 1000 x 1000 scan; the image is now 800 x 1100.
  store(PageLayout(QRectF(0, 0, 1000, 1000), QLineF(500, 0, 500, 1000)),
        page_split::Dependencies(QSize(1000, 1000), OrthogonalRotation(), page_split::TWO_PAGES),
        AutoManualMode::MODE_MANUAL, page_split::TWO_PAGES);
  const QImage page = textPage(QSize(800, 1100), 150, 0.0);
  // The split line keeps its x of 500 and is not scaled to 400 with the width. Only its lower end
  // moves, from 1000 to the new height of 1100.
  EXPECT_EQ(run(page, PageId::Left).boundingRect(), QRectF(0, 0, 500, 1100));
  const Settings::Record record = settings().getPageRecord(kSplitRecordsImage);
  EXPECT_EQ(record.params->pageLayout().cutterLine(0), QLineF(500, 0, 500, 1100));
  EXPECT_EQ(record.params->mode(), AutoManualMode::MODE_MANUAL);
  // The dependencies take on the new size while the mode stays manual, so the record now describes
  // the image it was fitted to.
  EXPECT_EQ(record.params->dependencies().imageSize(), QSize(800, 1100));
}

TEST_F(PageSplitRecordsTaskTest, TheResultHandsThePanelWhatWasSettled) {
  const QImage page = textPage(QSize(800, 1100), 150, 0.0);
  SimpleTaskStatus status;
  const PageId pageId(kSplitRecordsImage, PageId::Single);
  const FilterResult::Ptr result = stages.pageSplitFilter()
                                       ->createTask(pageId, nullptr, false, false)
                                       ->process(status, pageData(page));
  // No next task was given, so the result comes from the split step itself and must be its own
  // UiUpdater.
  auto* updater = dynamic_cast<page_split::Task::UiUpdater*>(result.get());
  ASSERT_NE(updater, nullptr);
  // Nothing was stored for this image beforehand, so the layout type is left to detection and the
  // panel has to be told so.
  EXPECT_TRUE(updater->uiData().layoutTypeAutoDetected);
  EXPECT_EQ(updater->uiData().dependencies.imageSize(), page.size());
  EXPECT_EQ(updater->layout().type(), PageLayout::SINGLE_UNCUT);
}

}  // namespace
