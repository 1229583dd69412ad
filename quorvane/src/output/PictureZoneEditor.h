#pragma once

#include <QPixmap>
#include <QPolygonF>
#include <QTimer>
#include <QTransform>
#include <memory>

#include "core/PageId.h"
#include "imaging/BinaryImage.h"
#include "interaction/DragHandler.h"
#include "interaction/ZoomHandler.h"
#include "zones/ZoneEditorBase.h"

namespace output {

class Settings;

// The "Picture Zones" view of mixed pages: the original image with the page's picture mask as
// a pulsing tint, and zones, in original-image coordinates, that add to or take from the mask.
// The tint is built for each view transform in the background once the view has kept still.
class PictureZoneEditor : public ZoneEditorBase {
  Q_OBJECT

 public:
  // `pictureMask` is in output coordinates, white over pictures.
  PictureZoneEditor(const QImage& originalImage, const ImageOrPixmap& downscaled,
                    const imageproc::BinaryImage& pictureMask, const QTransform& imageToVirtual,
                    const QPolygonF& virtualDisplayArea, const PageId& pageId,
                    std::shared_ptr<Settings> settings);
  // The zones' default properties reach the store.
  ~PictureZoneEditor() override;

  static constexpr int kBuildDelayMs = 150;
  static constexpr int kAnimationStepMs = 120;

  // The tint is drawn: built for the current view transform.
  bool screenMaskShown() const {
    return !m_screenMask.isNull() && m_screenMaskXform == virtualToWidget();
  }
  int animationPhase() const { return m_animationPhase; }
  // Opens the properties dialog of a zone (the context menu's "Properties").
  void showZoneProperties(const EditableZoneSet::Zone& zone);

 signals:
  void invalidateThumbnail(const PageId& pageId);

 protected:
  void onPaint(QPainter& painter, const ::InteractionState& interaction) override;

 private slots:
  void commitZones();
  void updateRequested();
  void advancePictureMaskAnimation();
  void initiateBuildingScreenPictureMask();

 private:
  class MaskTransformTask;
  class MaskResult;

  void paintMaskOverlay(QPainter& painter);
  void paintZoneLayers(QPainter& painter);
  void cancelMaskTask();
  void screenMaskReady(const QImage& image, const QPoint& origin);

  DragHandler m_dragHandler;
  ZoomHandler m_zoomHandler;
  imageproc::BinaryImage m_pictureMask;
  QPixmap m_screenMask;
  QPoint m_screenMaskOrigin;
  QTransform m_screenMaskXform;
  QTransform m_pendingXform;
  QTimer m_buildingTimer;
  QTimer m_animationTimer;
  int m_animationPhase = 270;
  std::shared_ptr<MaskResult> m_maskResult;
  PageId m_pageId;
  std::shared_ptr<Settings> m_settings;
};

}  // namespace output
