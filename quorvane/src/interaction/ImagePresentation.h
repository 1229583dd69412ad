#pragma once

#include <QPolygonF>
#include <QRectF>
#include <QTransform>

// How a view shows its page: the image mapped into a virtual space, the part of it shown (the
// crop area) and the part fitted into the viewport at zoom 1 (the display area).
class ImagePresentation {
 public:
  ImagePresentation(const QTransform& imageToVirtual, const QPolygonF& virtualCropArea)
      : ImagePresentation(imageToVirtual, virtualCropArea, virtualCropArea.boundingRect()) {}
  ImagePresentation(const QTransform& imageToVirtual, const QPolygonF& virtualCropArea,
                    const QRectF& virtualDisplayArea)
      : m_imageToVirtual(imageToVirtual),
        m_virtualCropArea(virtualCropArea),
        m_virtualDisplayArea(virtualDisplayArea) {}

  const QTransform& transform() const { return m_imageToVirtual; }
  const QPolygonF& cropArea() const { return m_virtualCropArea; }
  const QRectF& displayArea() const { return m_virtualDisplayArea; }

 private:
  QTransform m_imageToVirtual;
  QPolygonF m_virtualCropArea;
  QRectF m_virtualDisplayArea;
};
