/*
 * Checks unit names, length conversion at a resolution, the shared units provider, and the text
 * and XML forms of modes and margins. Conversions between pixels and metric units go through whole
 * dots per metre, so the expected values are written as fractions over 11811 and not as the
 * rounder textbook figures. The provider is one instance for the whole process, so its test
 * measures changes against a count taken at the start. Unknown or damaged text is expected to give
 * a default and not an error.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <cmath>

#include "QtPrinters.h"
#include "core/AutoManualMode.h"
#include "core/Margins.h"
#include "core/UnitsConverter.h"
#include "core/UnitsListener.h"
#include "core/UnitsProvider.h"

namespace {

// Names match exactly and with case. Anything else, including the empty string and the long form
// "inch", falls back to millimetres.
TEST(UnitsTest, FromString) {
  const struct {
    const char* text;
    Units units;
  } cases[] = {{"px", PIXELS},      {"mm", MILLIMETRES}, {"cm", CENTIMETRES},  {"in", INCHES},
               {"PX", MILLIMETRES}, {"", MILLIMETRES},   {"inch", MILLIMETRES}};
  for (const auto& c : cases) EXPECT_EQ(unitsFromString(c.text), c.units) << c.text;
}

TEST(UnitsConverterTest, ConvertsAtTheResolution) {
  const struct {
    // 300 dpi is held as 11811 dots per metre, slightly less than the exact 11811.02. Hence 300
    // pixels are exactly 1 inch but about 25.40005 mm, and 25.4 mm are 299.9994 / 300 of an inch.
    double value;
    Units from, to;
    double expected;
  } cases[] = {
      {300, PIXELS, INCHES, 1.0},
      {300, PIXELS, MILLIMETRES, 300.0 / 11811 * 1000},
      {300, PIXELS, CENTIMETRES, 300.0 / 11811 * 100},
      {10, MILLIMETRES, CENTIMETRES, 1.0},
      {1, CENTIMETRES, MILLIMETRES, 10.0},
      {25.4, MILLIMETRES, INCHES, 25.4 / 1000 * 11811 / 300},  // not quite 1
      {2.54, CENTIMETRES, INCHES, 2.54 / 100 * 11811 / 300},
      {1, INCHES, PIXELS, 300.0},
      {1, INCHES, MILLIMETRES, 300.0 / 11811 * 1000},
      {1, INCHES, CENTIMETRES, 300.0 / 11811 * 100},
      {10, MILLIMETRES, PIXELS, 118.11},
      {1, CENTIMETRES, PIXELS, 118.11},
  };
  const UnitsConverter converter(Dpi(300, 300));
  for (const auto& c : cases) {
    // convert changes both arguments in place, so each case needs new copies. Both axes have 300
    // dpi, which is why one expected value serves for x and y.
    double x = c.value;
    double y = c.value;
    converter.convert(x, y, c.from, c.to);
    EXPECT_DOUBLE_EQ(x, c.expected) << c.from << " -> " << c.to;
    EXPECT_DOUBLE_EQ(y, c.expected) << c.from << " -> " << c.to;
  }
  double x = 25.4;
  double y = 0;
  converter.convert(x, y, MILLIMETRES, INCHES);
  EXPECT_LT(x, 1.0);
  EXPECT_NEAR(x, 1.0, 1e-4);
}

TEST(UnitsConverterTest, NothingChangesWithoutAResolution) {
  // A resolution of 1 on either axis is enough to count as none. Even millimetres to centimetres,
  // which needs no resolution, then leaves the values as they were.
  for (const Dpi& dpi : {Dpi(1, 300), Dpi(300, 1), Dpi()}) {
    double x = 300;
    double y = 10;
    UnitsConverter(dpi).convert(x, y, PIXELS, INCHES);
    EXPECT_EQ(x, 300);
    UnitsConverter(dpi).convert(x, y, MILLIMETRES, CENTIMETRES);
    EXPECT_EQ(y, 10);
  }
}

TEST(UnitsConverterTest, EachAxisUsesItsOwnResolution) {
  const QTransform transform = UnitsConverter(Dpi(200, 100)).transform(PIXELS, INCHES);
  // The factors are 1 / 200 for x and 1 / 100 for y, a pure scaling without shear or shift.
  EXPECT_DOUBLE_EQ(transform.m11(), 0.005);
  EXPECT_DOUBLE_EQ(transform.m22(), 0.01);
  EXPECT_EQ(transform.m12(), 0);
  EXPECT_EQ(transform.dx(), 0);
  EXPECT_TRUE(UnitsConverter(Dpi()).transform(PIXELS, INCHES).isIdentity());
}

// Supplies the one callback. Constructing and destroying it is all the test does to register and
// unregister it.
class RecordingListener : public UnitsListener {
 public:
  void updateUnits(Units units) override { last = units; }
  Units last = PIXELS;
};

TEST(UnitsProviderTest, DefaultUnitsAndListenerRegistration) {
  UnitsProvider& provider = UnitsProvider::getInstance();
  EXPECT_EQ(provider.getUnits(), MILLIMETRES);  // the settings store is empty
  // Other listeners may already exist in this process, so the checks compare with this count and
  // not with fixed numbers.
  const qsizetype before = provider.listeners().size();
  {
    RecordingListener first;
    RecordingListener second;
    EXPECT_EQ(provider.listeners().size(), before + 2);
    EXPECT_EQ(provider.listeners().back(), &second);
  }
  EXPECT_EQ(provider.listeners().size(), before);

  double x = 300;
  double y = 300;
  provider.convertFrom(x, y, PIXELS, Dpi(300, 300));
  EXPECT_DOUBLE_EQ(x, 300.0 / 11811 * 1000);
  // Goes back from the provider's millimetres to pixels. Two divisions and multiplications may
  // lose the last bits, hence the tolerance.
  provider.convertTo(x, y, PIXELS, Dpi(300, 300));
  EXPECT_NEAR(x, 300, 1e-9);
}

TEST(AutoManualModeTest, TextForms) {
  EXPECT_EQ(modeToString(AutoManualMode::MODE_AUTO), "auto");
  EXPECT_EQ(modeToString(AutoManualMode::MODE_MANUAL), "manual");
  EXPECT_EQ(modeToString(AutoManualMode::MODE_DISABLED), "disabled");
  // A value outside the enumeration gives empty text, and empty or unknown text reads as
  // automatic, so such a value would not survive a round trip.
  EXPECT_EQ(modeToString(AutoManualMode(5)), "");
  EXPECT_EQ(stringToMode("disabled"), AutoManualMode::MODE_DISABLED);
  EXPECT_EQ(stringToMode("manual"), AutoManualMode::MODE_MANUAL);
  EXPECT_EQ(stringToMode("Manual"), AutoManualMode::MODE_AUTO);
  EXPECT_EQ(stringToMode(""), AutoManualMode::MODE_AUTO);
}

TEST(MarginsTest, XmlRoundTripAndPartialElements) {
  const Margins margins(1.0 / 3.0, 2.5, 1e-7, 12345.678901234567);
  EXPECT_DOUBLE_EQ(margins.left(), 1.0 / 3.0);
  EXPECT_EQ(margins.top(), 2.5);
  QDomDocument doc;
  const QDomElement element = margins.toXml(doc, "margins");
  const QDomNamedNodeMap attributes = element.attributes();
  EXPECT_EQ(attributes.count(), 4);
  const Margins back(element);
  for (const auto& [a, b] : {std::pair{back.left(), margins.left()},
                             {back.top(), margins.top()},
                             {back.right(), margins.right()},
                             {back.bottom(), margins.bottom()}}) {
    // The tolerance scales with the value, so 1e-7 and 12345.67 are held to the same number of
    // significant digits. The text keeps about 16 digits, which can change the last bits of a
    // double.
    EXPECT_NEAR(a, b, std::abs(b) * 1e-15);
  }
  EXPECT_EQ(element.attribute("left"), "0.3333333333333333");

  QDomElement partial = doc.createElement("margins");
  partial.setAttribute("left", "5");
  partial.setAttribute("top", "wide");
  // A value that is no number and an attribute that is absent both read as 0, without spoiling the
  // valid left margin.
  EXPECT_EQ(Margins(partial), Margins(5, 0, 0, 0));
  EXPECT_EQ(Margins(QDomElement()), Margins());
}

}  // namespace
