/*
 * Holds the latest cursor position and page size and pushes each change to the registered
 * listeners.
 */
#include "interaction/ImageViewInfoProvider.h"

#include "interaction/ImageViewInfoListener.h"

ImageViewInfoProvider::~ImageViewInfoProvider() { removeAllListeners(); }

void ImageViewInfoProvider::addListener(ImageViewInfoListener* listener) {
  listener->updateDpi(m_dpi);
  listener->updatePhysSize(m_physSize);
  listener->updateMousePos(m_mousePos);
  m_listeners.push_back(listener);
}

void ImageViewInfoProvider::removeAllListeners() {
  // The member list is emptied before the calls, so a listener that reaches back here from
  // clearImageViewInfo() finds nobody registered and cannot disturb this loop.
  std::vector<ImageViewInfoListener*> listeners;
  listeners.swap(m_listeners);
  for (ImageViewInfoListener* listener : listeners) listener->clearImageViewInfo();
}

void ImageViewInfoProvider::setMousePos(const QPointF& pos) {
  m_mousePos = pos;
  for (ImageViewInfoListener* listener : m_listeners) listener->updateMousePos(pos);
}

void ImageViewInfoProvider::setPhysSize(const QSizeF& size) {
  m_physSize = size;
  for (ImageViewInfoListener* listener : m_listeners) listener->updatePhysSize(size);
}
