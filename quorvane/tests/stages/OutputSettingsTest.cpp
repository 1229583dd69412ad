/*
 * Checks the per-page store behind the output stage: defaults for pages it has not seen, setters
 * that change one field, output records, zones, clearing and relinking. Each test creates its own
 * output::Settings, so only the constant page ids and small builders are shared. The usual pattern
 * is to write through one setter and read back through the getters, including values the call
 * should have left alone. One test drives two setters from separate threads to see that neither
 * loses the other's change.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <thread>

#include "core/ImageTransformation.h"
#include "core/RemappablePath.h"
#include "output/FillColorProperty.h"
#include "output/PictureLayerProperty.h"
#include "output/Settings.h"

namespace {

// The two ids differ in both file and sub-page, which lets the relinking test tell a moved half
// page from moved whole pages.
const PageId kSettingsPageA(ImageId("/scans/a.jpg", 0), PageId::Single);
const PageId kSettingsPageB(ImageId("/scans/b.jpg", 0), PageId::Left);

// A record whose image part is filled in and whose file parts are all default. The tests using it
// only ask whether a record is present, so no file has to exist.
output::OutputParams settingsOutputRecord() {
  const ImageTransformation xform(QRectF(0, 0, 100, 200), Dpi(300, 300));
  const output::OutputImageParams image(
      QSize(100, 200), QRect(10, 10, 80, 180), xform, Dpi(300, 300), output::ColorParams(),
      output::SplittingOptions(), output::DewarpingOptions(), dewarping::DistortionModel(),
      output::DepthPerception(), 1.0, output::PictureShapeOptions(), output::ProcessingParams(),
      true);
  const output::OutputFileParams none;
  return output::OutputParams(image, none, none, none, none, none, none, none, ZoneSet(),
                              ZoneSet());
}

ZoneSet settingsOneZone() {
  ZoneSet zones;
  zones.add(Zone(ZoneSpline(QPolygonF(QRectF(1, 1, 5, 5)))));
  return zones;
}

// Every file moves to one new path.
class SettingsOnePathRemapper : public PathRemapper {
 public:
  // Ignoring the argument sends different source files to the same path, which forces the
  // collision that the relinking test is about.
  QString substitutionPathFor(const RemappablePath&) const override { return "/moved/all.jpg"; }
};

TEST(OutputSettingsTest, APageNeverStoredReadsDefaultsAndStaysUnstored) {
  output::Settings settings;
  const output::Params params = settings.getParams(kSettingsPageA);
  EXPECT_EQ(params.dpi, Dpi(600, 600));
  EXPECT_EQ(params, output::Params());
  // Asked after getParams on purpose: reading a missing page must hand out defaults without
  // creating an entry for it.
  EXPECT_TRUE(settings.isParamsNull(kSettingsPageA));
  EXPECT_EQ(settings.getOutputParams(kSettingsPageA), nullptr);
  EXPECT_TRUE(settings.pictureZonesForPage(kSettingsPageA).empty());
  EXPECT_EQ(settings.getProcessingParams(kSettingsPageA), output::ProcessingParams());
}

TEST(OutputSettingsTest, OneFieldSettersStartFromDefaultsAndReplaceOnlyTheirField) {
  output::Settings settings;
  // No entry exists yet, so this setter has to create one from the defaults, with only the
  // despeckle level changed.
  settings.setDespeckleLevel(kSettingsPageA, 2.0);
  EXPECT_FALSE(settings.isParamsNull(kSettingsPageA));
  EXPECT_EQ(settings.getParams(kSettingsPageA).despeckleLevel, 2.0);
  EXPECT_EQ(settings.getParams(kSettingsPageA).colorParams, output::ColorParams());

  output::DewarpingOptions options(output::DewarpingOptions::Manual, false);
  options.setPostDeskewAngle(1.5);
  settings.setDewarpingOptions(kSettingsPageA, options);
  EXPECT_EQ(settings.getParams(kSettingsPageA).dewarpingOptions.postDeskewAngle(), 1.5);

  dewarping::DistortionModel model;
  model.setTopCurve(dewarping::Curve(std::vector<QPointF>{{0, 0}, {10, 0}}));
  model.setBottomCurve(dewarping::Curve(std::vector<QPointF>{{0, 9}, {10, 9}}));
  settings.setDistortionModel(kSettingsPageA, model);
  const output::Params stored = settings.getParams(kSettingsPageA);
  EXPECT_EQ(stored.distortionModel.topCurve().polyline(), model.topCurve().polyline());
  EXPECT_EQ(stored.distortionModel.bottomCurve().polyline(), model.bottomCurve().polyline());
  // The level set first is still there after two other setters ran, so those updated the stored
  // entry instead of starting again from defaults.
  EXPECT_EQ(stored.despeckleLevel, 2.0);
}

// Each setter changes one field of a shared entry. If reading the entry and writing it back were
// separate steps, the later thread could overwrite the other's field with the old value. Repeating
// the race 200 times gives such a loss many chances to appear.
TEST(OutputSettingsTest, TwoThreadsSettingDifferentFieldsKeepBothChanges) {
  output::Settings settings;
  for (int round = 0; round < 200; ++round) {
    // The round number makes a new page id each time, so both threads also compete to create the
    // entry, and values from an earlier round cannot hide a lost change.
    const PageId page(ImageId("/scans/race.jpg", round), PageId::Single);
    std::thread dpi([&] { settings.setDpi(page, Dpi(300, 300)); });
    std::thread bw([&] { settings.setBlackOnWhite(page, false); });
    dpi.join();
    bw.join();
    const output::Params params = settings.getParams(page);
    ASSERT_EQ(params.dpi, Dpi(300, 300));
    ASSERT_FALSE(params.blackOnWhite);
  }
}

TEST(OutputSettingsTest, OutputRecordsAndZonesAreStoredAndForgotten) {
  output::Settings settings;
  settings.setOutputParams(kSettingsPageA, settingsOutputRecord());
  ASSERT_NE(settings.getOutputParams(kSettingsPageA), nullptr);
  settings.removeOutputParams(kSettingsPageA);
  EXPECT_EQ(settings.getOutputParams(kSettingsPageA), nullptr);
  // Removing a record that is already gone has to pass quietly.
  settings.removeOutputParams(kSettingsPageA);

  settings.setPictureZones(kSettingsPageA, settingsOneZone());
  EXPECT_EQ(settings.pictureZonesForPage(kSettingsPageA).size(), 1u);
  // Storing an empty set replaces the earlier zones; it does not add to them.
  settings.setPictureZones(kSettingsPageA, ZoneSet());
  EXPECT_TRUE(settings.pictureZonesForPage(kSettingsPageA).empty());
}

TEST(OutputSettingsTest, ClearForgetsEveryPageAndRestoresTheDefaultZoneProperties) {
  output::Settings settings;
  EXPECT_EQ(settings.defaultPictureZoneProperties().find<output::PictureLayerProperty>()->layer(),
            output::PictureLayerProperty::Painter2);
  // The default is changed to red first, so that finding white after clear() proves a reset and
  // not just an untouched value.
  PropertySet red;
  red.locateOrReplace(std::make_shared<output::FillColorProperty>(Qt::red));
  settings.setDefaultFillZoneProperties(red);
  // Handed-out sets are copies: changing one leaves the store's as it was.
  settings.defaultFillZoneProperties().find<output::FillColorProperty>()->setColor(Qt::blue);
  EXPECT_EQ(settings.defaultFillZoneProperties().find<output::FillColorProperty>()->color(),
            QColor(Qt::red));
  settings.setParams(kSettingsPageA, output::Params());
  settings.setFillZones(kSettingsPageA, settingsOneZone());
  settings.clear();
  EXPECT_EQ(settings.defaultFillZoneProperties().find<output::FillColorProperty>()->color(),
            QColor(Qt::white));
  EXPECT_TRUE(settings.isParamsNull(kSettingsPageA));
  EXPECT_TRUE(settings.fillZonesForPage(kSettingsPageA).empty());
}

// Pages a.jpg and b.jpg both become /moved/all.jpg with the same sub-page, so their entries fall
// on one key. The old id must be empty afterwards and the new one filled.
TEST(OutputSettingsTest, RelinkingTwoFilesOntoOnePathKeepsOneEntryPerPage) {
  output::Settings settings;
  const PageId first(ImageId("/scans/a.jpg", 0), PageId::Single);
  const PageId second(ImageId("/scans/b.jpg", 0), PageId::Single);
  output::Params a;
  a.despeckleLevel = 1.5;
  output::Params b;
  b.despeckleLevel = 2.5;
  settings.setParams(first, a);
  settings.setParams(second, b);
  settings.setPictureZones(first, settingsOneZone());
  output::ProcessingParams found;
  found.autoZonesFound = true;
  settings.setProcessingParams(second, found);
  settings.setParams(kSettingsPageB, output::Params());
  settings.performRelinking(SettingsOnePathRemapper());

  const PageId moved(ImageId("/moved/all.jpg", 0), PageId::Single);
  EXPECT_TRUE(settings.isParamsNull(first));
  ASSERT_FALSE(settings.isParamsNull(moved));
  const double kept = settings.getParams(moved).despeckleLevel;
  // Which of the two parameter sets survives is left open, but it must be one of them whole, not a
  // default or a mixture.
  EXPECT_TRUE(kept == 1.5 || kept == 2.5);
  // Only the first page had zones and only the second had processing parameters. Each kind is kept
  // on its own, so both arrive at the shared id whichever page's parameters won.
  EXPECT_EQ(settings.pictureZonesForPage(moved).size(), 1u);
  EXPECT_TRUE(settings.getProcessingParams(moved).autoZonesFound);
  // The sub-page stays with its page.
  EXPECT_FALSE(settings.isParamsNull(PageId(ImageId("/moved/all.jpg", 0), PageId::Left)));
}

}  // namespace
