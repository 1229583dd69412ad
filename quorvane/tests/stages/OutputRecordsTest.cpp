/*
 * Fixes the stored form of the output stage's params: the defaults of fresh objects, the XML texts
 * they are written as, and what reading makes of absent, unknown or out-of-range texts. Reading is
 * deliberately distinct from constructing, because an absent attribute often reads as zero or
 * false rather than as the default. Short XML snippets go through one parsing helper, whose
 * element is turned into a params object at once. The last test leaves XML aside and checks how
 * the settings merge new colour params into a page's record.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <cmath>
#include <limits>

#include "output/Params.h"
#include "output/Settings.h"

namespace {

// The document is shared by all calls and its content is replaced each time, so a returned element
// should be used up before the next call.
QDomElement parsedRecord(const QString& xml) {
  static QDomDocument doc;  // keeps the returned elements alive
  doc.setContent(xml);
  return doc.documentElement();
}

TEST(OutputRecordsTest, DefaultsAreThoseOfTheOutputStage) {
  // These values belong to a default-constructed object; a record without attributes reads
  // differently, for example despeckleLevel 0 instead of 1.
  const output::Params params;
  EXPECT_EQ(params.dpi, Dpi(600, 600));
  EXPECT_EQ(params.colorParams.colorMode, output::ColorParams::BlackWhite);
  const output::ColorGrayscaleOptions& color = params.colorParams.colorGrayscaleOptions;
  EXPECT_TRUE(color.fillOffcut && color.fillMargins && !color.normalizeIlluminationColor);
  EXPECT_EQ(color.fillingColor, output::ColorGrayscaleOptions::Background);
  const output::BlackWhiteOptions& bw = params.colorParams.blackWhiteOptions;
  EXPECT_EQ(bw.windowSize, 200);
  EXPECT_EQ(bw.sauvolaCoef, 0.34);
  EXPECT_EQ(bw.wolfUpperBound, 254);
  EXPECT_EQ(bw.binarizationMethod, output::BlackWhiteOptions::Otsu);
  EXPECT_EQ(bw.colorSegmenterOptions.noiseReduction, 7);
  EXPECT_EQ(params.pictureShapeOptions.pictureShape, output::PictureShapeOptions::Free);
  EXPECT_EQ(params.pictureShapeOptions.sensitivity, 100);
  EXPECT_FALSE(params.splittingOptions.splitOutput);
  EXPECT_EQ(params.depthPerception.value(), 2.0);
  EXPECT_EQ(params.dewarpingOptions.dewarpingMode(), output::DewarpingOptions::Off);
  EXPECT_TRUE(params.dewarpingOptions.needPostDeskew());
  EXPECT_EQ(params.despeckleLevel, 1.0);
  EXPECT_TRUE(params.blackOnWhite);
}

TEST(OutputRecordsTest, ParamsComeBackFromTheirXmlAsWritten) {
  output::Params params;
  // The two resolutions differ from each other, so swapping horizontal and vertical would show in
  // the round trip.
  params.dpi = Dpi(300, 200);
  params.colorParams.colorMode = output::ColorParams::Mixed;
  params.colorParams.colorGrayscaleOptions.fillingColor = output::ColorGrayscaleOptions::White;
  params.colorParams.colorGrayscaleOptions.posterizationOptions.enabled = true;
  params.colorParams.blackWhiteOptions.binarizationMethod = output::BlackWhiteOptions::Wolf;
  // 0.125, like 2.75 and 2.5 below, is exact in binary, so the written text and the value read
  // back can be compared without a tolerance.
  params.colorParams.blackWhiteOptions.wolfCoef = 0.125;
  params.colorParams.blackWhiteOptions.thresholdAdj = -7;
  params.colorParams.blackWhiteOptions.colorSegmenterOptions.redThresholdAdjustment = 3;
  params.splittingOptions.splittingMode = output::SplittingOptions::Color;
  params.pictureShapeOptions.pictureShape = output::PictureShapeOptions::Rectangular;
  params.depthPerception = output::DepthPerception(2.75);
  params.dewarpingOptions = output::DewarpingOptions(output::DewarpingOptions::Marginal, false);
  params.despeckleLevel = 2.5;
  params.blackOnWhite = false;

  // The texts of the settings document.
  QDomDocument texts;
  const QDomElement element = params.toXml(texts, "params");
  // A null child name addresses the root element itself. A child that doesn't exist yields a null
  // element with an empty attribute, so a wrong name fails the comparison instead of crashing.
  const auto attribute = [&](const char* child, const char* name) {
    return (child ? element.namedItem(child).toElement() : element).attribute(name);
  };
  EXPECT_EQ(attribute(nullptr, "depthPerception"), "2.75");
  EXPECT_EQ(attribute(nullptr, "despeckleLevel"), "2.5");
  EXPECT_EQ(attribute(nullptr, "blackOnWhite"), "0");
  EXPECT_EQ(attribute("dpi", "horizontal"), "300");
  EXPECT_EQ(attribute("color-params", "colorMode"), "mixed");
  EXPECT_EQ(attribute("splitting", "splittingMode"), "color");
  EXPECT_EQ(attribute("picture-shape-options", "pictureShape"), "rectangular");
  EXPECT_EQ(attribute("dewarping-options", "mode"), "marginal");
  EXPECT_EQ(attribute("dewarping-options", "postDeskew"), "0");
  const QDomElement color = element.namedItem("color-params").toElement();
  const QDomElement grey = color.namedItem("color-or-grayscale").toElement();
  EXPECT_EQ(grey.attribute("fillingColor"), "white");
  EXPECT_EQ(grey.namedItem("posterization-options").toElement().attribute("enabled"), "1");
  const QDomElement bw = color.namedItem("bw").toElement();
  EXPECT_EQ(bw.attribute("binarizationMethod"), "wolf");
  EXPECT_EQ(bw.attribute("wolfCoef"), "0.125");
  EXPECT_EQ(bw.attribute("thresholdAdj"), "-7");
  // Not set above: this is the default true, which shows that untouched options are written too
  // and that booleans are stored as 1 or 0.
  EXPECT_EQ(bw.attribute("normalizeIlluminationBW"), "1");
  EXPECT_EQ(bw.namedItem("color-segmenter-options").toElement().attribute("redThresholdAdjustment"),
            "3");

  // Both a default object and the changed one must survive, so neither set of values can pass
  // merely by matching what the reader falls back to.
  for (const output::Params& written : {output::Params(), params}) {
    QDomDocument doc;
    doc.appendChild(written.toXml(doc, "params"));
    // Goes through the document's text rather than its nodes, so number formatting and parsing
    // take part in the check.
    QDomDocument reparsed;
    ASSERT_TRUE(reparsed.setContent(doc.toString()));
    EXPECT_EQ(output::Params(reparsed.documentElement()), written) << doc.toString().toStdString();
  }
}

TEST(OutputRecordsTest, AbsentAndUnknownTextsReadAsTheReadersEmptyValues) {
  // Without attributes, plain numbers and flags read as 0 and false, but some fields fall back to
  // a meaningful value: depth perception 2.0, shape Free, black and white mode, and post-deskew
  // on.
  const output::Params bare(parsedRecord("<params/>"));
  EXPECT_EQ(bare.despeckleLevel, 0.0);
  EXPECT_FALSE(bare.blackOnWhite);
  EXPECT_EQ(bare.dpi, Dpi(0, 0));
  EXPECT_EQ(bare.depthPerception.value(), 2.0);
  EXPECT_EQ(bare.pictureShapeOptions.pictureShape, output::PictureShapeOptions::Free);
  EXPECT_EQ(bare.pictureShapeOptions.sensitivity, 0);
  EXPECT_EQ(bare.colorParams.colorMode, output::ColorParams::BlackWhite);
  EXPECT_EQ(bare.colorParams.blackWhiteOptions.windowSize, 0);
  EXPECT_EQ(bare.colorParams.colorGrayscaleOptions.posterizationOptions.level, 0);
  EXPECT_EQ(bare.colorParams.blackWhiteOptions.colorSegmenterOptions.noiseReduction, 0);
  EXPECT_TRUE(bare.dewarpingOptions.needPostDeskew());

  // Mode and filling texts are matched with their case. 'Mixed' and 'WHITE' are therefore unknown
  // and read as BlackWhite and Background, not as the values they resemble.
  const struct {
    const char* xml;
    output::ColorParams::ColorMode mode;
    output::ColorGrayscaleOptions::FillingColor filling;
  } colors[] = {
      {"<c colorMode='colorOrGray'/>", output::ColorParams::ColorOrGray,
       output::ColorGrayscaleOptions::Background},
      {"<c colorMode='mixed'><color-or-grayscale fillingColor='white'/></c>",
       output::ColorParams::Mixed, output::ColorGrayscaleOptions::White},
      {"<c colorMode='Mixed'><color-or-grayscale fillingColor='WHITE'/></c>",
       output::ColorParams::BlackWhite, output::ColorGrayscaleOptions::Background},
  };
  for (const auto& c : colors) {
    const output::ColorParams color(parsedRecord(c.xml));
    EXPECT_EQ(color.colorMode, c.mode) << c.xml;
    EXPECT_EQ(color.colorGrayscaleOptions.fillingColor, c.filling) << c.xml;
  }

  // An unknown shape reads as Free, not as Off, so an unrecognised word leaves picture detection
  // on.
  const struct {
    const char* xml;
    output::PictureShapeOptions::PictureShape shape;
  } shapes[] = {{"<s pictureShape='rectangular'/>", output::PictureShapeOptions::Rectangular},
                {"<s pictureShape='off'/>", output::PictureShapeOptions::Off},
                {"<s pictureShape='square'/>", output::PictureShapeOptions::Free}};
  for (const auto& c : shapes) {
    EXPECT_EQ(output::PictureShapeOptions(parsedRecord(c.xml)).pictureShape, c.shape) << c.xml;
  }
  // Flags are true for the text '1'; originalBackground='true' reads as false.
  const output::SplittingOptions splitting(
      parsedRecord("<s splitOutput='1' splittingMode='color' originalBackground='true'/>"));
  EXPECT_TRUE(splitting.splitOutput);
  EXPECT_EQ(splitting.splittingMode, output::SplittingOptions::Color);
  EXPECT_FALSE(splitting.originalBackground);
}

TEST(OutputRecordsTest, DepthPerceptionStaysWithinOneToThree) {
  // Values outside the range are moved to the nearer limit: 3.5 becomes 3 and -4 becomes 1. NaN
  // compares false with every number, and must still end at the lower limit instead of passing
  // through.
  const struct {
    double value;
    double kept;
  } numbers[] = {{2.0, 2.0},
                 {3.5, 3.0},
                 {3.0, 3.0},
                 {1.0, 1.0},
                 {0.2, 1.0},
                 {-4, 1.0},
                 {std::numeric_limits<double>::quiet_NaN(), 1.0}};
  for (const auto& c : numbers) {
    EXPECT_EQ(output::DepthPerception(c.value).value(), c.kept) << c.value;
  }
  // A text that is a number is limited like any other value, so 7.5 gives 3, while one that can't
  // be parsed, the empty text included, gives the default 2.
  const struct {
    const char* text;
    double kept;
  } texts[] = {{"7.5", 3.0}, {"0.2", 1.0}, {"1.5", 1.5}, {"abc", 2.0}, {"", 2.0}};
  for (const auto& c : texts) {
    EXPECT_EQ(output::DepthPerception(QString(c.text)).value(), c.kept) << c.text;
  }
}

TEST(OutputRecordsTest, DewarpingOptionsReadTheirModeAndIgnoreTheAngleInComparison) {
  // An absent postDeskew counts as true, but a present one must be '1': 'yes' gives false. The
  // mode is case-sensitive as well, so 'Auto' reads as Off.
  const struct {
    const char* xml;
    output::DewarpingOptions::Mode mode;
    bool postDeskew;
  } cases[] = {{"<d mode='auto'/>", output::DewarpingOptions::Auto, true},
               {"<d mode='manual' postDeskew='0'/>", output::DewarpingOptions::Manual, false},
               {"<d mode='marginal' postDeskew='1'/>", output::DewarpingOptions::Marginal, true},
               {"<d mode='Auto' postDeskew='yes'/>", output::DewarpingOptions::Off, false}};
  for (const auto& c : cases) {
    const output::DewarpingOptions options(parsedRecord(c.xml));
    EXPECT_EQ(options.dewarpingMode(), c.mode) << c.xml;
    EXPECT_EQ(options.needPostDeskew(), c.postDeskew) << c.xml;
  }
  output::DewarpingOptions angled(parsedRecord("<d mode='auto' postDeskewAngle='1.25'/>"));
  EXPECT_EQ(angled.postDeskewAngle(), 1.25);
  // The left side has angle 1.25 and the right side none, yet they are equal. Code that needs to
  // notice a changed angle has to compare postDeskewAngle() itself.
  EXPECT_EQ(angled, output::DewarpingOptions(output::DewarpingOptions::Auto, true));
}

TEST(OutputRecordsTest, ColourParamsOfAPageWithoutParamsStartFromTheDefaults) {
  output::Settings settings;
  const PageId page(ImageId("/scans/a.jpg", 0), PageId::Single);
  output::ColorParams color;
  color.colorMode = output::ColorParams::ColorOrGray;
  // The page has no record yet, so one is created from default params with only the colour part
  // replaced.
  settings.setColorParams(page, color);
  output::Params expected;
  expected.colorParams = color;
  EXPECT_EQ(settings.getParams(page), expected);

  output::Params custom;
  custom.dpi = Dpi(300, 300);
  settings.setParams(page, custom);
  // Now a record exists, and only its colour part may change: the custom 300 dpi has to survive
  // instead of falling back to 600.
  settings.setColorParams(page, color);
  EXPECT_EQ(settings.getParams(page).dpi, Dpi(300, 300));
  EXPECT_EQ(settings.getParams(page).colorParams.colorMode, output::ColorParams::ColorOrGray);
}

}  // namespace
