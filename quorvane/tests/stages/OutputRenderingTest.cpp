#include <gtest/gtest.h>

#include <set>

#include "StageFixture.h"
#include "OutputRendering.h"

namespace {

// Text under light that fades from full on the left to a quarter on the right.
QImage unevenlyLitPage() {
  QImage page = textPage(QSize(600, 800), 150, 0.0);
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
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
  const QImage plain = OutputRenderingPage(data, params).renderImage();
  params.colorParams.blackWhiteOptions.normalizeIlluminationBW = true;
  const QImage evened = OutputRenderingPage(data, params).renderImage();
  ASSERT_EQ(evened.size(), QSize(600, 800));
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
  const QImage posterized =
      OutputRenderingPage(data, params).renderImage();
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

}  // namespace
