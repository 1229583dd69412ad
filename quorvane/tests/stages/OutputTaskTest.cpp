/*
 * Runs the output task on single saved pages and checks what it writes, records, reuses and
 * deletes. A test saves a source image with its parameters and runs a fresh task one or more
 * times, changing settings or files in between. It then inspects the settings, the output file and
 * the companion files under the out folder. Whether a run rendered or reused its earlier result is
 * told from how often the task polled for cancellation, so many checks depend on the order of runs
 * within a test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>

#include "OutputRendering.h"
#include "StageFixture.h"
#include "TextScene.h"
#include "core/FileNameDisambiguator.h"
#include "core/OutputFileNamer.h"
#include "output/FillColorProperty.h"
#include "output/Filter.h"
#include "output/OptionsWidget.h"
#include "output/PictureZones.h"
#include "output/Task.h"

namespace {

// Never cancels; it only counts the polls. The counter is mutable because throwIfCancelled is
// const in the interface.
class CheckCount : public TaskStatus {
 public:
  void cancel() override {}
  bool isCancelled() const override { return false; }
  void throwIfCancelled() const override { ++checks; }

  mutable int checks = 0;
};

output::Params pageParams(output::ColorParams::ColorMode mode) {
  output::Params params;
  params.dpi = Dpi(150, 150);
  params.colorParams.colorMode = mode;
  return params;
}

// One saved page run through the output task alone, as the margins stage hands it on.
class OutputTaskTest : public ::testing::Test, public StageFixture {
 protected:
  // Keeps the image twice: on disk as the page's source file, and in memory as the pixels handed
  // to the task. A test can therefore alter the file without altering what gets rendered.
  void savePage(const QImage& image, const output::Params& params) {
    ASSERT_TRUE(image.save(path("page.png")));
    pageImage = image;
    settings()->setParams(page, params);
  }

  const std::shared_ptr<output::Settings>& settings() const {
    return stages.outputFilter()->settings();
  }

  void run(const TaskStatus& status, bool batch = true) {
    // Every run gets a new task, so anything remembered between runs must come from the settings
    // or from files on disk.
    const auto task = stages.outputFilter()->createTask(page, thumbnails, namer, batch, false);
    ASSERT_TRUE(task->process(status, pageData(pageImage), QPolygonF(QRectF(pageImage.rect()))));
  }

  void run() { run(SimpleTaskStatus()); }

  // Whether the run rendered: a reused page passes the task's own cancellation check only.
  bool rendered(bool batch = true) {
    CheckCount status;
    run(status, batch);
    // One poll is the task's own, made even when the page is reused; a second or later one can
    // only come from rendering.
    return status.checks > 1;
  }

  // Companion files carry the same name as the page's output file and differ only in their folder,
  // for example "cache/automask" or "foreground".
  QString companion(const QString& folder) const {
    return dir.path() + "/out/" + folder + "/" + namer.fileNameFor(page);
  }

  QImage outputFile() const { return QImage(namer.filePathFor(page)); }

  PageId page{ImageId(path("page.png"), 0), PageId::Single};
  QImage pageImage;
  OutputFileNamer namer{std::make_shared<FileNameDisambiguator>(), dir.path() + "/out", 0};
};

TEST_F(OutputTaskTest, ChangesMadeWhileThePageRendersAreLeftForTheNextRun) {
  output::Params params;
  params.dpi = Dpi(150, 150);
  savePage(textPage(QSize(300, 400), 150, 0.0), params);
  output::ColorParams color;
  color.colorMode = output::ColorParams::ColorOrGray;
  PropertySet black;
  black.locateOrReplace(std::make_shared<output::FillColorProperty>(Qt::black));
  ZoneSet fill;
  fill.add(Zone(ZoneSpline(QPolygonF(QRectF(10, 10, 30, 30))), black));
  // The task's own check comes first, the renderer's next.
  run(OutputChangeWhileRendering(2, [&] {
    settings()->setColorParams(page, color);
    settings()->setFillZones(page, fill);
  }));
  // The file still has one bit per pixel, so this run finished with the black-and-white settings
  // it started from.
  EXPECT_EQ(outputFile().depth(), 1);
  const std::unique_ptr<output::OutputParams> record = settings()->getOutputParams(page);
  ASSERT_TRUE(record);
  // The record must describe what was rendered, not the settings as they stand now. Otherwise the
  // next run would find a match and the new colour mode and fill zone would never reach the file.
  EXPECT_EQ(record->outputImageParams().colorParams().colorMode, output::ColorParams::BlackWhite);
  EXPECT_TRUE(record->fillZones().empty());

  run();
  EXPECT_EQ(outputFile().depth(), 8);
  // Pixel (20, 20) lies inside the fill zone, which spans 10 to 40 both ways, so black here shows
  // that the zone was applied.
  EXPECT_EQ(qGray(outputFile().pixel(20, 20)), 0);
}

// Finding pictures is skipped once it has been done for a page, so a change of the shape options
// must make the task search again and replace the automatic zones.
TEST_F(OutputTaskTest, OtherPictureShapeOptionsSearchThePicturesAgain) {
  const QRect photo(150, 450, 300, 250);
  output::Params params;
  params.dpi = Dpi(150, 150);
  params.colorParams.colorMode = output::ColorParams::Mixed;
  params.pictureShapeOptions.pictureShape = output::PictureShapeOptions::Rectangular;
  savePage(pageWithPhoto(photo), params);
  run();
  ASSERT_EQ(autoZoneCount(settings()->pictureZonesForPage(page)), 1u);
  ASSERT_TRUE(settings()->getProcessingParams(page).autoZonesFound);

  // A found zone that no longer stands where the photo is, then other options.
  ZoneSet stale;
  // The stale zone is an automatic one, placed well away from the photo. If the search were not
  // repeated it would still be there, and its left edge at 10 would be 140 pixels from the photo's
  // 150, far beyond the tolerance of 12.
  stale.add(output::makeAutoPictureZone(QPolygonF(QRectF(10, 10, 20, 20))));
  settings()->setPictureZones(page, stale);
  output::PictureShapeOptions options = params.pictureShapeOptions;
  options.higherSearchSensitivity = true;
  settings()->setPictureShapeOptions(page, options);
  run();
  const ZoneSet found = settings()->pictureZonesForPage(page);
  // Exactly one zone means the stale one was replaced and not merely joined by the new one.
  ASSERT_EQ(autoZoneCount(found), 1u);
  EXPECT_NEAR(found.begin()->spline().toPolygon().boundingRect().left(), photo.left(), 12);
}

TEST_F(OutputTaskTest, AnUnchangedPageIsReusedAndAGrownSourceRendersAgain) {
  savePage(textPage(QSize(300, 400), 150, 0.0), pageParams(output::ColorParams::BlackWhite));
  EXPECT_TRUE(rendered());
  EXPECT_FALSE(rendered());
  QFile source(path("page.png"));
  ASSERT_TRUE(source.open(QIODevice::Append));
  // One extra byte changes the source file's size but not the image passed to the task, so only
  // the check on the file can cause the new rendering. The run after it is reused again because
  // the grown file has been recorded by then.
  source.write("x", 1);
  source.close();
  EXPECT_TRUE(rendered());
  EXPECT_FALSE(rendered());
}

TEST_F(OutputTaskTest, ThePictureMaskIsNeededForReuseOnlyWhereItIsShown) {
  savePage(pageWithPhoto(QRect(150, 450, 300, 250)), pageParams(output::ColorParams::Mixed));
  ASSERT_TRUE(rendered());
  const QImage mask(companion("cache/automask"));
  ASSERT_FALSE(mask.isNull());
  EXPECT_EQ(mask.size(), outputFile().size());
  EXPECT_EQ(mask.depth(), 1);
  ASSERT_TRUE(QFile::remove(companion("cache/automask")));
  // A batch run does not show the mask, so its absence is no reason to render. The interactive run
  // below does need it, renders again and thereby puts the file back.
  EXPECT_FALSE(rendered(true));
  EXPECT_TRUE(rendered(false));
  EXPECT_TRUE(QFileInfo::exists(companion("cache/automask")));
  EXPECT_FALSE(rendered(false));
}

// Speckles are written only when the page is binarized and the despeckle level is above zero. The
// other two cases each break one of these conditions.
TEST_F(OutputTaskTest, SpecklesAreKeptOnlyForDespeckledBinarizedPages) {
  struct Case {
    output::ColorParams::ColorMode mode;
    double level;
    bool written;
  };
  for (const Case& c : {Case{output::ColorParams::BlackWhite, 1.0, true},
                        Case{output::ColorParams::BlackWhite, 0.0, false},
                        Case{output::ColorParams::ColorOrGray, 1.0, false}}) {
    // A file left by the previous case would make the existence check pass or fail for the wrong
    // reason.
    QFile::remove(companion("cache/speckles"));
    output::Params params = pageParams(c.mode);
    params.despeckleLevel = c.level;
    savePage(textPage(QSize(300, 400), 150, 0.0), params);
    run();
    EXPECT_EQ(QFileInfo::exists(companion("cache/speckles")), c.written) << c.mode << c.level;
    const auto record = settings()->getOutputParams(page);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->specklesFileParams().isValid(), c.written);
  }
}

TEST_F(OutputTaskTest, SplitPagesKeepTheirLayersAndAreRebuiltFromThem) {
  output::Params params = pageParams(output::ColorParams::Mixed);
  params.splittingOptions.splitOutput = true;
  savePage(pageWithPhoto(QRect(150, 450, 300, 250)), params);
  ASSERT_TRUE(rendered());
  const QImage combined = outputFile();
  ASSERT_TRUE(QFileInfo::exists(companion("foreground")));
  ASSERT_TRUE(QFileInfo::exists(companion("background")));
  // This third layer is not part of plain splitting, so it must not appear.
  EXPECT_FALSE(QFileInfo::exists(companion("original_background")));

  // Without the combined file the layers make the page again.
  ASSERT_TRUE(QFile::remove(namer.filePathFor(page)));
  const auto task = stages.outputFilter()->createTask(page, thumbnails, namer, true, false);
  CheckCount status;
  const auto result = task->process(status, pageData(pageImage), QRectF(pageImage.rect()));
  // A single poll shows that the page was put together from its layers without rendering.
  EXPECT_EQ(status.checks, 1);
  const auto* shown = dynamic_cast<output::Task::UiUpdater*>(result.get());
  ASSERT_TRUE(shown);
  // QImage comparison is between pixel values in their own formats, so both sides are brought to
  // RGB32 to compare colours alone.
  EXPECT_EQ(shown->pageImage().convertToFormat(QImage::Format_RGB32),
            combined.convertToFormat(QImage::Format_RGB32));

  // A layer that will not open is rendered again, not reported: its record still matches.
  const qint64 size = QFileInfo(companion("foreground")).size();
  QFile layer(companion("foreground"));
  ASSERT_TRUE(layer.open(QIODevice::WriteOnly | QIODevice::Truncate));
  layer.write(QByteArray(int(size), 'x'));
  layer.close();
  EXPECT_TRUE(rendered());
  EXPECT_FALSE(QImage(companion("foreground")).isNull());

  // Switching splitting off drops the layers at the next rendering.
  settings()->setSplittingOptions(page, output::SplittingOptions());
  // The layers are removed by this run, not by the change of settings, so the checks for their
  // absence have to come after it.
  EXPECT_TRUE(rendered());
  EXPECT_FALSE(QFileInfo::exists(companion("foreground")));
  EXPECT_FALSE(QFileInfo::exists(companion("background")));
}

// Whole page and half page have different output names, so writing a half would leave the old
// whole-page file beside it unless the task removed it.
TEST_F(OutputTaskTest, APageWrittenAsOneHalfRemovesTheWholePagesFile) {
  savePage(textPage(QSize(300, 400), 150, 0.0), pageParams(output::ColorParams::BlackWhite));
  run();
  const QString whole = namer.filePathFor(page);
  ASSERT_TRUE(QFileInfo::exists(whole));
  page = PageId(page.imageId(), PageId::Left);
  // Parameters are stored per page id, and the left half is a new id with none of its own yet.
  settings()->setParams(page, pageParams(output::ColorParams::BlackWhite));
  run();
  EXPECT_EQ(QFileInfo(namer.filePathFor(page)).fileName(), "page_1L.tif");
  EXPECT_TRUE(QFileInfo::exists(namer.filePathFor(page)));
  EXPECT_FALSE(QFileInfo::exists(whole));
}

TEST_F(OutputTaskTest, AFileThatCannotBeWrittenForgetsThePagesRecord) {
  savePage(pageWithPhoto(QRect(150, 450, 300, 250)), pageParams(output::ColorParams::Mixed));
  run();
  ASSERT_TRUE(settings()->getOutputParams(page));
  // A file where the picture-mask folder should be.
  ASSERT_TRUE(QDir(dir.path() + "/out/cache/automask").removeRecursively());
  QFile blocker(dir.path() + "/out/cache/automask");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // Changed settings force a rendering; an unchanged page would be reused and might not try to
  // write anything.
  settings()->setDespeckleLevel(page, 2.0);
  const auto task = stages.outputFilter()->createTask(page, thumbnails, namer, true, false);
  EXPECT_THROW(task->process(SimpleTaskStatus(), pageData(pageImage), QRectF(pageImage.rect())),
               std::runtime_error);
  // With no record left, a later run cannot take the incomplete set of files for a finished page.
  EXPECT_FALSE(settings()->getOutputParams(page));
  EXPECT_TRUE(QFileInfo::exists(namer.filePathFor(page)));
}

// Specks of 5 x 5 pixels every 97 pixels along a row, clear of everything else on the page.
void addSpecks(QImage& page, int y) {
  QPainter painter(&page);
  for (int x = 40; x + 5 < page.width() - 40; x += 97) {
    painter.fillRect(QRect(x, y, 5, 5), Qt::black);
  }
}

// On a black-and-white page and on the mixed page (text above a photo), whose output keeps
// the photo's colours.
TEST_F(OutputTaskTest, TheDespecklePreviewPaintsRedExactlyTheStoredSpeckles) {
  QImage plain = textPage(QSize(600, 800), 300, 0.0, 8);
  {
    // The inner block ends the painter before the image is copied into the cases below.
    QPainter painter(&plain);
    for (int i = 0; i < 40; ++i) {
      // The remainders scatter the specks yet keep them on the 600 x 800 page: x stays within 40
      // to 559 and y within 60 to 739. For i = 6, 582 % 520 = 62 puts x at 102, and y is 60 + 366
      // = 426.
      painter.fillRect(QRect(40 + (i * 97) % 520, 60 + (i * 61) % 680, 3, 3), Qt::black);
    }
  }
  const page_scenes::TextScene scene = page_scenes::makeTextScene(1);
  QImage mixed = scene.image.convertToFormat(QImage::Format_RGB32);
  // Half the text's top edge is the middle of the upper margin. The second row goes midway between
  // the lower end of the text or photo and the bottom of the page.
  addSpecks(mixed, scene.textRect.top() / 2);
  addSpecks(mixed,
            (std::max(scene.textRect.bottom(), scene.photoRect.bottom()) + mixed.height()) / 2);
  // The mixed page is written at half its resolution, which keeps the test short.
  const struct {
    const char* what;
    QImage image;
    output::ColorParams::ColorMode mode;
    int dpi;
  } cases[] = {{"black and white", plain, output::ColorParams::BlackWhite, 300},
               {"mixed", mixed, output::ColorParams::Mixed, 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    output::Params params = pageParams(c.mode);
    params.dpi = Dpi(c.dpi, c.dpi);
    params.despeckleLevel = 3.0;
    savePage(c.image, params);
    // The despeckling tab is selected first and the task is then created as a non-batch one, since
    // the preview is taken from the views of the interactive result.
    stages.outputFilter()->optionsWidget()->tabChanged(output::TabDespeckling);
    const auto task = stages.outputFilter()->createTask(page, thumbnails, namer, false, false);
    const auto result =
        task->process(SimpleTaskStatus(), pageData(pageImage), QRectF(c.image.rect()));
    const auto* shown = dynamic_cast<output::Task::UiUpdater*>(result.get());
    ASSERT_TRUE(shown);
    const QImage preview = shown->views().despeckleVisualization.image;
    const QImage specks(companion("cache/speckles"));
    ASSERT_FALSE(preview.isNull());
    // The loop below walks both images with the same x and y, so differing sizes would read
    // outside one of them.
    ASSERT_EQ(specks.size(), preview.size());
    // RGB32 pixels read as QRgb with alpha 0xFF, which is why black is compared as 0xFF000000.
    const QImage mono = specks.convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < preview.height(); ++y) {
      const auto* shownRow = reinterpret_cast<const QRgb*>(preview.constScanLine(y));
      const auto* speckRow = reinterpret_cast<const QRgb*>(mono.constScanLine(y));
      for (int x = 0; x < preview.width(); ++x) {
        const bool speck = speckRow[x] == 0xFF000000u;
        // Compared both ways: a speck that is not red fails, and so does red where no speck is
        // stored.
        if ((shownRow[x] == 0xFFFF0000u) != speck) {
          FAIL() << "at " << x << "," << y << (speck ? ": a speck not red" : ": red, no speck");
        }
        red += speck;
      }
    }
    // Without at least one speck, an empty preview and an empty speckle file would agree and the
    // comparison would prove nothing.
    EXPECT_GT(red, 0);
  }
}

}  // namespace
