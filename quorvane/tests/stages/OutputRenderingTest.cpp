/*
 * Renders small synthetic pages through the whole output step, or calls the processor directly for
 * a single stage, and checks pixels, masks and what was written back to the settings. The tests
 * cover illumination, posterization, thresholds, despeckling, picture zones and dewarping,
 * including empty or unusable input. The last group changes the settings during a run, or after
 * the params were read, and requires that results are merged into the current record instead of
 * overwriting it. Images are mostly made at 150 dpi and rendered at 150 dpi, so source and output
 * coordinates agree.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <array>
#include <set>

#include "OutputRendering.h"
#include "StageFixture.h"
#include "output/PictureLayerProperty.h"
#include "output/PictureZones.h"
#include "output/ZoneCategoryProperty.h"

namespace {

// Text under light that fades from full on the left to a quarter on the right.
QImage unevenlyLitPage() {
  QImage page = textPage(QSize(600, 800), 150, 0.0);
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      // Multiplies before the integer division to keep the steps fine. At x = 0 the light is 255;
      // at x = 599 it is 255 - 194 = 61, about a quarter.
      const int light = 255 - 195 * x / page.width();
      const int level = qGray(page.pixel(x, y)) * light / 255;
      page.setPixel(x, y, qRgb(level, level, level));
    }
  }
  return page;
}

// The share of black pixels in a strip of paper between two text lines on the dark side.
double darkSidePaperBlack(const QImage& rendered) {
  int black = 0;
  int total = 0;
  for (int y = 0; y < 95; ++y) {
    // In these columns the faded paper has grey levels of about 64 to 109, all below the middle,
    // so a single threshold for the whole page tends to turn it black.
    for (int x = 450; x < 590; ++x) {
      ++total;
      black += qGray(rendered.pixel(x, y)) < 128;
    }
  }
  return double(black) / total;
}

TEST(OutputRenderingTest, IlluminationIsEvenedOutBeforeBinarizingWhenAsked) {
  const FilterData data = pageData(unevenlyLitPage());
  output::Params params;
  params.dpi = Dpi(150, 150);
  params.colorParams.blackWhiteOptions.normalizeIlluminationBW = false;
  // Each render uses a new page object with its own settings, so nothing found in one run can
  // influence the next.
  const QImage plain = OutputRenderingPage(data, params).renderImage();
  params.colorParams.blackWhiteOptions.normalizeIlluminationBW = true;
  const QImage evened = OutputRenderingPage(data, params).renderImage();
  ASSERT_EQ(evened.size(), QSize(600, 800));
  // The two limits lie far apart on purpose: without evening out, over half of the strip is black,
  // with it less than 2 percent, so small changes in thresholding don't matter.
  EXPECT_GT(darkSidePaperBlack(plain), 0.5);
  EXPECT_LT(darkSidePaperBlack(evened), 0.02);

  // In colour the paper comes out nearly white on both sides.
  params.colorParams.colorMode = output::ColorParams::ColorOrGray;
  params.colorParams.colorGrayscaleOptions.normalizeIlluminationColor = true;
  const QImage color = OutputRenderingPage(data, params).renderImage();
  EXPECT_GT(qGray(color.pixel(580, 20)), 235);
  EXPECT_GT(qGray(color.pixel(20, 20)), 235);
}

TEST(OutputRenderingTest, PosterizationOfAColourPageAndAnUnusableLevel) {
  const FilterData data = pageData(unevenlyLitPage());
  output::Params params;
  params.dpi = Dpi(150, 150);
  params.colorParams.colorMode = output::ColorParams::ColorOrGray;
  params.colorParams.colorGrayscaleOptions.posterizationOptions.enabled = true;
  params.colorParams.colorGrayscaleOptions.posterizationOptions.level = 2;
  const QImage posterized = OutputRenderingPage(data, params).renderImage();
  // Two steps per channel leave at most eight colours.
  std::set<QRgb> colours;
  for (int y = 0; y < posterized.height(); ++y) {
    for (int x = 0; x < posterized.width(); ++x) colours.insert(posterized.pixel(x, y));
  }
  EXPECT_LE(colours.size(), 8u);
  // A level read from a record without its options (0) posterizes nothing instead of failing.
  params.colorParams.colorGrayscaleOptions.posterizationOptions.level = 0;
  EXPECT_NO_THROW(OutputRenderingPage(data, params).renderImage());
}

TEST(OutputRenderingTest, AnEmptyContentBoxGivesAWhitePageOfTheOutputSize) {
  output::Params params;
  params.dpi = Dpi(150, 150);
  for (const bool split : {false, true}) {
    params.colorParams.colorMode =
        split ? output::ColorParams::Mixed : output::ColorParams::BlackWhite;
    params.splittingOptions.splitOutput = split;
    OutputRenderingPage page(pageData(textPage(QSize(300, 400), 150, 0.0)), params);
    // Replaces the default content, the whole image, with an empty polygon.
    page.content = QPolygonF();
    const auto rendered = page.render();
    // Even when split output is asked for, a page without content has no layers to separate, so a
    // plain one-bit white image of the full size is returned.
    EXPECT_FALSE(dynamic_cast<output::OutputImageWithForeground*>(rendered.get())) << split;
    const QImage image = rendered->toImage();
    EXPECT_EQ(image.size(), QSize(300, 400));
    EXPECT_EQ(image.depth(), 1);
    EXPECT_TRUE(image.allGray());
    EXPECT_EQ(qGray(image.pixel(150, 200)), 255);
  }
}

TEST(OutputRenderingTest, TheOtsuAdjustmentIsKeptWithinThirtyAndTwoHundredTwentyFive) {
  QImage levels = imageproc::GrayImage(QSize(4, 1)).toQImage();
  // The four levels lie just beside the limits 30 and 225, one on either side of each.
  for (int x = 0; x < 4; ++x) levels.setPixel(x, 0, uint(std::array{29, 31, 224, 226}[size_t(x)]));
  const FilterData data = pageData(textPage(QSize(100, 100), 150, 0.0));
  // Otsu finds a threshold from 0 to 255, so adjusting by 300 leaves that range whatever it finds.
  // Kept at 30, the threshold makes only 29 black; kept at 225, it makes 29, 31 and 224 black and
  // leaves 226 white.
  const struct {
    int adjustment;
    std::array<bool, 4> black;
  } cases[] = {{-300, {true, false, false, false}}, {300, {true, true, true, false}}};
  for (const auto& c : cases) {
    output::Params params;
    params.dpi = Dpi(150, 150);
    params.colorParams.blackWhiteOptions.thresholdAdj = c.adjustment;
    OutputRenderingPage page(data, params);
    const output::OutputGeometry geometry = page.geometry();
    SimpleTaskStatus status;
    const output::OutputProcessor processor(geometry, page.page, params, page.settings, data,
                                            status, nullptr);
    // Binarizes the four-pixel image directly, so the page passed to the processor only supplies
    // its context and its text has no effect on the threshold.
    const imageproc::BinaryImage bw = processor.binarize(levels);
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(bw.getPixel(x, 0) == imageproc::BLACK, c.black[size_t(x)])
          << c.adjustment << " at " << x;
    }
  }
}

TEST(OutputRenderingTest, DespecklingAtLevelZeroLeavesEverySpeckleAndReportsNone) {
  output::Params params;
  params.dpi = Dpi(150, 150);
  params.despeckleLevel = 0;
  QImage speckled = textPage(QSize(300, 400), 150, 0.0);
  QPainter painter(&speckled);
  // Draws twenty 3 x 3 squares in a row, 11 pixels apart. The second covers 51 to 53 across and
  // 380 to 382 down, so (52, 381), read below, is its centre.
  for (int i = 0; i < 20; ++i) painter.fillRect(QRect(40 + i * 11, 380, 3, 3), Qt::black);
  // Painting has to be finished before the image is handed on to the page.
  painter.end();
  OutputRenderingPage page(pageData(speckled), params);
  imageproc::BinaryImage speckles;
  const QImage image = page.render(nullptr, &speckles)->toImage();
  // The speckle image must have the page's size even when nothing was removed; it is empty of
  // black, not null.
  ASSERT_EQ(speckles.size(), QSize(300, 400));
  EXPECT_EQ(speckles.countBlackPixels(), 0);
  EXPECT_LT(qGray(image.pixel(52, 381)), 128);

  // Changing the stored level is enough, since the next render reads the params again. The same
  // square must now be white in the page and appear among the speckles.
  page.settings->setDespeckleLevel(page.page, 2.0);
  const QImage cleaned = page.render(nullptr, &speckles)->toImage();
  EXPECT_GT(speckles.countBlackPixels(), 0);
  EXPECT_EQ(qGray(cleaned.pixel(52, 381)), 255);
}

TEST(OutputRenderingTest, RectangularPicturesBecomeAutomaticZonesOnce) {
  const QRect photo(150, 450, 300, 250);
  output::Params params;
  params.dpi = Dpi(150, 150);
  params.colorParams.colorMode = output::ColorParams::Mixed;
  params.pictureShapeOptions.pictureShape = output::PictureShapeOptions::Rectangular;
  OutputRenderingPage page(pageData(pageWithPhoto(photo)), params);
  // The first run searches for pictures, stores the one it finds as an automatic zone and sets
  // autoZonesFound; the assertions below read both from the settings.
  page.render();
  const ZoneSet first = page.settings->pictureZonesForPage(page.page);
  ASSERT_EQ(autoZoneCount(first), 1u);
  EXPECT_TRUE(page.settings->getProcessingParams(page.page).autoZonesFound);
  const QRectF found = first.begin()->spline().toPolygon().boundingRect();
  // The detected edges may be off by some pixels, so the zone is compared with a tolerance of 12.
  EXPECT_NEAR(found.left(), photo.left(), 12);
  EXPECT_NEAR(found.bottom(), photo.bottom(), 12);

  // Rendering again must use the stored zone and not add a second one for the same photo.
  const QImage again = page.renderImage();
  EXPECT_EQ(autoZoneCount(page.settings->pictureZonesForPage(page.page)), 1u);
  // The photo kept its colour; the text is black and white.
  const QRgb inside = again.pixel(photo.center());
  EXPECT_NE(qRed(inside), qBlue(inside));

  // A zone deleted by hand stays deleted.
  page.settings->setPictureZones(page.page, ZoneSet());
  page.render();
  EXPECT_TRUE(page.settings->pictureZonesForPage(page.page).empty());
}

TEST(OutputRenderingTest, FreePicturesKeepTheirColourAndZonesEraseThemByLayer) {
  const QRect photo(150, 450, 300, 250);
  output::Params params;
  params.dpi = Dpi(150, 150);
  params.colorParams.colorMode = output::ColorParams::Mixed;
  OutputRenderingPage page(pageData(pageWithPhoto(photo)), params);
  imageproc::BinaryImage automask;
  const QImage image = page.render(&automask)->toImage();
  ASSERT_EQ(automask.size(), QSize(600, 800));
  // White in the automatic mask means picture and black means text: the first point is the middle
  // of the photo, the second lies in the text above.
  EXPECT_EQ(automask.getPixel(photo.center().x(), photo.center().y()), imageproc::WHITE);
  EXPECT_EQ(automask.getPixel(300, 100), imageproc::BLACK);
  EXPECT_NE(qRed(image.pixel(photo.center())), qBlue(image.pixel(photo.center())));

  // Eraser1 only takes away from the automatic mask, which Painter2 zones belong to; Eraser3
  // takes away from everything.
  const auto zoneOf = [](const QRectF& rect, output::PictureLayerProperty::PictureLayer layer) {
    PropertySet properties;
    properties.locateOrReplace(std::make_shared<output::PictureLayerProperty>(layer));
    return Zone(ZoneSpline(QPolygonF(rect)), properties);
  };
  ZoneSet zones;
  // Both erasers lie inside the painted square, which itself lies inside the photo. (190, 490) is
  // the centre of the Eraser1 zone and (230, 490) that of the Eraser3 zone, so each pixel read
  // below shows the effect of one eraser.
  zones.add(zoneOf(QRectF(160, 460, 100, 100), output::PictureLayerProperty::Painter2));
  zones.add(zoneOf(QRectF(180, 480, 20, 20), output::PictureLayerProperty::Eraser1));
  zones.add(zoneOf(QRectF(220, 480, 20, 20), output::PictureLayerProperty::Eraser3));
  page.settings->setPictureZones(page.page, zones);
  const QImage zoned = page.renderImage();
  EXPECT_NE(qRed(zoned.pixel(190, 490)), qBlue(zoned.pixel(190, 490)));
  const QRgb erased = zoned.pixel(230, 490);
  // The erased part is binarized like text, and the photo is noise, so either black or white is
  // right; what counts is that no colour is left.
  EXPECT_TRUE(erased == qRgb(0, 0, 0) || erased == qRgb(255, 255, 255));
}

TEST(OutputRenderingTest, AutoDewarpingOfAPageWithoutTextLinesUsesAndKeepsTheFlatModel) {
  QImage blank(600, 800, QImage::Format_RGB32);
  blank.fill(Qt::white);
  // 150 dpi is 150 / 0.0254 = 5905.5 dots per metre, rounded up.
  blank.setDotsPerMeterX(5906);
  blank.setDotsPerMeterY(5906);
  output::Params params;
  params.dpi = Dpi(150, 150);
  params.dewarpingOptions = output::DewarpingOptions(output::DewarpingOptions::Auto, true);
  OutputRenderingPage page(pageData(blank), params);
  page.content = QPolygonF(QRectF(100, 100, 400, 600));
  const QImage image = page.renderImage();
  EXPECT_EQ(image.size(), QSize(600, 800));
  // The renderer writes the model it used into the page's member. With no text lines to follow, it
  // is the content box itself: two-point curves from (100, 100) at the top to y = 700 at the
  // bottom, and a deskew angle of 0.
  ASSERT_TRUE(page.model.isValid());
  const std::vector<QPointF>& top = page.model.topCurve().polyline();
  ASSERT_EQ(top.size(), 2u);
  EXPECT_NEAR(top.front().x(), 100, 1);
  EXPECT_NEAR(top.front().y(), 100, 1);
  EXPECT_NEAR(page.model.bottomCurve().polyline().back().y(), 700, 1);
  EXPECT_EQ(page.settings->getParams(page.page).dewarpingOptions.postDeskewAngle(), 0.0);
}

TEST(OutputRenderingTest, AManualModelThatIsNotValidRendersFlat) {
  output::Params params;
  params.dpi = Dpi(150, 150);
  // Manual mode is chosen but no curves are set, so the model is invalid. The result must be
  // identical to dewarping turned off, and the model must stay as it was instead of being replaced
  // by a made-up one.
  params.dewarpingOptions = output::DewarpingOptions(output::DewarpingOptions::Manual, true);
  const FilterData data = pageData(textPage(QSize(300, 400), 150, 0.0));
  OutputRenderingPage manual(data, params);
  params.dewarpingOptions = output::DewarpingOptions();
  OutputRenderingPage off(data, params);
  EXPECT_EQ(manual.renderImage(), off.renderImage());
  EXPECT_FALSE(manual.model.isValid());
}

TEST(OutputRenderingTest, ADamagedResolutionStillGivesAPictureMask) {
  output::Params params;
  params.dpi = Dpi(0, 0);
  params.colorParams.colorMode = output::ColorParams::Mixed;
  const FilterData data = pageData(pageWithPhoto(QRect(150, 450, 300, 250)));
  OutputRenderingPage page(data, params);
  // Built from the unscaled transformation, because page.geometry() would scale to the params'
  // resolution of 0 x 0.
  const output::OutputGeometry geometry(data.xform(), page.content);
  SimpleTaskStatus status;
  const output::OutputProcessor processor(geometry, page.page, params, page.settings, data, status,
                                          nullptr);
  const imageproc::BinaryImage mask = processor.estimatePictureMask(data.grayImage());
  EXPECT_EQ(mask.size(), data.grayImage().size());
  // (300, 575) is the centre of the photo, 150 + 150 across and 450 + 125 down, and must still be
  // recognised as picture.
  EXPECT_EQ(mask.getPixel(300, 575), imageproc::WHITE);
}

// A user zone for the picture layer, of category Manual.
Zone renderingUserPictureZone(const QRectF& rect) {
  PropertySet properties;
  properties.locateOrReplace(
      std::make_shared<output::PictureLayerProperty>(output::PictureLayerProperty::Painter2));
  // No category property is set, so autoZoneCount doesn't count this zone.
  return Zone(ZoneSpline(QPolygonF(rect)), properties);
}

TEST(OutputRenderingTest, FoundPicturesGoBackWithoutTheUsersChangesMadeMeanwhileBeingLost) {
  output::Params params;
  params.dpi = Dpi(150, 150);
  params.colorParams.colorMode = output::ColorParams::Mixed;
  params.pictureShapeOptions.pictureShape = output::PictureShapeOptions::Rectangular;
  OutputRenderingPage page(pageData(pageWithPhoto(QRect(150, 450, 300, 250))), params);
  output::ProcessingParams chosen;
  chosen.blackOnWhiteSetManually = true;
  // At the first check the renderer already holds its copies of the zones and params, so this
  // change exists only in the settings. The zone lies well away from the photo and can't be
  // mistaken for the detected one.
  const OutputChangeWhileRendering status(1, [&] {
    ZoneSet zones;
    zones.add(renderingUserPictureZone(QRectF(20, 20, 40, 40)));
    page.settings->setPictureZones(page.page, zones);
    page.settings->setProcessingParams(page.page, chosen);
  });
  page.renderWith(status);
  const ZoneSet stored = page.settings->pictureZonesForPage(page.page);
  // The user's zone and the detected one must both be there. Writing back the renderer's own list
  // would leave one, as it was copied before the user's zone existed.
  EXPECT_EQ(std::distance(stored.begin(), stored.end()), 2);
  EXPECT_EQ(autoZoneCount(stored), 1u);
  const output::ProcessingParams processing = page.settings->getProcessingParams(page.page);
  // The same holds for the processing params: autoZonesFound is added to the record the user
  // changed, and the flag set by hand stays.
  EXPECT_TRUE(processing.autoZonesFound);
  EXPECT_TRUE(processing.blackOnWhiteSetManually);
}

TEST(OutputRenderingTest, TheDeskewAngleGoesBackWithoutTheDewarpingModeChosenMeanwhile) {
  QImage blank(600, 800, QImage::Format_RGB32);
  blank.fill(Qt::white);
  output::Params params;
  params.dpi = Dpi(150, 150);
  params.dewarpingOptions = output::DewarpingOptions(output::DewarpingOptions::Auto, true);
  OutputRenderingPage page(pageData(blank), params);
  const output::DewarpingOptions chosen(output::DewarpingOptions::Off, false);
  // Switches dewarping off while an automatic run is under way. Storing the angle must not bring
  // back the Auto mode and post-deskew flag with which the run began.
  const OutputChangeWhileRendering status(
      1, [&] { page.settings->setDewarpingOptions(page.page, chosen); });
  page.renderWith(status);
  // This comparison ignores the angle, so it holds whatever angle the run has stored; mode and
  // flag are what it checks.
  EXPECT_EQ(page.settings->getParams(page.page).dewarpingOptions, chosen);
  EXPECT_FALSE(page.settings->getParams(page.page).dewarpingOptions.needPostDeskew());
}

TEST(OutputRenderingTest, ASettledPolarityGoesBackAloneOverTheParamsAsStoredNow) {
  const QImage image = textPage(QSize(300, 400), 150, 0.0);
  const FilterData loaded(image);
  const FilterData whiteOnBlack(loaded,
                                ImageSettings::PageParams(imageproc::BinaryThreshold(128), false));
  output::Params read;
  read.dpi = Dpi(150, 150);
  OutputRenderingPage page(whiteOnBlack, read);
  // Comes after read was filled, so read holds the default level 1.0 and the settings hold 3.0.
  page.settings->setDespeckleLevel(page.page, 3.0);
  SimpleTaskStatus status;
  // Constructing the processor is enough to settle the polarity and store it; nothing is rendered
  // here.
  const output::OutputProcessor processor(page.geometry(), page.page, read, page.settings,
                                          whiteOnBlack, status, nullptr);
  EXPECT_FALSE(processor.blackOnWhite());
  const output::Params stored = page.settings->getParams(page.page);
  EXPECT_FALSE(stored.blackOnWhite);
  // A value of 1.0 would mean that the whole outdated copy had been stored instead of the polarity
  // alone.
  EXPECT_EQ(stored.despeckleLevel, 3.0);
}

}  // namespace
