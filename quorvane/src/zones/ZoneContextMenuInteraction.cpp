#include "zones/ZoneContextMenuInteraction.h"

#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

#include "interaction/ImageViewBase.h"
#include "interaction/InteractionState.h"
#include "zones/ZoneInteractionContext.h"
#include "zones/ZoneInteractionSupport.h"

namespace {

constexpr int kZoneMenuFirstHue = 20;
constexpr int kZoneMenuHueStep = 65;

double zoneMenuBoundingArea(const EditableZoneSet::Zone& zone) {
  const QRectF box = zone.spline()->toPolygon().boundingRect();
  return box.width() * box.height();
}

}  // namespace

void ZoneContextMenuInteraction::Visualizer::prepareForSpline(QPainter& painter,
                                                              const EditableSpline::Ptr& spline) {
  BasicSplineVisualizer::prepareForSpline(painter, spline);
  if (m_fillColor.isValid()) painter.setBrush(m_fillColor);
}

std::vector<ZoneContextMenuItem> ZoneContextMenuInteraction::defaultMenuCustomizer(
    const EditableZoneSet::Zone&, const StandardMenuItems& items) {
  return {items.propertiesItem, items.deleteItem};
}

ZoneContextMenuInteraction* ZoneContextMenuInteraction::create(ZoneInteractionContext& context,
                                                               InteractionState& interaction) {
  return create(context, interaction, &defaultMenuCustomizer);
}

ZoneContextMenuInteraction* ZoneContextMenuInteraction::create(ZoneInteractionContext& context,
                                                               InteractionState& interaction,
                                                               const MenuCustomizer& customizer) {
  auto zones = zonesUnderMouse(context);
  if (zones.empty()) return nullptr;
  return new ZoneContextMenuInteraction(context, interaction, customizer, std::move(zones));
}

std::vector<std::pair<EditableZoneSet::Zone, QColor>> ZoneContextMenuInteraction::zonesUnderMouse(
    ZoneInteractionContext& context) {
  ImageViewBase& view = context.imageView();
  const QPointF imageMouse = view.widgetToImage().map(zoneCursorWidgetPos(view));
  std::vector<std::pair<EditableZoneSet::Zone, QColor>> zones;
  for (const EditableZoneSet::Zone& zone : context.zones()) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(zone.spline()->toPolygon());
    if (path.contains(imageMouse)) zones.emplace_back(zone, QColor());
  }
  return zones;
}

ZoneContextMenuInteraction::ZoneContextMenuInteraction(
    ZoneInteractionContext& context, InteractionState& interaction,
    const MenuCustomizer& customizer, std::vector<std::pair<EditableZoneSet::Zone, QColor>> zones)
    : m_context(context),
      m_selectableZones(std::move(zones)),
      m_menu(new QMenu(&context.imageView())) {
  std::sort(m_selectableZones.begin(), m_selectableZones.end(), [](const auto& a, const auto& b) {
    return zoneMenuBoundingArea(a.first) < zoneMenuBoundingArea(b.first);
  });
  interaction.capture(m_interaction);

  const bool several = m_selectableZones.size() > 1;
  int hue = kZoneMenuFirstHue;
  for (size_t i = 0; i < m_selectableZones.size(); ++i) {
    auto& [zone, color] = m_selectableZones[i];
    color.setHsv(hue, 163, 244, 150);
    color = color.toRgb();
    QIcon icon;
    if (several) {
      QPixmap swatch(16, 16);
      QColor opaque(color);
      opaque.setAlpha(255);
      swatch.fill(opaque);
      icon = QIcon(swatch);
    }
    const EditableZoneSet::Zone target = zone;
    const StandardMenuItems standard{
        ZoneContextMenuItem(
            tr("Properties"),
            [this, target](InteractionState&) { return propertiesRequest(target); }),
        ZoneContextMenuItem(tr("Delete"),
                            [this, target](InteractionState&) { return deleteRequest(target); })};
    if (customizer.empty()) throw boost::bad_function_call();
    for (const ZoneContextMenuItem& item : customizer(zone, standard)) {
      QAction* action = m_menu->addAction(icon, item.label());
      const ZoneContextMenuItem::Callback callback = item.callback();
      connect(
          action, &QAction::triggered, this,
          [this, &interaction, callback] { menuItemTriggered(interaction, callback); },
          Qt::DirectConnection);
      const int index = int(i);
      connect(action, &QAction::hovered, this, [this, index] { highlightItem(index); });
    }
    m_menu->addSeparator();
    hue = (hue + kZoneMenuHueStep) % 360;
  }
  // Queued, so that a triggered item is seen first.
  connect(m_menu, &QMenu::aboutToHide, this, &ZoneContextMenuInteraction::menuAboutToHide,
          Qt::QueuedConnection);
  highlightItem(0);
  m_menu->popup(QCursor::pos());
}

ZoneContextMenuInteraction::~ZoneContextMenuInteraction() { delete m_menu; }

void ZoneContextMenuInteraction::highlightItem(int zoneIdx) {
  m_visualizer.setFillColor(m_selectableZones.size() > 1 ? m_selectableZones[zoneIdx].second
                                                         : QColor());
  m_highlightedZoneIdx = zoneIdx;
  m_context.imageView().viewport()->update();
}

void ZoneContextMenuInteraction::leaveFor(InteractionHandler* next) {
  if (next) makePeerPreceder(*next);
  unlink();
  m_context.imageView().viewport()->update();
  deleteLater();
}

void ZoneContextMenuInteraction::menuAboutToHide() {
  if (m_menuItemTriggered) return;
  leaveFor(m_context.createDefaultInteraction());
}

void ZoneContextMenuInteraction::menuItemTriggered(InteractionState& interaction,
                                                   const ZoneContextMenuItem::Callback& callback) {
  m_menuItemTriggered = true;
  m_visualizer.setFillColor(QColor());
  InteractionHandler* next = callback(interaction);
  // The editor must keep a zone interaction whatever the item returned.
  if (!next) next = m_context.createDefaultInteraction();
  leaveFor(next);
}

InteractionHandler* ZoneContextMenuInteraction::deleteRequest(const EditableZoneSet::Zone& zone) {
  m_context.zones().removeZone(zone.spline());
  m_context.zones().commit();
  return m_context.createDefaultInteraction();
}

InteractionHandler* ZoneContextMenuInteraction::propertiesRequest(
    const EditableZoneSet::Zone& zone) {
  m_context.showPropertiesCommand(zone);
  return m_context.createDefaultInteraction();
}

void ZoneContextMenuInteraction::onPaint(QPainter& painter, const InteractionState&) {
  if (m_highlightedZoneIdx < 0) return;
  painter.setWorldMatrixEnabled(false);
  painter.setRenderHint(QPainter::Antialiasing);
  m_visualizer.drawSpline(painter, m_context.imageView().imageToWidget(),
                          m_selectableZones[m_highlightedZoneIdx].first.spline());
}
