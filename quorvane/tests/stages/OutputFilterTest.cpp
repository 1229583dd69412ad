/*
 * Checks the output stage's filter: its project XML, the defaults it applies and the page orders
 * it offers. The fixture holds one page, a sequence with that page and a document. writtenPage()
 * fills the document from the filter's settings, and readBack() parses its text and loads it into
 * the same filter, so it has to run second. The tests then compare the settings with what was
 * stored before.
 */
#include <gtest/gtest.h>

#include <QDomDocument>

#include "StageFixture.h"
#include "core/DefaultParamsRegistry.h"
#include "core/PageOrderProvider.h"
#include "core/ProjectReader.h"
#include "core/ProjectWriter.h"
#include "output/FillColorProperty.h"
#include "output/Filter.h"

namespace {

// The output stage's element of a project of one page, written and read back through text.
class OutputFilterTest : public ::testing::Test, public StageFixture {
 protected:
  // The settings belong to the filter in the stage set, so changes made through this reference are
  // what the writer sees.
  const std::shared_ptr<output::Settings>& settings() const {
    return stages.outputFilter()->settings();
  }

  // Adds a whole project to doc: the ids, then the filters with this stage's element. Call it once
  // per test, since a well-formed document has a single root and readBack() parses the text again.
  QDomElement writtenPage() {
    const ProjectWriter writer(sequence);
    QDomElement root = doc.createElement("project");
    doc.appendChild(root);
    root.appendChild(writer.toXml(doc, "ids"));
    QDomElement filters = doc.createElement("filters");
    filters.appendChild(stages.outputFilter()->writeSettings(writer, doc));
    root.appendChild(filters);
    return filters.firstChildElement("output").firstChildElement("page");
  }

  void readBack() {
    QDomDocument reparsed;
    EXPECT_TRUE(reparsed.setContent(doc.toString()));
    // The reader is built from the ids first, because the stage's entries name pages by number and
    // need it to find the page ids.
    const ProjectReader reader(reparsed.documentElement().namedItem("ids").toElement());
    stages.outputFilter()->readSettings(
        reader, reparsed.documentElement().namedItem("filters").toElement());
  }

  // Must be declared before sequence, whose initializer uses it; members are initialized in order
  // of declaration.
  PageId page{ImageId("/scans/scan.png", 0), PageId::Single};
  PageSequence sequence = {PageInfo(page, ImageMetadata(), 1, false, false)};
  QDomDocument doc;
};

TEST_F(OutputFilterTest, APageWithNothingStoredIsWrittenWithDefaultsAndReadsBackAsThem) {
  // The page has no settings at all, yet it gets a full entry, numbered 1 as the first page of the
  // sequence.
  const QDomElement entry = writtenPage();
  ASSERT_FALSE(entry.isNull());
  EXPECT_EQ(entry.attribute("id"), "1");
  QStringList children;
  for (QDomElement c = entry.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
    children << c.tagName();
  }
  EXPECT_EQ(children, QStringList({"zones", "fill-zones", "params", "processing-params"}));
  EXPECT_FALSE(entry.firstChildElement("zones").hasChildNodes());
  EXPECT_FALSE(entry.firstChildElement("fill-zones").hasChildNodes());
  EXPECT_EQ(output::Params(entry.firstChildElement("params")), output::Params());
  const QDomElement processing = entry.firstChildElement("processing-params");
  EXPECT_EQ(processing.attribute("autoZonesFound"), "0");
  EXPECT_EQ(processing.attribute("blackOnWhiteSetManually"), "0");

  settings()->setFillZones(page, ZoneSet());
  readBack();
  // Reading stores a real record for the page, although its values are just the defaults.
  EXPECT_FALSE(settings()->isParamsNull(page));
  EXPECT_EQ(settings()->getParams(page), output::Params());
  EXPECT_EQ(settings()->getProcessingParams(page), output::ProcessingParams());
  EXPECT_TRUE(settings()->fillZonesForPage(page).empty());
}

// The per-page writer appends one entry per call to the element it is given.
TEST_F(OutputFilterTest, ThePageWriterAppendsOnePageUnderItsNumericId) {
  settings()->setFillZones(page, ZoneSet());
  QDomElement element = doc.createElement("output");
  stages.outputFilter()->writePageSettings(doc, element, page, 7);
  // The same page again under another number: the writer adds a second entry and does not look for
  // an existing one. The number comes from the caller.
  stages.outputFilter()->writePageSettings(doc, element, page, 9);
  ASSERT_EQ(element.childNodes().count(), 2);
  const QDomElement first = element.firstChildElement("page");
  EXPECT_EQ(first.attribute("id"), "7");
  EXPECT_EQ(first.nextSiblingElement("page").attribute("id"), "9");
  EXPECT_EQ(output::Params(first.firstChildElement("params")), output::Params());
}

TEST_F(OutputFilterTest, ZonesReadBackWithTheirOwnProperties) {
  PropertySet red;
  red.locateOrReplace(std::make_shared<output::FillColorProperty>(Qt::red));
  ZoneSet fill;
  fill.add(Zone(ZoneSpline(QPolygonF(QRectF(10, 10, 30, 30))), red));
  settings()->setFillZones(page, fill);
  // The returned element is not needed; the call is made to fill doc for readBack().
  writtenPage();
  readBack();
  const ZoneSet read = settings()->fillZonesForPage(page);
  // The zone was already in these settings before the read. A count of 1 shows that reading
  // replaces the zones, since adding would give 2.
  ASSERT_EQ(std::distance(read.begin(), read.end()), 1);
  const auto color = read.begin()->properties().find<output::FillColorProperty>();
  // The lookup gives null when the property is absent, so this must hold before the colour is
  // read.
  ASSERT_TRUE(color);
  EXPECT_EQ(color->color(), QColor(Qt::red));
}

TEST_F(OutputFilterTest, DefaultSettingsAreTheProfilesOutputSectionAndKeepStoredParams) {
  stages.outputFilter()->applyDefaultSettings(sequence.front());
  const output::Params params = settings()->getParams(page);
  // The expected values come from the registry's current profile and not from constants, so the
  // test follows a change of the defaults.
  const DefaultParams::Output& defaults = DefaultParamsRegistry::getInstance().getParams().output;
  EXPECT_EQ(params.dpi, defaults.dpi);
  EXPECT_EQ(params.depthPerception, defaults.depthPerception);
  EXPECT_EQ(params.despeckleLevel, defaults.despeckleLevel);
  EXPECT_TRUE(params.blackOnWhite);
  EXPECT_FALSE(params.distortionModel.isValid());

  settings()->setDespeckleLevel(page, 2.5);
  // The page now has a record, so applying the defaults a second time must leave the 2.5 in place.
  stages.outputFilter()->applyDefaultSettings(sequence.front());
  EXPECT_EQ(settings()->getParams(page).despeckleLevel, 2.5);
}

TEST_F(OutputFilterTest, CompletePagesComeFirstInTheSecondOrder) {
  const auto choices = stages.outputFilter()->pageOrderChoices();
  ASSERT_EQ(choices.size(), 2);
  EXPECT_EQ(choices[0].first, "Natural order");
  // The natural order has no provider object, just a null pointer, so unlike the second choice it
  // cannot be dereferenced.
  EXPECT_FALSE(choices[0].second);
  EXPECT_EQ(choices[1].first, "Order by completeness");
  const auto& order = *choices[1].second;
  const PageId other(ImageId("/scans/other.png", 0), PageId::Single);
  // The flag marks an incomplete page. The complete page goes before the incomplete one, and with
  // the flags swapped the answer is false.
  EXPECT_TRUE(order.precedes(page, false, other, true));
  EXPECT_FALSE(order.precedes(page, true, other, false));
  EXPECT_TRUE(order.precedes(page, false, other, false));
  EXPECT_TRUE(order.precedes(other, false, page, false));
}

}  // namespace
