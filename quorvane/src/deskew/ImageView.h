#pragma once

#include <QPixmap>
#include <QRectF>

#include "core/ImageTransformation.h"
#include "interaction/DragHandler.h"
#include "interaction/DraggablePoint.h"
#include "interaction/ImageViewBase.h"
#include "interaction/InteractionHandler.h"
#include "interaction/ObjectDragHandler.h"
#include "interaction/ZoomHandler.h"

namespace deskew {

// The page turned by its skew angle over a fixed grid, with two handles on a circle that turn
// it; Ctrl+Wheel (finer with Shift) and the "," and "." keys turn it too. The angle stays
// within 45 degrees either way and is reported once a drag ends, and after every wheel step or
// key press.
class ImageView : public ImageViewBase, private InteractionHandler {
  Q_OBJECT

 public:
  ImageView(const QImage& image, const QImage& downscaledImage, const ImageTransformation& xform);

  const ImageTransformation& xform() const { return m_xform; }
  // Where the handles turn, in widget coordinates.
  QRectF rotationCircleRect() const;

 signals:
  void manualDeskewAngleSet(double degrees);

 public slots:
  void manualDeskewAngleSetExternally(double degrees);
  void doRotateLeft();
  void doRotateRight();

 private:
  void onPaint(QPainter& painter, const InteractionState& interaction) override;
  void onWheel(QWheelEvent* event, InteractionState& interaction) override;

  QPointF handlePosition(int index) const;
  void handleMoveRequest(int index, const QPointF& position);
  void dragFinished();
  void rotateBy(double degrees);
  void setAngle(double degrees);
  ImagePresentation presentation() const;

  QPixmap m_handlePixmap;
  DraggablePoint m_handles[2];
  ObjectDragHandler m_handleInteractors[2];
  DragHandler m_dragHandler;
  ZoomHandler m_zoomHandler;
  ImageTransformation m_xform;
};

}  // namespace deskew
