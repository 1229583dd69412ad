#pragma once

#include <vector>

#include "interaction/ImageViewBase.h"
#include "interaction/InteractionHandler.h"
#include "zones/EditableZoneSet.h"
#include "zones/ZoneInteractionContext.h"

class QShortcut;
class ZoneModeListener;

// The image view on which zones are drawn and edited. Its own interaction handler is where the
// zone interactions replace one another; Z, X and C choose how new zones are drawn, and a
// ZoneModeListener in the host's status bar hears about it. A derived editor fills the zones,
// stores them on committed(), and links the handlers (see the constructor).
class ZoneEditorBase : public ImageViewBase, private InteractionHandler {
  Q_OBJECT

 public:
  ZoneEditorBase(const QImage& image, const ImageOrPixmap& downscaledImage,
                 const ImagePresentation& presentation, const Margins& margins = Margins());
  ~ZoneEditorBase() override;

  EditableZoneSet& zones() { return m_zones; }
  ZoneInteractionContext& context() { return m_context; }

 protected:
  // The handler under which the zone interactions live.
  InteractionHandler& zoneInteractionHandler() { return *this; }

  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void setZoneCreationMode(ZoneCreationMode mode);
  void stopModeListeners();

  EditableZoneSet m_zones;
  ZoneInteractionContext m_context;
  std::vector<ZoneModeListener*> m_modeListeners;
  QShortcut* m_polygonalShortcut;
  QShortcut* m_lassoShortcut;
  QShortcut* m_rectangularShortcut;
};
