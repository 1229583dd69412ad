#pragma once

#include <QPointF>
#include <QSizeF>
#include <vector>

#include "core/Dpi.h"

class ImageViewInfoListener;

// Tells the status-bar listeners of a view where the cursor is and how large the page is; the
// listeners are not owned.
class ImageViewInfoProvider {
 public:
  explicit ImageViewInfoProvider(const Dpi& dpi) : m_dpi(dpi) {}
  ImageViewInfoProvider(const ImageViewInfoProvider&) = delete;
  ImageViewInfoProvider& operator=(const ImageViewInfoProvider&) = delete;
  ~ImageViewInfoProvider();

  // The listener hears the resolution, size and position at once, in that order.
  void addListener(ImageViewInfoListener* listener);
  // Each listener is cleared before it is dropped.
  void removeAllListeners();

  void setMousePos(const QPointF& pos);
  void setPhysSize(const QSizeF& size);

  const Dpi& dpi() const { return m_dpi; }
  const QPointF& mousePos() const { return m_mousePos; }
  const QSizeF& physSize() const { return m_physSize; }

 private:
  std::vector<ImageViewInfoListener*> m_listeners;
  Dpi m_dpi;
  QPointF m_mousePos;
  QSizeF m_physSize;
};
