/*
 * Checks the picture zone properties dialog by itself, then the editor that tints picture areas
 * and stores the zones. The mask appears only after the view has kept still for a while, so tests
 * that look at pixels wait for it and then grab the viewport. Zone edits run through shared
 * property sets, which the dialog changes while it is open and the editor writes to the settings.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

#include "OutputTestPage.h"
#include "WithTestApplication.h"
#include "output/PictureLayerProperty.h"
#include "output/PictureZoneEditor.h"
#include "output/PictureZonePropDialog.h"
#include "output/Settings.h"

namespace picture_zones_test {

using output::PictureLayerProperty;

PropertySet withLayer(PictureLayerProperty::PictureLayer layer) {
  PropertySet set;
  set.locateOrReplace(std::make_shared<PictureLayerProperty>(layer));
  return set;
}

// A set without the property reads as None, so callers cannot tell the two apart.
PictureLayerProperty::PictureLayer layerOf(const PropertySet& set) {
  const auto found = set.find<PictureLayerProperty>();
  return found ? found->layer() : PictureLayerProperty::None;
}

TEST(OutputPictureZonePropDialogTest, ALayerlessZoneShowsNoChoiceAndTheLastCheckedButtonWins) {
  // There is no fixture here, so the application is a local declared ahead of the dialog, which as
  // a widget needs it for its whole life.
  WithTestApplication app;
  auto set = std::make_shared<PropertySet>();
  output::PictureZonePropDialog dialog(set);
  EXPECT_EQ(dialog.objectName(), "output__PictureZonePropDialog");
  EXPECT_EQ(dialog.windowTitle(), "Zone Properties");
  EXPECT_FALSE(dialog.ui.eraser1->isChecked() || dialog.ui.painter2->isChecked() ||
               dialog.ui.eraser3->isChecked());
  // Opening the dialog must not add a layer on its own.
  EXPECT_TRUE(set->empty());
  int updates = 0;
  QObject::connect(&dialog, &output::PictureZonePropDialog::updated, [&] { ++updates; });
  dialog.ui.painter2->setChecked(true);
  EXPECT_EQ(layerOf(*set), PictureLayerProperty::Painter2);
  EXPECT_EQ(updates, 1);
  dialog.ui.eraser3->setChecked(true);
  EXPECT_EQ(layerOf(*set), PictureLayerProperty::Eraser3);
  // Moving from one radio button to another toggles both, and each toggle sends an update: 1 + 2 =
  // 3. The stored layer still has to be that of the button now checked.
  EXPECT_EQ(updates, 3);
}

TEST(OutputPictureZonePropDialogTest, TheStoredLayerIsChecked) {
  WithTestApplication app;
  output::PictureZonePropDialog dialog(
      std::make_shared<PropertySet>(withLayer(PictureLayerProperty::Eraser1)));
  EXPECT_TRUE(dialog.ui.eraser1->isChecked());
  EXPECT_EQ(dialog.ui.eraser3->text(), "Subtract from all layers");
  EXPECT_EQ(dialog.ui.painter2->text(), "Add to auto layer");
  EXPECT_EQ(dialog.ui.eraser1->text(), "Subtract from auto layer");
}

// A white 400 x 300 page whose left half is a picture.
class OutputPictureZonesTest : public WithTestApplication, public ::testing::Test {
 protected:
  // One zone adds a picture on the plain right half, one erases part of the picture on the left,
  // and one without a layer lies on the right, where it should have no effect. They are stored
  // before the editor is built, which loads them.
  OutputPictureZonesTest() {
    ZoneSet zones;
    zones.add(Zone(ZoneSpline(QPolygonF(QRectF(250, 50, 100, 100))),
                   withLayer(PictureLayerProperty::Painter2)));
    zones.add(Zone(ZoneSpline(QPolygonF(QRectF(50, 150, 100, 100))),
                   withLayer(PictureLayerProperty::Eraser3)));
    zones.add(Zone(ZoneSpline(QPolygonF(QRectF(250, 180, 100, 100)))));
    settings->setPictureZones(kOutputTestPage, zones);
    settings->setDefaultPictureZoneProperties(withLayer(PictureLayerProperty::Painter2));
    QImage page(400, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    // White marks pictures in this mask: it starts all black and only the left half is filled
    // white.
    imageproc::BinaryImage mask(page.size(), imageproc::BLACK);
    mask.fill(QRect(0, 0, 200, 300), imageproc::WHITE);
    editor = std::make_unique<output::PictureZoneEditor>(page, QImage(), mask, QTransform(),
                                                         QPolygonF(QRectF(page.rect())),
                                                         kOutputTestPage, settings);
    editor->resize(500, 400);
    editor->show();
    QCoreApplication::processEvents();
  }

  // Returns the state at the end, so a timeout comes back as false.
  bool waitForMask() {
    const QDeadlineTimer deadline(10000);
    while (!editor->screenMaskShown() && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return editor->screenMaskShown();
  }

  // Uses the editor's current transform, so the grab must have been taken at the same zoom and
  // position.
  QRgb shown(const QImage& screen, const QPointF& imagePoint) const {
    return screen.pixel(editor->imageToWidget().map(imagePoint).toPoint());
  }

  std::shared_ptr<output::Settings> settings = std::make_shared<output::Settings>();
  std::unique_ptr<output::PictureZoneEditor> editor;
};

// The white page has equal channels, so only a clear surplus of blue counts as tint.
bool tinted(QRgb pixel) { return qBlue(pixel) > qRed(pixel) + 10; }

TEST_F(OutputPictureZonesTest, TheMaskTintsPicturesAsTheZonesChangeThem) {
  ASSERT_TRUE(waitForMask());
  EXPECT_EQ(editor->animationPhase(), 270);
  const QImage screen = editor->viewport()->grab().toImage();
  // Two points outside all zones, showing the mask alone: the first on the picture half, the
  // second on the plain one.
  EXPECT_TRUE(tinted(shown(screen, QPointF(100, 60))));
  EXPECT_FALSE(tinted(shown(screen, QPointF(380, 20))));
  // Added, erased and a zone without a layer, away from their outlines.
  EXPECT_TRUE(tinted(shown(screen, QPointF(300, 100))));
  EXPECT_FALSE(tinted(shown(screen, QPointF(100, 200))));
  EXPECT_FALSE(tinted(shown(screen, QPointF(300, 230))));
}

TEST_F(OutputPictureZonesTest, AZoomHidesTheMaskUntilTheViewKeepsStill) {
  ASSERT_TRUE(waitForMask());
  editor->setZoomLevel(2.0);
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(editor->screenMaskShown());
  // A spot on screen over the picture at the new zoom.
  const QPointF spot = editor->imageToWidget().map(QPointF(180, 100));
  ASSERT_TRUE(editor->viewport()->rect().contains(spot.toPoint()));
  EXPECT_FALSE(tinted(editor->viewport()->grab().toImage().pixel(spot.toPoint())));
  ASSERT_TRUE(waitForMask());
  // The clock starts just after the zoom began the delay, so it may read slightly less than the
  // full delay; 20 ms allow for that.
  EXPECT_GE(clock.elapsed(), output::PictureZoneEditor::kBuildDelayMs - 20);
  EXPECT_EQ(editor->animationPhase(), 270);
  EXPECT_TRUE(tinted(editor->viewport()->grab().toImage().pixel(spot.toPoint())));
}

TEST_F(OutputPictureZonesTest, ZonesStoreUnchangedAndAnnounceTheThumbnail) {
  int announced = 0;
  QObject::connect(editor.get(), &output::PictureZoneEditor::invalidateThumbnail,
                   [&](const PageId& page) { announced += page == kOutputTestPage; });
  editor->zones().commit();
  EXPECT_EQ(announced, 1);
  const ZoneSet stored = settings->pictureZonesForPage(kOutputTestPage);
  ASSERT_EQ(std::distance(stored.begin(), stored.end()), 3);
  // The editor was given an identity transform, so the rectangle has to come back exactly, without
  // a tolerance.
  EXPECT_EQ(stored.begin()->spline().toPolygon().boundingRect(), QRectF(250, 50, 100, 100));
  EXPECT_EQ(layerOf(stored.begin()->properties()), PictureLayerProperty::Painter2);
}

// Runs the properties dialog of the first zone, checking `button` and pressing Ok or Cancel.
void answerDialog(output::PictureZoneEditor& editor, bool ok) {
  // Queued before the dialog opens, because showZoneProperties() returns only once it is closed.
  // The dialog's event loop then runs this lambda.
  QTimer::singleShot(0, &editor, [&editor, ok] {
    auto* dialog = editor.findChild<output::PictureZonePropDialog*>();
    ASSERT_TRUE(dialog);
    dialog->ui.eraser1->setChecked(true);
    if (ok) {
      dialog->accept();
    } else {
      dialog->reject();
    }
  });
  editor.showZoneProperties(*editor.zones().begin());
}

TEST_F(OutputPictureZonesTest, CancelBringsTheOldLayerBackAndOkMakesItTheDefault) {
  // Keeps the pointer to the set, not a copy of its values, for the last check.
  const PropertySet::Ptr before = (*editor->zones().begin()).properties();
  // Cancel goes first, while the zone still has its original layer to return to. The dialog has
  // already switched it to Eraser1 when it is rejected.
  answerDialog(*editor, false);
  EXPECT_EQ(layerOf(*(*editor->zones().begin()).properties()), PictureLayerProperty::Painter2);
  EXPECT_TRUE(settings->pictureZonesForPage(kOutputTestPage)
                  .begin()
                  ->properties()
                  .find<PictureLayerProperty>()
                  ->layer() == PictureLayerProperty::Painter2);

  answerDialog(*editor, true);
  EXPECT_EQ(layerOf(*(*editor->zones().begin()).properties()), PictureLayerProperty::Eraser1);
  EXPECT_EQ(layerOf(settings->pictureZonesForPage(kOutputTestPage).begin()->properties()),
            PictureLayerProperty::Eraser1);
  // The fixture set the default to Painter2, so Eraser1 can only come from the accepted dialog.
  EXPECT_EQ(layerOf(settings->defaultPictureZoneProperties()), PictureLayerProperty::Eraser1);
  // Compares pointers: the zone must still hold the same set, with the layers changed inside it
  // and not by swapping in another one.
  EXPECT_EQ((*editor->zones().begin()).properties(), before);
}

}  // namespace picture_zones_test
