#pragma once

#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include "core/Dpi.h"
#include "core/OrthogonalRotation.h"

// How a page of the source image becomes a stage's working page: scaled to a common
// resolution, turned by a multiple of 90 degrees, cropped to the page outline, deskewed,
// cropped to the content and scaled to the output resolution. Each step is its own affine
// transform (products apply the left factor first); the crop areas are kept both in their
// step's coordinates and in final coordinates.
class ImageTransformation {
 public:
  ImageTransformation(const QRectF& sourceRect, const Dpi& sourceDpi);

  void scaleToDpi(const Dpi& dpi);
  void setOrthogonalTurn(const OrthogonalRotation& rotation);
  void setPageArea(const QPolygonF& area);
  void setSkewAngle(double degrees);
  void setContentArea(const QPolygonF& area);
  void scaleResultToDpi(const Dpi& dpi);

  const QTransform& preScaleTransform() const { return m_preScale; }
  const QTransform& preRotateTransform() const { return m_preRotate; }
  const QTransform& preCropTransform() const { return m_preCrop; }
  const QTransform& postRotateTransform() const { return m_postRotate; }
  const QTransform& postCropTransform() const { return m_postCrop; }
  const QTransform& postScaleTransform() const { return m_postScale; }
  // Source image coordinates to final coordinates, and back.
  const QTransform& transform() const { return m_transform; }
  const QTransform& inverseTransform() const { return m_inverse; }
  double postRotation() const { return m_postRotation; }
  const QRectF& sourceRect() const { return m_sourceRect; }
  const QRectF& resultingRect() const { return m_resultingRect; }
  const QPolygonF& preCropArea() const { return m_preCropArea; }
  const QPolygonF& resultingPreCropArea() const { return m_resultingPreCropArea; }
  const QPolygonF& postCropArea() const { return m_postCropArea; }
  const QPolygonF& resultingPostCropArea() const { return m_resultingPostCropArea; }
  const Dpi& sourceDpi() const { return m_sourceDpi; }
  const Dpi& preScaledDpi() const { return m_preScaledDpi; }
  const Dpi& postScaledDpi() const { return m_postScaledDpi; }
  const OrthogonalRotation& preRotation() const { return m_preRotation; }

 private:
  QTransform postRotationTransform(double degrees) const;
  QTransform postScaleTransform(const Dpi& dpi) const;
  void resetAfterPreCrop();
  void update();

  QTransform m_preScale;
  QTransform m_preRotate;
  QTransform m_preCrop;
  QTransform m_postRotate;
  QTransform m_postCrop;
  QTransform m_postScale;
  QTransform m_transform;
  QTransform m_inverse;
  double m_postRotation = 0;
  QRectF m_sourceRect;
  QRectF m_resultingRect;
  QPolygonF m_preCropArea;
  QPolygonF m_resultingPreCropArea;
  QPolygonF m_postCropArea;
  QPolygonF m_resultingPostCropArea;
  Dpi m_sourceDpi;
  Dpi m_preScaledDpi;
  Dpi m_postScaledDpi;
  OrthogonalRotation m_preRotation;
};
