#pragma once

#include <QCoreApplication>
#include <memory>

#include "interaction/InteractionCaptor.h"
#include "interaction/InteractionHandler.h"
#include "zones/EditableZoneSet.h"

class QShortcut;
class ZoneInteractionContext;

namespace output {

class FillColorProperty;

// Takes a fill zone's colour from the screen: the middle colour (by Morton code) of a disc of
// 149 pixels under the cursor. Escape leaves without a change.
class ColorPickupInteraction : public InteractionHandler {
  Q_DECLARE_TR_FUNCTIONS(ColorPickupInteraction)

 public:
  ColorPickupInteraction(EditableZoneSet& zones, ZoneInteractionContext& context);
  ~ColorPickupInteraction() override;

  void startInteraction(const EditableZoneSet::Zone& zone, InteractionState& interaction);
  bool isActive(const InteractionState& interaction) const;

  // The colour at the 75th smallest Morton code of the disc in a 15 x 15 grab.
  static QColor pickedColor(const QImage& grab);

 protected:
  void onPaint(QPainter& painter, const InteractionState& interaction) override;
  void onMousePress(QMouseEvent* event, InteractionState& interaction) override;
  void onMouseMove(QMouseEvent* event, InteractionState& interaction) override;

 private:
  void takeColor();
  void switchToDefaultInteraction();

  EditableZoneSet& m_zones;
  ZoneInteractionContext& m_context;
  InteractionCaptor m_interaction;
  std::shared_ptr<FillColorProperty> m_fillColorProp;
  int m_dontDrawCircle = 0;
  std::unique_ptr<QShortcut> m_escapeShortcut;
};

}  // namespace output
