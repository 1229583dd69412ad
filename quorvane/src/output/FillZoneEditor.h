#pragma once

#include <QColor>
#include <boost/function.hpp>
#include <memory>

#include "core/PageId.h"
#include "interaction/DragHandler.h"
#include "interaction/ZoomHandler.h"
#include "output/ColorPickupInteraction.h"
#include "zones/ZoneEditorBase.h"

namespace output {

class Settings;

// The "Fill Zones" view: zones drawn on the output image, painted in their fill colours, which
// may be picked from the screen. Zones are stored in source coordinates at every edit.
class FillZoneEditor : public ZoneEditorBase {
  Q_OBJECT

 public:
  using PointMapper = boost::function<QPointF(const QPointF&)>;

  FillZoneEditor(const QImage& outputImage, const ImageOrPixmap& downscaledImage,
                 const PointMapper& originalToOutput, const PointMapper& outputToOriginal,
                 const PageId& pageId, std::shared_ptr<Settings> settings);
  // A picked colour becomes the stored default for new zones.
  ~FillZoneEditor() override;

  // How a fill colour shows on the output image's format: black or white on 1-bit pages, grey
  // on grey ones.
  static QColor adjustedColor(QImage::Format format, bool grayPalette, const QColor& color);

 signals:
  void invalidateThumbnail(const PageId& pageId);

 protected:
  void onPaint(QPainter& painter, const ::InteractionState& interaction) override;

 private slots:
  void commitZones();

 private:
  ::InteractionHandler* createContextMenuInteraction(InteractionState& interaction);
  ::InteractionHandler* startColorPickup(const EditableZoneSet::Zone& zone,
                                       InteractionState& interaction);

  DragHandler m_dragHandler;
  ZoomHandler m_zoomHandler;
  QImage::Format m_format;
  bool m_grayPalette;
  ColorPickupInteraction m_colorPickupInteraction;
  PointMapper m_originalToOutput;
  PointMapper m_outputToOriginal;
  PageId m_pageId;
  std::shared_ptr<Settings> m_settings;
};

}  // namespace output
