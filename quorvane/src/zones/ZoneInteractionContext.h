/*
 * Gives the zone interactions one shared place for the view, the zones, the creation mode and the
 * making of their successors. An interaction asks the context for the next one, the context calls
 * the stored creator, and the interaction then puts the result in its own place. Since the default
 * and drag interactions reach their successors only this way, replacing a creator changes one step
 * without touching the classes around it. The view and the zones are held by reference and not
 * owned.
 */
#pragma once

#include <boost/function.hpp>

#include "zones/EditableSpline.h"
#include "zones/EditableZoneSet.h"
#include "zones/ZoneCreationMode.h"

class ImageViewBase;
class InteractionHandler;
class InteractionState;

// Makes the zone interactions of one editor, each replaceable by the editor, and holds the way
// new zones are drawn. Interactions are handed out with new; an interaction deletes itself when
// it hands over to the next one.
class ZoneInteractionContext {
 public:
  using DefaultInteractionCreator = boost::function<InteractionHandler*()>;
  using ZoneCreationInteractionCreator = boost::function<InteractionHandler*(InteractionState&)>;
  using VertexDragInteractionCreator = boost::function<InteractionHandler*(
      InteractionState&, const EditableSpline::Ptr&, const SplineVertex::Ptr&)>;
  using ZoneDragInteractionCreator =
      boost::function<InteractionHandler*(InteractionState&, const EditableSpline::Ptr&)>;
  using ContextMenuInteractionCreator = boost::function<InteractionHandler*(InteractionState&)>;
  using ShowPropertiesCommand = boost::function<void(const EditableZoneSet::Zone&)>;

  ZoneInteractionContext(ImageViewBase& imageView, EditableZoneSet& zones);
  virtual ~ZoneInteractionContext() = default;

  ImageViewBase& imageView() { return m_imageView; }
  EditableZoneSet& zones() { return m_zones; }

  // Each throws boost::bad_function_call when its creator was set empty.
  virtual InteractionHandler* createDefaultInteraction() { return m_defaultInteractionCreator(); }
  // The state is passed along so that a new interaction can take the capture while it is being
  // constructed, as ZoneDragInteraction does.
  virtual InteractionHandler* createZoneCreationInteraction(InteractionState& interaction) {
    return m_zoneCreationInteractionCreator(interaction);
  }
  // The default interaction calls this both for an existing vertex and for one it has just
  // inserted into an edge.
  virtual InteractionHandler* createVertexDragInteraction(InteractionState& interaction,
                                                          const EditableSpline::Ptr& spline,
                                                          const SplineVertex::Ptr& vertex) {
    return m_vertexDragInteractionCreator(interaction, spline, vertex);
  }
  // Gets the zone itself for a move, or a fresh copy that is already in the set for a copying
  // drag.
  virtual InteractionHandler* createZoneDragInteraction(InteractionState& interaction,
                                                        const EditableSpline::Ptr& spline) {
    return m_zoneDragInteractionCreator(interaction, spline);
  }
  // Null when no zone is under the mouse.
  virtual InteractionHandler* createContextMenuInteraction(InteractionState& interaction) {
    return m_contextMenuInteractionCreator(interaction);
  }
  virtual void showPropertiesCommand(const EditableZoneSet::Zone& zone) {
    m_showPropertiesCommand(zone);
  }

  // Takes effect at the next create call; an interaction already running stays as it is. The same
  // holds for the other creators below.
  void setDefaultInteractionCreator(const DefaultInteractionCreator& creator) {
    m_defaultInteractionCreator = creator;
  }
  void setZoneCreationInteractionCreator(const ZoneCreationInteractionCreator& creator) {
    m_zoneCreationInteractionCreator = creator;
  }
  void setVertexDragInteractionCreator(const VertexDragInteractionCreator& creator) {
    m_vertexDragInteractionCreator = creator;
  }
  void setZoneDragInteractionCreator(const ZoneDragInteractionCreator& creator) {
    m_zoneDragInteractionCreator = creator;
  }
  void setContextMenuInteractionCreator(const ContextMenuInteractionCreator& creator) {
    m_contextMenuInteractionCreator = creator;
  }
  // An empty command makes showPropertiesCommand() throw boost::bad_function_call, so pass one
  // that does nothing to switch the properties off.
  void setShowPropertiesCommand(const ShowPropertiesCommand& command) {
    m_showPropertiesCommand = command;
  }

  ZoneCreationMode zoneCreationMode() const { return m_zoneCreationMode; }
  // Only stores the value; ZoneEditorBase calls it first and then tells its listeners itself.
  void setZoneCreationMode(ZoneCreationMode mode) { m_zoneCreationMode = mode; }

 private:
  InteractionHandler* createStandardDefaultInteraction();
  InteractionHandler* createStandardZoneCreationInteraction(InteractionState& interaction);
  InteractionHandler* createStandardVertexDragInteraction(InteractionState& interaction,
                                                          const EditableSpline::Ptr& spline,
                                                          const SplineVertex::Ptr& vertex);
  InteractionHandler* createStandardZoneDragInteraction(InteractionState& interaction,
                                                        const EditableSpline::Ptr& spline);
  InteractionHandler* createStandardContextMenuInteraction(InteractionState& interaction);

  ImageViewBase& m_imageView;
  EditableZoneSet& m_zones;
  DefaultInteractionCreator m_defaultInteractionCreator;
  ZoneCreationInteractionCreator m_zoneCreationInteractionCreator;
  VertexDragInteractionCreator m_vertexDragInteractionCreator;
  ZoneDragInteractionCreator m_zoneDragInteractionCreator;
  ContextMenuInteractionCreator m_contextMenuInteractionCreator;
  ShowPropertiesCommand m_showPropertiesCommand;
  // Read by ZoneDefaultInteraction when the button is pressed, so a change of mode applies from
  // the next press on.
  ZoneCreationMode m_zoneCreationMode = Polygonal;
};
