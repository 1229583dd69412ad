/*
 * Keeps a map from image to quarter turn behind one mutex, which each method holds for its whole
 * body. Page-based writes are reduced to the page's image, and reads return copies, so no
 * reference into the map outlives the lock.
 */
#include "fix_orientation/Settings.h"

#include "core/RemapIds.h"

namespace fix_orientation {

void Settings::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_perImageRotation.clear();
}

void Settings::setRotation(const ImageId& imageId, const OrthogonalRotation& rotation) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_perImageRotation[imageId] = rotation;
}

void Settings::setRotationForPages(const std::set<PageId>& pages,
                                   const OrthogonalRotation& rotation) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // One lock covers the whole set, so a reader sees all of the turns or none. Two pages of one
  // image write the same entry twice, with the same value.
  for (const PageId& page : pages) m_perImageRotation[page.imageId()] = rotation;
}

OrthogonalRotation Settings::rotationOf(const ImageId& imageId) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_perImageRotation.find(imageId);
  return it == m_perImageRotation.end() ? OrthogonalRotation() : it->second;
}

// Tells an image with no entry from one stored as upright; rotationOf() returns the same value for
// both.
bool Settings::isRotationUnset(const ImageId& imageId) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_perImageRotation.count(imageId) == 0;
}

void Settings::remapPaths(const PathRemapper& remapper) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Keys of an unordered_map cannot be changed in place, so a new map is built and swapped in. The
  // mutex is not recursive: the remapper must not call back into this object.
  std::unordered_map<ImageId, OrthogonalRotation, ImageIdHash> remapped;
  for (const auto& [id, rotation] : m_perImageRotation) {
    remapped.emplace(remapImageId(id, remapper), rotation);  // the first of a clash wins
  }
  m_perImageRotation = std::move(remapped);
}

std::unordered_map<ImageId, OrthogonalRotation, ImageIdHash> Settings::rotations() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_perImageRotation;
}

}  // namespace fix_orientation
