#include "interaction/ListenerSearch.h"

#include <QMainWindow>
#include <QObject>
#include <QStatusBar>

#include "interaction/ImageViewInfoListener.h"
#include "interaction/ZoneModeListener.h"

namespace {

template <typename Listener>
Listener* findListenerDepthFirst(QObject* object) {
  if (!object) return nullptr;
  if (auto* listener = dynamic_cast<Listener*>(object)) return listener;
  for (QObject* child : object->children()) {
    if (auto* listener = findListenerDepthFirst<Listener>(child)) return listener;
  }
  return nullptr;
}

}  // namespace

ImageViewInfoListener* findImageViewInfoListener(QObject* object) {
  return findListenerDepthFirst<ImageViewInfoListener>(object);
}

ZoneModeListener* findZoneModeListener(QObject* object) {
  return findListenerDepthFirst<ZoneModeListener>(object);
}

QStatusBar* existingStatusBar(QWidget* widget) {
  auto* mainWindow = widget ? qobject_cast<QMainWindow*>(widget->window()) : nullptr;
  if (!mainWindow) return nullptr;
  return mainWindow->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
}
