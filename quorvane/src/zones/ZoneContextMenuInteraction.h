#pragma once

#include <QColor>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

#include "interaction/InteractionCaptor.h"
#include "interaction/InteractionHandler.h"
#include "zones/BasicSplineVisualizer.h"
#include "zones/EditableZoneSet.h"
#include "zones/ZoneContextMenuItem.h"

class ZoneInteractionContext;

// A popup menu for the zones under the mouse, smallest first, each with its own colour when
// there are several; the zone whose entry is hovered is shown.
class ZoneContextMenuInteraction : public QObject, public InteractionHandler {
  Q_OBJECT

 public:
  struct StandardMenuItems {
    ZoneContextMenuItem propertiesItem;
    ZoneContextMenuItem deleteItem;
  };
  using MenuCustomizer = boost::function<std::vector<ZoneContextMenuItem>(
      const EditableZoneSet::Zone&, const StandardMenuItems&)>;

  static std::vector<ZoneContextMenuItem> defaultMenuCustomizer(const EditableZoneSet::Zone& zone,
                                                                const StandardMenuItems& items);

  // Null when no zone is under the mouse.
  static ZoneContextMenuInteraction* create(ZoneInteractionContext& context,
                                            InteractionState& interaction);
  static ZoneContextMenuInteraction* create(ZoneInteractionContext& context,
                                            InteractionState& interaction,
                                            const MenuCustomizer& customizer);
  ~ZoneContextMenuInteraction() override;

  // The zones listed, in menu order, with their colours.
  const std::vector<std::pair<EditableZoneSet::Zone, QColor>>& selectableZones() const {
    return m_selectableZones;
  }
  QMenu* menu() const { return m_menu; }

 protected:
  void onPaint(QPainter& painter, const InteractionState& interaction) override;

 private slots:
  void menuAboutToHide();
  void highlightItem(int zoneIdx);

 private:
  class Visualizer : public BasicSplineVisualizer {
   public:
    void prepareForSpline(QPainter& painter, const EditableSpline::Ptr& spline) override;
    void setFillColor(const QColor& color) { m_fillColor = color; }

   private:
    QColor m_fillColor;
  };

  ZoneContextMenuInteraction(ZoneInteractionContext& context, InteractionState& interaction,
                             const MenuCustomizer& customizer,
                             std::vector<std::pair<EditableZoneSet::Zone, QColor>> zones);

  static std::vector<std::pair<EditableZoneSet::Zone, QColor>> zonesUnderMouse(
      ZoneInteractionContext& context);
  void menuItemTriggered(InteractionState& interaction,
                         const ZoneContextMenuItem::Callback& callback);
  InteractionHandler* deleteRequest(const EditableZoneSet::Zone& zone);
  InteractionHandler* propertiesRequest(const EditableZoneSet::Zone& zone);
  void leaveFor(InteractionHandler* next);

  ZoneInteractionContext& m_context;
  std::vector<std::pair<EditableZoneSet::Zone, QColor>> m_selectableZones;
  InteractionCaptor m_interaction;
  Visualizer m_visualizer;
  // The view owns the menu as its child: it may go first, so the pointer must notice.
  QPointer<QMenu> m_menu;
  int m_highlightedZoneIdx = -1;
  bool m_menuItemTriggered = false;
};
