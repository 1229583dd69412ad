/*
 * Edits a page's fill zones on top of its output image. Stored zones are in original-image
 * coordinates: the constructor maps them to the output, and commitZones() maps the whole set back
 * whenever the zone set reports a commit. Colours are painted as the output's own format would
 * hold them. The default properties for new zones are taken from the settings at the start and
 * written back when the editor is destroyed, so a later editor begins with them.
 */
#include "output/FillZoneEditor.h"

#include <QPainter>

#include "output/FillColorProperty.h"
#include "output/Settings.h"
#include "zones/ZoneContextMenuInteraction.h"
#include "zones/ZoneSet.h"

namespace output {

namespace {

// With the identity transform, virtual coordinates are output pixels, the same ones the zone
// splines are kept in.
ImagePresentation wholeImage(const QImage& image) {
  return ImagePresentation(QTransform(), QPolygonF(QRectF(image.rect())));
}

}  // namespace

FillZoneEditor::FillZoneEditor(const QImage& outputImage, const ImageOrPixmap& downscaledImage,
                               const PointMapper& originalToOutput,
                               const PointMapper& outputToOriginal, const PageId& pageId,
                               std::shared_ptr<Settings> settings)
    : ZoneEditorBase(outputImage, downscaledImage, wholeImage(outputImage),
                     Margins(10, 10, 10, 10)),
      m_dragHandler(*this),
      m_zoomHandler(*this),
      m_format(outputImage.format()),
      m_grayPalette(outputImage.format() == QImage::Format_Indexed8 && outputImage.allGray()),
      m_colorPickupInteraction(zones(), context()),
      m_originalToOutput(originalToOutput),
      m_outputToOriginal(outputToOriginal),
      m_pageId(pageId),
      m_settings(std::move(settings)) {
  zones().setDefaultProperties(m_settings->defaultFillZoneProperties());
  setMouseTracking(true);
  context().setContextMenuInteractionCreator(
      [this](InteractionState& interaction) { return createContextMenuInteraction(interaction); });
  connect(&zones(), &EditableZoneSet::committed, this, &FillZoneEditor::commitZones);
  zoneInteractionHandler().makeLastFollower(*context().createDefaultInteraction());
  rootInteractionHandler().makeLastFollower(zoneInteractionHandler());
  rootInteractionHandler().makeLastFollower(m_dragHandler);
  rootInteractionHandler().makeLastFollower(m_zoomHandler);
  for (const Zone& zone : m_settings->fillZonesForPage(pageId)) {
    auto spline = std::make_shared<EditableSpline>(zone.spline().transformed(m_originalToOutput));
    zones().addZone(spline, zone.properties());
  }
}

FillZoneEditor::~FillZoneEditor() {
  m_settings->setDefaultFillZoneProperties(zones().defaultProperties());
}

QColor FillZoneEditor::adjustedColor(QImage::Format format, bool grayPalette, const QColor& color) {
  // The weights add up to 32, which the shift divides out, so white stays 255. In a bilevel image
  // pure green gives 16 * 255 >> 5 = 127, just under the limit, and turns black.
  const int gray = (11 * color.red() + 16 * color.green() + 5 * color.blue()) >> 5;
  if (format == QImage::Format_Mono || format == QImage::Format_MonoLSB) {
    return gray < 128 ? Qt::black : Qt::white;
  }
  if (format == QImage::Format_Indexed8 && grayPalette) return QColor(gray, gray, gray);
  return QColor(color.rgb());
}

void FillZoneEditor::onPaint(QPainter& painter, const InteractionState& interaction) {
  // The zones would tint the pixels being picked.
  if (m_colorPickupInteraction.isActive(interaction)) return;
  // Keeps blended pixels off the zone edges, which a black and white output could not hold.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  for (const EditableZoneSet::Zone& zone : zones()) {
    const auto fill = zone.properties()->find<FillColorProperty>();
    const QColor color = fill ? fill->color() : QColor(Qt::white);
    painter.setBrush(adjustedColor(m_format, m_grayPalette, color));
    painter.drawPolygon(zone.spline()->toPolygon(), Qt::WindingFill);
  }
}

::InteractionHandler* FillZoneEditor::createContextMenuInteraction(InteractionState& interaction) {
  return ZoneContextMenuInteraction::create(
      context(), interaction,
      [this](const EditableZoneSet::Zone& zone,
             const ZoneContextMenuInteraction::StandardMenuItems& standard) {
        // The menu entry captures the zone by value, so it does not depend on the reference once
        // this call has returned.
        return std::vector<ZoneContextMenuItem>{
            ZoneContextMenuItem(
                tr("Pick color"),
                [this, zone](InteractionState& state) { return startColorPickup(zone, state); }),
            standard.deleteItem};
      });
}

::InteractionHandler* FillZoneEditor::startColorPickup(const EditableZoneSet::Zone& zone,
                                                     InteractionState& interaction) {
  // One member serves every pick; it is given its zone before it is handed out as the next
  // handler.
  m_colorPickupInteraction.startInteraction(zone, interaction);
  return &m_colorPickupInteraction;
}

void FillZoneEditor::commitZones() {
  // The set is built from nothing and replaces the page's old one, so deleted zones vanish from
  // the settings too.
  ZoneSet stored;
  for (const EditableZoneSet::Zone& zone : zones()) {
    stored.add(
        Zone(ZoneSpline(*zone.spline()).transformed(m_outputToOriginal), *zone.properties()));
  }
  // Stored before the signal, so that a thumbnail redrawn in answer finds the new zones.
  m_settings->setFillZones(m_pageId, stored);
  emit invalidateThumbnail(m_pageId);
}

}  // namespace output
