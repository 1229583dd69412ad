#pragma once

#include <QObject>

// The object itself when it is a T, otherwise the first T among its descendants, each child
// searched through before the next; null when there is none (or no object).
template <typename T>
T* findInObjectTree(QObject* object) {
  if (!object) {
    return nullptr;
  }
  if (auto* match = dynamic_cast<T*>(object)) {
    return match;
  }
  for (QObject* child : object->children()) {
    if (T* match = findInObjectTree<T>(child)) {
      return match;
    }
  }
  return nullptr;
}
