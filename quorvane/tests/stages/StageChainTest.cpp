/*
 * Runs saved page images through the whole chain, from loading to the written output file.
 * Settings serve as input and result alike: a test presets them, the stages add what they find,
 * and the test reads it back. The tests cover a straightened page, an unchanged and a changed
 * second run, a blocked output path, a page without presets, a chain that ends early and a
 * cancelled one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "StageFixture.h"
#include "core/FileNameDisambiguator.h"
#include "core/LoadFileTask.h"
#include "core/OutputFileNamer.h"
#include "core/TaskStatus.h"
#include "deskew/Filter.h"
#include "deskew/Task.h"
#include "fix_orientation/Filter.h"
#include "fix_orientation/Task.h"
#include "imaging/BinaryImage.h"
#include "imaging/SkewFinder.h"
#include "output/Filter.h"
#include "output/Task.h"
#include "page_layout/Filter.h"
#include "page_layout/Task.h"
#include "page_split/Filter.h"
#include "page_split/Task.h"
#include "select_content/Filter.h"
#include "select_content/Task.h"

namespace {

// Returns 0 for a path that stat cannot read. The name goes through encodeName because stat takes
// the path as bytes in the file system's encoding.
ino_t inodeOf(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The stages preset the way the single-page driver does before it runs a page.
class StageChainTest : public ::testing::Test, public StageFixture {
 protected:
  // Stores settings for every stage after orientation. It has to run before the chain, because the
  // stages look their settings up while they work.
  void presetPage(const PageId& page, const output::ColorParams& colorParams) {
    // The split type belongs to the image, not to the page, hence the image id as the key here.
    page_split::Settings::PageUpdate split;
    split.setLayoutType(page_split::PAGE_PLUS_OFFCUT);
    stages.pageSplitFilter()->settings()->updatePage(page.imageId(), split);
    // Default parameters do not stand in for a found angle: the first test reads about 3 degrees
    // here after its run.
    stages.deskewFilter()->settings()->setPageParams(page, deskew::Params());
    select_content::Dependencies deps;
    deps.setContentDetectionMode(AutoManualMode::MODE_AUTO);
    deps.setPageDetectionMode(AutoManualMode::MODE_DISABLED);
    select_content::Params content(deps);
    stages.selectContentFilter()->settings()->setPageParams(page, content);
    stages.pageLayoutFilter()->settings()->setPageParams(
        page, page_layout::Params(Margins(), QRectF(), QRectF(), QSizeF(),
                                  page_layout::Alignment(page_layout::Alignment::VAUTO,
                                                         page_layout::Alignment::HAUTO),
                                  true));
    output::Params params;
    // The test scans are drawn at 150 dpi too, so output pixels can be compared directly with the
    // page box.
    params.dpi = Dpi(150, 150);
    params.dewarpingOptions = output::DewarpingOptions(output::DewarpingOptions::Auto, true);
    stages.outputFilter()->settings()->setParams(page, params);
    // Comes after setParams, since those parameters contain colour settings of their own and would
    // replace the ones passed in.
    stages.outputFilter()->settings()->setColorParams(page, colorParams);
  }

  // Builds the chain from its end, because each stage's task takes the following one when it is
  // made. The loader gets the orientation task, the first to work on the image, and the result
  // handed back comes from the stage where the chain ended.
  FilterResult::Ptr runChain(const PageInfo& page) {
    const auto out = stages.outputFilter()->createTask(page.id(), thumbnails, namer, true, false);
    const auto margins = stages.pageLayoutFilter()->createTask(page.id(), out, true, false);
    const auto content = stages.selectContentFilter()->createTask(page.id(), margins, true, false);
    const auto deskew = stages.deskewFilter()->createTask(page.id(), content, true, false);
    const auto split = stages.pageSplitFilter()->createTask(page.id(), deskew, true, false);
    const auto fix = stages.fixOrientationFilter()->createTask(page.id(), split, true);
    LoadFileTask task(1, page, thumbnails, pages, fix);
    return task();
  }

  // Saves the image in the fixture's folder and describes it with the size and resolution of the
  // image in memory. The check is an EXPECT because an ASSERT cannot be used in a function that
  // returns a value.
  PageInfo savedPage(const QImage& image, const QString& name) {
    EXPECT_TRUE(image.save(path(name)));
    const PageId id(ImageId(path(name), 0), PageId::Single);
    return PageInfo(id, ImageMetadata(image.size(), Dpi(DotsPerMeter(image))), 1, false, false);
  }

  // The folder comes from the base class, which is built before this member, so its path is ready
  // here.
  OutputFileNamer namer{std::make_shared<FileNameDisambiguator>(), dir.path() + "/out", 0};
};

TEST_F(StageChainTest, ChainFromFixOrientationToOutputWritesTheStraightenedPage) {
  const PageInfo page = savedPage(textPage(QSize(1000, 1400), 150, 3.0), "scan.png");
  presetPage(page.id(), output::ColorParams());

  const FilterResult::Ptr result = runChain(page);
  // Only a chain that ran through to the output stage gives this type of result; one that stopped
  // earlier makes the cast null.
  auto* outputResult = dynamic_cast<output::Task::UiUpdater*>(result.get());
  ASSERT_NE(outputResult, nullptr);
  EXPECT_EQ(outputResult->outputFilePath(), namer.filePathFor(page.id()));
  EXPECT_EQ(QFileInfo(outputResult->outputFilePath()).fileName(), "scan.tif");

  // Every stage stored what it decided.
  const auto deskewParams = stages.deskewFilter()->settings()->getPageParams(page.id());
  ASSERT_TRUE(deskewParams);
  // Only the size of the angle is checked, so the test does not depend on which direction counts
  // as positive.
  EXPECT_NEAR(std::abs(deskewParams->angleDegrees), 3.0, 0.3);
  const auto split = stages.pageSplitFilter()->settings()->getPageRecord(page.id().imageId());
  ASSERT_TRUE(split.params);
  EXPECT_EQ(split.params->pageLayout().type(), page_split::PageLayout::SINGLE_CUT);
  const auto content = stages.selectContentFilter()->settings()->getPageParams(page.id());
  ASSERT_TRUE(content);
  EXPECT_TRUE(content->contentRect.isValid());
  // The content box must stay under 900 of the 1000 px, which shows that it closes around the text
  // and does not just take in the page.
  EXPECT_LT(content->contentRect.width(), 1000 * 0.9);

  // A black-and-white TIFF at the output resolution, the page box (automatic margins), level.
  const QImage written(outputResult->outputFilePath());
  ASSERT_FALSE(written.isNull());
  EXPECT_EQ(written.depth(), 1);
  // 150 dots per inch divided by 0.0254 metres per inch is about 5905.5, stored as a whole number.
  EXPECT_NEAR(written.dotsPerMeterX(), 5906, 2);
  EXPECT_NEAR(written.width(), content->pageRect.width(), 2);
  // The skew is measured again on the written file, so this tests the rotation as carried out and
  // not only the stored angle.
  const imageproc::Skew residual = imageproc::SkewFinder().findSkew(
      imageproc::BinaryImage(written, imageproc::BinaryThreshold(128)));
  EXPECT_LT(std::abs(residual.angle()), 0.3);
  // Only the output file is left in the output folder: no temporary beside it.
  EXPECT_EQ(QDir(dir.path() + "/out").entryList(QDir::Files), QStringList{"scan.tif"});
}

TEST_F(StageChainTest, AnUnchangedPageKeepsItsOutputFileAndAChangedOneIsRewritten) {
  const PageInfo page = savedPage(textPage(QSize(600, 800), 150, 0.0), "same.png");
  presetPage(page.id(), output::ColorParams());
  ASSERT_TRUE(runChain(page));
  const QString file = namer.filePathFor(page.id());
  // A rewrite moves a new file over the old one, which changes the file's inode.
  const ino_t written = inodeOf(file);

  // Nothing was changed since the first run, so the output stage has to recognise its file as
  // current and leave it alone.
  ASSERT_TRUE(runChain(page));
  EXPECT_EQ(inodeOf(file), written);

  // Only the colour mode differs now, which has to be enough to make the existing file out of
  // date.
  output::ColorParams color;
  color.colorMode = output::ColorParams::ColorOrGray;
  stages.outputFilter()->settings()->setColorParams(page.id(), color);
  ASSERT_TRUE(runChain(page));
  EXPECT_NE(inodeOf(file), written);
  // The page has no colour: in colour mode it is written in grey levels.
  EXPECT_EQ(QImage(file).depth(), 8);
}

TEST_F(StageChainTest, AFailedWriteThrowsAndLeavesNoHalfWrittenFile) {
  const PageInfo page = savedPage(textPage(QSize(400, 500), 150, 0.0), "blocked.png");
  presetPage(page.id(), output::ColorParams());
  // The output path is taken by a folder, so the finished file cannot be moved there.
  ASSERT_TRUE(QDir().mkpath(namer.filePathFor(page.id())));
  // The error leaves the task as an exception; it is not turned into an empty result, which is how
  // a cancelled chain ends.
  EXPECT_THROW(runChain(page), std::runtime_error);
  // The folder in the way must still be there: a failed write does not clear the path by force.
  EXPECT_TRUE(QFileInfo(namer.filePathFor(page.id())).isDir());
  // The filter lists files only, so the blocking folder does not count, but a leftover temporary
  // would.
  EXPECT_EQ(QDir(dir.path() + "/out").entryList(QDir::Files), QStringList());
}

TEST_F(StageChainTest, APageNoStageWasPresetForGetsTheDefaultSettingsAtTheDefaultResolution) {
  // A blank page: no content, so the default hard margins (10, 5, 10, 5 mm) lie around a
  // tiny box at the middle.
  const PageInfo page = savedPage(textPage(QSize(200, 250), 150, 0.0, 0), "blank.png");
  // presetPage is left out on purpose, so each stage has to manage with no stored settings for
  // this page.
  const FilterResult::Ptr result = runChain(page);
  ASSERT_TRUE(dynamic_cast<output::Task::UiUpdater*>(result.get()));
  const auto content = stages.selectContentFilter()->settings()->getPageParams(page.id());
  ASSERT_TRUE(content);
  // No content gives a null box, while the page box still covers the whole image.
  EXPECT_TRUE(content->contentRect.isNull());
  EXPECT_EQ(content->pageRect, QRectF(0, 0, 200, 250));
  // 600 dpi black and white, the output stage's defaults.
  const QImage written(namer.filePathFor(page.id()));
  // The left and right margins add up to 20 mm, about 472 px at 600 dpi; the 5 mm above and below
  // give about 236 px in height.
  EXPECT_NEAR(written.width(), 20 / 25.4 * 600, 1.5);
  EXPECT_NEAR(written.height(), 10 / 25.4 * 600, 1.5);
  EXPECT_EQ(written.depth(), 1);

  // A page with text gets both boxes found, not null boxes laid out as a speck.
  const PageInfo text = savedPage(textPage(QSize(400, 500), 150, 0.0), "text.png");
  // The same stages are used again with a second page, whose settings are kept under its own id.
  runChain(text);
  const auto found = stages.selectContentFilter()->settings()->getPageParams(text.id());
  ASSERT_TRUE(found);
  EXPECT_FALSE(found->contentRect.isEmpty());
  // The text spans 300 of the 400 px at 150 dpi, 2 inches, plus 20 mm of margins.
  EXPECT_NEAR(QImage(namer.filePathFor(text.id())).width(), (2 + 20 / 25.4) * 600, 12);
}

TEST_F(StageChainTest, AChainEndsAtTheFirstStageWithoutANextTask) {
  const PageInfo page = savedPage(textPage(QSize(400, 500), 150, 0.0), "short.png");
  presetPage(page.id(), output::ColorParams());
  // With no next task here, the stages after deskew never take part, although they have been
  // preset.
  const auto deskew = stages.deskewFilter()->createTask(page.id(), nullptr, false, false);
  const auto split = stages.pageSplitFilter()->createTask(page.id(), deskew, false, false);
  const auto fix = stages.fixOrientationFilter()->createTask(page.id(), split, false);
  const FilterResult::Ptr result = LoadFileTask(1, page, thumbnails, pages, fix)();
  auto* deskewResult = dynamic_cast<deskew::Task::UiUpdater*>(result.get());
  ASSERT_NE(deskewResult, nullptr);
  // Compares the filter itself, so the result must belong to this fixture's deskew stage.
  EXPECT_EQ(result->filter(), stages.deskewFilter());
  EXPECT_EQ(deskewResult->pageImage().size(), QSize(400, 500));
  // The output stage was not in the chain, so nothing may appear at its path.
  EXPECT_FALSE(QFileInfo::exists(namer.filePathFor(page.id())));
}

TEST_F(StageChainTest, CancellationStopsTheChainWithoutAResult) {
  const PageInfo page = savedPage(textPage(QSize(400, 500), 150, 0.0), "cancelled.png");
  presetPage(page.id(), output::ColorParams());
  // The chain is put together here, not through runChain, because the test needs the loading task
  // in hand to cancel it before it runs.
  const auto out = stages.outputFilter()->createTask(page.id(), thumbnails, namer, true, false);
  const auto margins = stages.pageLayoutFilter()->createTask(page.id(), out, true, false);
  const auto content = stages.selectContentFilter()->createTask(page.id(), margins, true, false);
  const auto deskew = stages.deskewFilter()->createTask(page.id(), content, true, false);
  const auto split = stages.pageSplitFilter()->createTask(page.id(), deskew, true, false);
  LoadFileTask task(1, page, thumbnails, pages,
                    stages.fixOrientationFilter()->createTask(page.id(), split, true));
  // Cancelling before the call keeps the test independent of timing.
  task.cancel();
  // A cancelled task gives an empty result and does not throw, so a caller has to check the
  // pointer before using it.
  EXPECT_FALSE(task());
  EXPECT_FALSE(QFileInfo::exists(namer.filePathFor(page.id())));
}

}  // namespace
