/*
 * Runs batches and single pages through the six stages and then looks into the stage filters'
 * settings to learn which stages were preset and which ran. The calls go through `host` or `api`,
 * while `stages()` reaches the filters behind both, so settings are read after the run they
 * describe. The two drivers differ where stages are off: a single page still runs deskew ahead of
 * the output stage, whereas a batch with only deskew off ends after the split. With every stage
 * off, a batch fails but a single page gets its source image back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <cmath>

#include "InterfaceFixture.h"
#include "QtPrinters.h"
#include "core/StagePresets.h"
#include "core/StageSequence.h"
#include "deskew/Filter.h"
#include "output/Filter.h"
#include "page_layout/Filter.h"
#include "page_split/Filter.h"
#include "select_content/Filter.h"

namespace {

class PageDriversTest : public ::testing::Test, public InterfaceFixture {
 protected:
  const StageSequence& stages() { return *host.impl().stages; }
  // Settings are stored per page, so this key has to equal the one the drivers use: the file's
  // path, image 0 and a page that was not split in two.
  static PageId pageOf(const QString& file) { return PageId(ImageId(file, 0), PageId::Single); }
};

TEST_F(PageDriversTest, ABatchReportsTheFilesTheOutputStageWroteOneNamePerInput) {
  // Both inputs would give `scan.tif`, so the second needs another name. The different line counts
  // make the pages differ, which lets the comparison below notice one overwriting the other.
  const QString a = savePage("a/scan.jpg", 12);
  const QString b = savePage("b/scan.jpg", 8);
  std::vector<int> steps;
  host.setProgressCallback([&](int step, int total, const QString& text) {
    // Two pages times six stages make 12. Progress is reported once a page is finished, so the
    // steps jump from 6 to 12.
    EXPECT_EQ(total, 12);
    EXPECT_EQ(text, "Completed");
    steps.push_back(step);
  });
  const auto result = host.processImages({a, b}, path("out"));
  ASSERT_TRUE(result.success);
  EXPECT_EQ(result.totalImages, 2);
  EXPECT_EQ(result.processedImages, 2);
  const QString work = QDir(path("out")).absoluteFilePath("Quorvane");
  EXPECT_EQ(result.outputFiles, QStringList({work + "/scan.tif", work + "/scan(1).tif"}));
  // Two different pages: the second did not overwrite the first.
  const QImage first(result.outputFiles.value(0));
  // value() gives a default string for an index past the end, so a list that is too short fails
  // the null checks instead of stopping the program.
  const QImage second(result.outputFiles.value(1));
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());
  EXPECT_NE(first, second);
  EXPECT_EQ(steps, std::vector<int>({6, 12}));
  // The batch split its pages by automatic detection.
  EXPECT_EQ(stages().pageSplitFilter()->settings()->layoutTypeFor(ImageId(a, 0)),
            page_split::AUTO_LAYOUT_TYPE);
}

TEST_F(PageDriversTest, TheConfiguredDetectionModesArePresetForTheContentStage) {
  BookScanAPI::ProcessingConfig config = host.config();
  // 7 is no known mode and becomes automatic, while 2 becomes disabled, as the checks below show.
  config.pageDetectionMode = 7;
  config.contentDetectionMode = 2;
  config.enablePageLayout = false;
  api.setConfig(config);
  // The file is never created: presetting needs only the page's identity.
  const PageId page = pageOf(path("any.png"));
  presetStages(host.impl(), page, PresetKind::Batch, false);
  const auto content = stages().selectContentFilter()->settings()->getPageParams(page);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->pageDetectionMode, AutoManualMode::MODE_AUTO);
  EXPECT_EQ(content->contentDetectionMode, AutoManualMode::MODE_DISABLED);
  // The mode is stored a second time among the dependencies, and both have to agree.
  EXPECT_EQ(content->dependencies.pageDetectionMode(), AutoManualMode::MODE_AUTO);
  EXPECT_FALSE(content->fineTuneCorners);
  const output::Params out = stages().outputFilter()->settings()->getParams(page);
  // The fixture's configured 100 dpi, passed on to the output stage.
  EXPECT_EQ(out.dpi, Dpi(100, 100));
  EXPECT_EQ(out.dewarpingOptions.dewarpingMode(), output::DewarpingOptions::Auto);
  // A stage switched off gets no preset.
  EXPECT_TRUE(stages().pageLayoutFilter()->settings()->isParamsNull(page));
}

TEST_F(PageDriversTest, ASinglePageRunsDeskewSwitchedOffBeforeTheOutputStage) {
  // Only the third flag, deskew, is off; the stages after it stay on.
  setStages(true, true, false, true, true, true);
  const QString page = savePage("scan.png");
  QImage output;
  ASSERT_TRUE(api.processSingleImage(page, output, false).success);
  EXPECT_FALSE(output.isNull());
  // Deskew ran with the stage's own default for the page and stored what it found.
  const auto deskew = stages().deskewFilter()->settings()->getPageParams(pageOf(page));
  ASSERT_TRUE(deskew);
  // savePage turns the page by 2 degrees. The sign is dropped, so a found angle from 1.5 to 2.5
  // degrees either way will do.
  EXPECT_NEAR(std::abs(deskew->angleDegrees), 2.0, 0.5);
}

TEST_F(PageDriversTest, APageFailingMidBatchLeavesNothingReported) {
  const QString first = savePage("first.png");
  QFile broken(path("broken.png"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("no picture");
  broken.close();
  const QString last = savePage("last.png");
  // Counts finished pages: the first reports once, the broken one stops the batch, and the last is
  // never reached.
  int calls = 0;
  host.setProgressCallback([&](int, int, const QString&) { ++calls; });
  const auto result = host.processImages({first, path("broken.png"), last}, path("out"));
  EXPECT_FALSE(result.success);
  EXPECT_TRUE(result.errorMessage.startsWith("Failed to load image: " + path("broken.png")))
      << result.errorMessage.toStdString();
  // The first page was finished, as the single progress call shows, yet its file is not listed and
  // the count stays at 0.
  EXPECT_TRUE(result.outputFiles.isEmpty());
  EXPECT_EQ(result.processedImages, 0);
  EXPECT_EQ(calls, 1);
}

TEST_F(PageDriversTest, ABatchWithDeskewOffRunsOrientationAndSplitOnly) {
  // Content, margins and output are switched on but lie behind deskew, and the batch does not go
  // past that gap.
  setStages(true, true, false, true, true, true);
  const QString page = savePage("scan.png");
  // A file of an earlier run, which this one does not write.
  QDir().mkpath(path("out/Quorvane"));
  // This is the very name the page's output would have, so a driver that listed whatever lies in
  // the folder would report it as its own.
  QFile(page).copy(path("out/Quorvane/scan.tif"));
  const auto result = host.processImage(page, path("out"));
  ASSERT_TRUE(result.success);
  // The page counts as processed although no file was written for it, so this count is not the
  // number of output files.
  EXPECT_EQ(result.processedImages, 1);
  // Stored split parameters are the sign that the split stage ran.
  EXPECT_TRUE(stages().pageSplitFilter()->settings()->getPageRecord(ImageId(page, 0)).params);
  // Deskew was neither preset nor run.
  EXPECT_FALSE(stages().deskewFilter()->settings()->getPageParams(pageOf(page)));
  EXPECT_TRUE(result.outputFiles.isEmpty());
}

TEST_F(PageDriversTest, ABatchWithOnlyOutputRendersTheWholePage) {
  // Deskew is off here too, yet the output stage runs: in this batch every stage before it is off.
  setStages(false, false, false, false, false, true);
  const QString page = savePage("whole.png");
  const auto result = host.processImage(page, path("out"));
  ASSERT_TRUE(result.success);
  ASSERT_EQ(result.outputFiles.size(), 1);
  const QImage written(result.outputFiles[0]);
  ASSERT_FALSE(written.isNull());
  // The whole page, at its own 100 dpi.
  EXPECT_NEAR(written.width(), 500, 1);
  EXPECT_NEAR(written.height(), 700, 1);
}

TEST_F(PageDriversTest, ABatchWithNoStageFailsAtItsFirstPage) {
  // The output folder and the input are both fine, so the failure comes from the configuration
  // alone.
  setStages(false, false, false, false, false, false);
  const auto result = host.processImage(savePage("scan.png"), path("out"));
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.errorMessage, "No processing stage is enabled");
  EXPECT_EQ(result.processedImages, 0);
}

TEST_F(PageDriversTest, APageWhoseFileCannotBeWrittenIsNotProcessed) {
  const QString page = savePage("blocked.png");
  // A folder where the page's file would go: the output stage cannot move its file there.
  ASSERT_TRUE(QDir().mkpath(path("out/Quorvane/blocked.tif")));
  // The cause is looked for on the error stream. The captured text is fetched before any check, so
  // a failing check cannot leave the capture running.
  testing::internal::CaptureStderr();
  const auto result = host.processImage(page, path("out"));
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.processedImages, 0);
  EXPECT_NE(errors.find("Processing error: "), std::string::npos) << errors;
}

TEST_F(PageDriversTest, ASinglePageIsReadBackFromItsOutputFileWhichIsThenDeleted) {
  const QString page = savePage("scan.jpg");
  QImage output;
  testing::internal::CaptureStdout();
  // The last argument asks for a black and white result, which the depth of one bit below
  // confirms.
  const auto result = api.processSingleImage(page, output, true);
  const std::string lines = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(result.success) << result.errorMessage.toStdString();
  EXPECT_EQ(result.totalImages, 1);
  EXPECT_EQ(result.processedImages, 1);
  // The whole of the standard output is compared, so any added, missing or reworded line fails
  // this test.
  EXPECT_EQ(lines, "Starting single page processing for: " + page.toStdString() +
                       "\nExecuting composite task for single page\n"
                       "Successfully loaded processed image\n");
  ASSERT_FALSE(output.isNull());
  EXPECT_EQ(output.depth(), 1);
  // Binarized at the configured resolution.
  EXPECT_NEAR(output.dotsPerMeterX(), 3937, 2);
  // Written as scan.tif in the work folder and deleted once read.
  EXPECT_TRUE(QFileInfo(temporaryWorkDir()).isDir());
  EXPECT_FALSE(QFileInfo::exists(temporaryWorkDir() + "/scan.tif"));
  // A single page is one page with offcuts.
  EXPECT_EQ(stages().pageSplitFilter()->settings()->layoutTypeFor(ImageId(page, 0)),
            page_split::PAGE_PLUS_OFFCUT);
}

TEST_F(PageDriversTest, ASinglePageWithOutputOffGetsTheSourceImage) {
  setStages(true, true, true, true, true, false);
  const QString page = savePage("scan.png");
  QImage output;
  testing::internal::CaptureStdout();
  // With output off there is no file to read back. The call still succeeds and says on the
  // standard output that it fell back.
  const auto result = api.processSingleImage(page, output, false);
  const std::string lines = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(result.success);
  EXPECT_NE(lines.find("Falling back to loading original image\n"), std::string::npos) << lines;
  // Both sides are brought to one pixel format, so that only the pixels decide.
  EXPECT_EQ(output.convertToFormat(QImage::Format_RGB32),
            QImage(page).convertToFormat(QImage::Format_RGB32));
}

TEST_F(PageDriversTest, InMemoryProcessingLeavesNoTemporaryInputBehind) {
  const QImage input = textPage(QSize(500, 700), 100, 1.0);
  QImage output;
  ASSERT_TRUE(api.processSingleImage(input, output, false).success);
  EXPECT_FALSE(output.isNull());
  // Without binarization the result has more than one bit per pixel.
  EXPECT_GT(output.depth(), 1);
  // With every stage off the source is handed back, and the copy is gone as well.
  setStages(false, false, false, false, false, false);
  QImage same;
  ASSERT_TRUE(api.processSingleImage(input, same, false).success);
  EXPECT_EQ(same.size(), input.size());
  // Lists only files lying directly in the work folder; subfolders such as the thumbnails do not
  // count.
  const QStringList left = QDir(temporaryWorkDir()).entryList(QDir::Files);
  EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
}

}  // namespace
