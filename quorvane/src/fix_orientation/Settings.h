#pragma once

#include <mutex>
#include <set>
#include <unordered_map>

#include "core/ImageId.h"
#include "core/OrthogonalRotation.h"
#include "core/PageId.h"

class PathRemapper;

namespace fix_orientation {

// The user's quarter turn of each image; shared by the GUI thread and the stage workers. The
// turn belongs to the image, so both pages split from it share one.
class Settings {
 public:
  void clear();
  void setRotation(const ImageId& imageId, const OrthogonalRotation& rotation);
  void setRotationForPages(const std::set<PageId>& pages, const OrthogonalRotation& rotation);
  // No turn for an image that has none stored.
  OrthogonalRotation rotationOf(const ImageId& imageId) const;
  bool isRotationUnset(const ImageId& imageId) const;
  void remapPaths(const PathRemapper& remapper);
  // A copy, for writing the project.
  std::unordered_map<ImageId, OrthogonalRotation, ImageIdHash> rotations() const;

 private:
  mutable std::mutex m_mutex;  // guards m_perImageRotation
  std::unordered_map<ImageId, OrthogonalRotation, ImageIdHash> m_perImageRotation;
};

}  // namespace fix_orientation
