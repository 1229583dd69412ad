/*
 * Follows fill zones from the settings into the editor and back, with a pair of mapping functions
 * standing between source and output coordinates. The fixture stores one green zone before it
 * builds the editor, which loads its zones on construction. The last tests need no editor and
 * check two static colour functions on plain values.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <memory>

#include "OutputTestPage.h"
#include "ViewInput.h"
#include "WithTestApplication.h"
#include "output/ColorPickupInteraction.h"
#include "output/FillColorProperty.h"
#include "output/FillZoneEditor.h"
#include "output/Settings.h"

namespace {

QImage outputPage() {
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// Source coordinates as a dewarped page would map them: scaled and shifted.
QPointF toOutput(const QPointF& p) { return QPointF(p.x() * 0.5 + 20, p.y() * 0.5 + 10); }
// Exact inverse of toOutput(): x = 100 becomes 70 and comes back as (70 - 20) * 2 = 100. The round
// trip test relies on this.
QPointF toSource(const QPointF& p) { return QPointF((p.x() - 20) * 2, (p.y() - 10) * 2); }

class OutputFillZonesTest : public WithTestApplication, public ::testing::Test {
 protected:
  OutputFillZonesTest() {
    PropertySet green;
    green.locateOrReplace(std::make_shared<output::FillColorProperty>(Qt::green));
    ZoneSet zones;
    // Source coordinates: x from 100 to 400 and y from 100 to 300, which the editor shows as 70 to
    // 220 and 60 to 160.
    zones.add(Zone(ZoneSpline(QPolygonF(QRectF(100, 100, 300, 200))), green));
    settings->setFillZones(kOutputTestPage, zones);
    editor = std::make_unique<output::FillZoneEditor>(outputPage(), QImage(), toOutput, toSource,
                                                      kOutputTestPage, settings);
    editor->resize(500, 400);
    editor->show();
    QCoreApplication::processEvents();
  }

  QPoint widgetPixel(const QPointF& imagePoint) const {
    return view_input::pixelAt(editor->imageToWidget().map(imagePoint));
  }

  // Moves the pointer to the spot before sending the context menu event to the viewport. The
  // result is null if no menu came up, so callers check it.
  QMenu* openMenu(const QPointF& imagePoint) {
    const QPoint at = widgetPixel(imagePoint);
    view_input::move(*editor, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(editor->viewport(), &event);
    return editor->findChild<QMenu*>();
  }

  std::shared_ptr<output::Settings> settings = std::make_shared<output::Settings>();
  std::unique_ptr<output::FillZoneEditor> editor;
};

TEST_F(OutputFillZonesTest, ZonesLoadInOutputCoordinatesAndStoreBackInSourceOnes) {
  ASSERT_EQ(editor->zones().size(), 1u);
  const QRectF shown = (*editor->zones().begin()).spline()->toPolygon().boundingRect();
  EXPECT_EQ(shown, QRectF(70, 60, 150, 100));
  // Writes the zones to the settings, mapping them back through toSource() on the way.
  editor->zones().commit();
  const ZoneSet stored = settings->fillZonesForPage(kOutputTestPage);
  ASSERT_EQ(std::distance(stored.begin(), stored.end()), 1);
  const QRectF back = stored.begin()->spline().toPolygon().boundingRect();
  EXPECT_NEAR(back.left(), 100, 0.5);
  EXPECT_NEAR(back.top(), 100, 0.5);
  EXPECT_NEAR(back.right(), 400, 0.5);
  EXPECT_NEAR(back.bottom(), 300, 0.5);
  EXPECT_EQ(stored.begin()->properties().find<output::FillColorProperty>()->color(),
            QColor(Qt::green));
}

TEST_F(OutputFillZonesTest, TheZoneMenuOffersPickColorAndDeleteOnly) {
  // Output coordinates, inside the zone as shown.
  QMenu* menu = openMenu(QPointF(140, 110));
  ASSERT_TRUE(menu);
  QStringList labels;
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator()) labels << action->text();
  }
  EXPECT_EQ(labels, QStringList({"Pick color", "Delete"}));
  menu->hide();
  QCoreApplication::processEvents();
  // Deletions posted with deleteLater() are not handled by a plain processEvents() here, so they
  // are flushed while the editor still exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(OutputFillZonesTest, TheEditorsDefaultsReachTheStoreWhenItCloses) {
  PropertySet red;
  red.locateOrReplace(std::make_shared<output::FillColorProperty>(Qt::red));
  editor->zones().setDefaultProperties(red);
  // Destroying the editor is what writes the defaults. The fixture shares ownership of the
  // settings, so they can still be read afterwards.
  editor.reset();
  EXPECT_EQ(settings->defaultFillZoneProperties().find<output::FillColorProperty>()->color(),
            QColor(Qt::red));
}

// One-bit images split between 127 and 128. Pure red on a gray palette gives 255 * 11 / 32 = 87,
// as qGray() weighs it, and RGB32 drops the alpha.
TEST(OutputFillColorsTest, ColoursShowAsTheOutputImageCanShowThem) {
  const struct {
    QImage::Format format;
    bool grayPalette;
    QColor color;
    QColor shown;
  } cases[] = {
      {QImage::Format_Mono, false, QColor(128, 128, 128), Qt::white},
      {QImage::Format_Mono, false, QColor(127, 127, 127), Qt::black},
      {QImage::Format_Indexed8, true, QColor(255, 0, 0), QColor(87, 87, 87)},
      {QImage::Format_RGB32, false, QColor(10, 20, 30, 40), QColor(10, 20, 30)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(output::FillZoneEditor::adjustedColor(c.format, c.grayPalette, c.color), c.shown)
        << c.color.name().toStdString();
  }
}

// Sorted by code, black comes before white and the middle of 149 samples is the 75th. With 82
// black samples that one is black; without the middle row's 15 only 67 are, so it is white. An
// average would be gray both times.
TEST(OutputFillColorsTest, APickTakesTheMiddleMortonCodeOfTheDiscNotAnAverage) {
  // Black rows above the middle: with the middle row 82 of 149 samples are black.
  const struct {
    int lastBlackRow;
    QColor picked;
  } cases[] = {{7, Qt::black}, {6, Qt::white}};
  for (const auto& c : cases) {
    QImage grab(15, 15, QImage::Format_RGB32);
    grab.fill(Qt::white);
    for (int y = 0; y <= c.lastBlackRow; ++y) {
      for (int x = 0; x < 15; ++x) grab.setPixel(x, y, 0xFF000000);
    }
    EXPECT_EQ(output::ColorPickupInteraction::pickedColor(grab), c.picked) << c.lastBlackRow;
  }
}

}  // namespace
