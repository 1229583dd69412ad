// The view arithmetic of the live preview, free of OpenGL so it can be tested alone: the
// image-to-widget transform built from zoom and pan, the fit scale, the zoom bounds and the pan
// limits. Every operation reports what changed so the widget can announce it.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QTransform>

class PreviewTransform {
 public:
  struct Changes {
    bool zoom = false;
    bool minZoom = false;
    bool transform = false;
    Changes& operator|=(const Changes& other);
  };

  static constexpr float kMaxZoom = 5.0f;
  static constexpr float kZoomStep = 0.1f;

  QSize frameSize() const { return frameSize_; }
  bool hasFrame() const { return !frameSize_.isEmpty(); }
  QSizeF widgetSize() const { return widgetSize_; }
  float zoom() const { return zoom_; }
  float minZoom() const { return minZoom_; }
  float maxZoom() const { return kMaxZoom; }
  QPointF panOffset() const { return pan_; }
  QTransform transform() const { return transform_; }
  QRectF imageRect() const { return imageRect_; }

  // A frame of a new size snaps to fit and centres; one of the same size changes nothing.
  Changes setFrameSize(const QSize& size);
  Changes setWidgetSize(const QSizeF& size);
  // Drops the frame; the transform falls back to the identity. Zoom and fit stay.
  Changes clearFrame();

  Changes setZoom(float zoom);
  // Zooms keeping the frame point under `anchor` (widget coordinates) in place.
  Changes zoomAt(float zoom, const QPointF& anchor);
  Changes fitToWindow();
  Changes panBy(const QPointF& delta);
  // Pan offset relative to the offset a gesture started with.
  Changes setPanOffset(const QPointF& offset);
  Changes resetPan();

  // How far the frame may move from the centre on each axis, at the current zoom.
  QPointF panLimits() const { return panLimitsAt(zoom_); }
  // The zoomed frame overflows the widget by more than half a pixel on some axis.
  bool canPan() const;
  QPointF mapToImage(const QPointF& widgetPos) const;
  bool containsImagePoint(const QPointF& imagePos) const;
  QTransform buildTransform(float zoom, const QPointF& pan) const;

 private:
  QPointF panLimitsAt(float zoom) const;
  float boundedZoom(float zoom) const;
  bool isCurrentZoom(float target) const;
  // Restores the invariants (zoom bounds, pan limits) and rebuilds the transform.
  Changes update();

  QSize frameSize_;
  QSizeF widgetSize_;
  float zoom_ = 1.0f;
  float minZoom_ = 1.0f;
  QPointF pan_;
  QTransform transform_;
  QRectF imageRect_;
};
