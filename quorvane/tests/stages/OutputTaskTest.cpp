#include <gtest/gtest.h>

#include "OutputRendering.h"
#include "StageFixture.h"
#include "core/FileNameDisambiguator.h"
#include "core/OutputFileNamer.h"
#include "output/FillColorProperty.h"
#include "output/Filter.h"
#include "output/PictureZones.h"
#include "output/Task.h"

namespace {

// One saved page run through the output task alone, as the margins stage hands it on.
class OutputTaskTest : public ::testing::Test, public StageFixture {
 protected:
  void savePage(const QImage& image, const output::Params& params) {
    ASSERT_TRUE(image.save(path("page.png")));
    pageImage = image;
    settings()->setParams(page, params);
  }

  const std::shared_ptr<output::Settings>& settings() const {
    return stages.outputFilter()->settings();
  }

  void run(const TaskStatus& status) {
    const auto task = stages.outputFilter()->createTask(page, thumbnails, namer, true, false);
    ASSERT_TRUE(task->process(status, pageData(pageImage), QPolygonF(QRectF(pageImage.rect()))));
  }

  void run() { run(SimpleTaskStatus()); }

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
  EXPECT_EQ(outputFile().depth(), 1);
  const std::unique_ptr<output::OutputParams> record = settings()->getOutputParams(page);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->outputImageParams().colorParams().colorMode, output::ColorParams::BlackWhite);
  EXPECT_TRUE(record->fillZones().empty());

  run();
  EXPECT_EQ(outputFile().depth(), 8);
  EXPECT_EQ(qGray(outputFile().pixel(20, 20)), 0);
}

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
  stale.add(output::makeAutoPictureZone(QPolygonF(QRectF(10, 10, 20, 20))));
  settings()->setPictureZones(page, stale);
  output::PictureShapeOptions options = params.pictureShapeOptions;
  options.higherSearchSensitivity = true;
  settings()->setPictureShapeOptions(page, options);
  run();
  const ZoneSet found = settings()->pictureZonesForPage(page);
  ASSERT_EQ(autoZoneCount(found), 1u);
  EXPECT_NEAR(found.begin()->spline().toPolygon().boundingRect().left(), photo.left(), 12);
}

}  // namespace
