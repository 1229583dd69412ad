/*
 * Fixes the rounding and limits of conversions between dots per inch and dots per metre, the XML
 * form of a resolution, and the number format used in XML. An inch is 0.0254 metres, so dots per
 * metre times 0.0254 gives dpi.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QImage>

#include "QtPrinters.h"
#include "core/Dpi.h"
#include "core/XmlNumber.h"

namespace {

TEST(DpiTest, ConvertsFromDotsPerMeterRoundingHalfAwayFromZero) {
  EXPECT_EQ(Dpi(DotsPerMeter(QSize(11811, 11811))), Dpi(300, 300));
  // The products are 99.9998 and 50.8, so cutting off the fraction would give 99 and 50.
  EXPECT_EQ(Dpi(DotsPerMeter(QSize(3937, 2000))), Dpi(100, 51));
  // 20 dots per metre are 0.508 dpi, which rounds up to 1.
  EXPECT_EQ(Dpi(DotsPerMeter(QSize(20, 19))), Dpi(1, 0));
}

TEST(DpiTest, ConvertsToDotsPerMeter) {
  const DotsPerMeter dpm(Dpi(300, 600));
  // 300 / 0.0254 is 11811.02 and 600 / 0.0254 is 23622.05.
  EXPECT_EQ(dpm.horizontal(), 11811);
  EXPECT_EQ(dpm.vertical(), 23622);
  QImage image(2, 2, QImage::Format_RGB32);
  image.setDotsPerMeterX(1000);
  image.setDotsPerMeterY(2000);
  EXPECT_EQ(DotsPerMeter(image).toSize(), QSize(1000, 2000));
}

TEST(DpiTest, SizeIsInvalidBelowTwoDotsPerInch) {
  EXPECT_EQ(Dpi(300, 200).toSize(), QSize(300, 200));
  // One direction below 2 is enough to make the whole size invalid.
  EXPECT_FALSE(Dpi(1, 300).toSize().isValid());
  EXPECT_FALSE(Dpi().toSize().isValid());
  EXPECT_TRUE(DotsPerMeter(QSize(59, 59)).isNull());   // 1.4986 dpi rounds to 1
  EXPECT_FALSE(DotsPerMeter(QSize(60, 60)).isNull());  // 1.524 rounds to 2
  EXPECT_FALSE(DotsPerMeter(QSize(59, 11811)).toSize().isValid());
}

TEST(DpiTest, XmlRoundTripAndMissingAttributes) {
  QDomDocument doc;
  const QDomElement element = Dpi(300, 150).toXml(doc, "dpi");
  EXPECT_EQ(element.tagName(), "dpi");
  EXPECT_EQ(element.attribute("horizontal"), "300");
  EXPECT_EQ(Dpi(element), Dpi(300, 150));

  QDomElement partial = doc.createElement("dpi");
  partial.setAttribute("vertical", "72");
  // A missing attribute reads as 0 without affecting the other one.
  EXPECT_EQ(Dpi(partial), Dpi(0, 72));
  EXPECT_EQ(Dpi(QDomElement()), Dpi());
}

TEST(XmlNumberTest, SixteenSignificantDigits) {
  // With 17 digits this would come out as 0.10000000000000001.
  EXPECT_EQ(doubleToXmlString(0.1), "0.1");
  EXPECT_EQ(doubleToXmlString(1.0 / 3.0), "0.3333333333333333");
  EXPECT_EQ(doubleToXmlString(2.0), "2");
  // Exponent notation when shorter; 10^-20 is not exact in binary, so its 16-digit form is
  // 9.999999999999999e-21.
  EXPECT_EQ(doubleToXmlString(1e-20), "9.999999999999999e-21");
  EXPECT_EQ(doubleToXmlString(1.5e-20), "1.5e-20");
  // 17 significant digits are rounded to 16.
  EXPECT_EQ(doubleToXmlString(1.2345678901234567), "1.234567890123457");
}

}  // namespace
