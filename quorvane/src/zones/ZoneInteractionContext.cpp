/*
 * Supplies the standard interaction for each step of zone editing. The creators start as lambdas
 * that forward to the createStandard methods, and the public create calls go through whichever
 * creator is set, so an editor can swap one step and keep the rest.
 */
#include "zones/ZoneInteractionContext.h"

#include "zones/ZoneContextMenuInteraction.h"
#include "zones/ZoneCreationInteraction.h"
#include "zones/ZoneDefaultInteraction.h"
#include "zones/ZoneDragInteraction.h"
#include "zones/ZoneVertexDragInteraction.h"

// The lambdas hold this, so they are valid only while the context stays at its address; those in a
// copy would go on making interactions for the original. The properties command starts as one that
// does nothing, so calling it before an editor sets its own has no effect instead of throwing.
ZoneInteractionContext::ZoneInteractionContext(ImageViewBase& imageView, EditableZoneSet& zones)
    : m_imageView(imageView),
      m_zones(zones),
      m_defaultInteractionCreator([this] { return createStandardDefaultInteraction(); }),
      m_zoneCreationInteractionCreator([this](InteractionState& interaction) {
        return createStandardZoneCreationInteraction(interaction);
      }),
      m_vertexDragInteractionCreator([this](InteractionState& interaction,
                                            const EditableSpline::Ptr& spline,
                                            const SplineVertex::Ptr& vertex) {
        return createStandardVertexDragInteraction(interaction, spline, vertex);
      }),
      m_zoneDragInteractionCreator(
          [this](InteractionState& interaction, const EditableSpline::Ptr& spline) {
            return createStandardZoneDragInteraction(interaction, spline);
          }),
      m_contextMenuInteractionCreator([this](InteractionState& interaction) {
        return createStandardContextMenuInteraction(interaction);
      }),
      m_showPropertiesCommand([](const EditableZoneSet::Zone&) {}) {}

InteractionHandler* ZoneInteractionContext::createStandardDefaultInteraction() {
  return new ZoneDefaultInteraction(*this);
}

InteractionHandler* ZoneInteractionContext::createStandardZoneCreationInteraction(
    InteractionState& interaction) {
  return new ZoneCreationInteraction(*this, interaction);
}

InteractionHandler* ZoneInteractionContext::createStandardVertexDragInteraction(
    InteractionState& interaction, const EditableSpline::Ptr& spline,
    const SplineVertex::Ptr& vertex) {
  return new ZoneVertexDragInteraction(*this, interaction, spline, vertex);
}

InteractionHandler* ZoneInteractionContext::createStandardZoneDragInteraction(
    InteractionState& interaction, const EditableSpline::Ptr& spline) {
  return new ZoneDragInteraction(*this, interaction, spline);
}

// Goes through a factory because a new expression could not give the null that stands for no zone
// under the mouse.
InteractionHandler* ZoneInteractionContext::createStandardContextMenuInteraction(
    InteractionState& interaction) {
  return ZoneContextMenuInteraction::create(*this, interaction);
}
