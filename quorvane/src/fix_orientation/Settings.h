#pragma once

#include <mutex>
#include <unordered_map>

#include "core/ImageId.h"
#include "core/OrthogonalRotation.h"

class PathRemapper;

namespace fix_orientation {

// The user's quarter turn of each image; shared by the GUI thread and the stage workers.
class Settings {
 public:
  void clear();
  void applyRotation(const ImageId& imageId, const OrthogonalRotation& rotation);
  // No turn for an image that has none stored.
  OrthogonalRotation getRotationFor(const ImageId& imageId) const;
  bool hasRotationFor(const ImageId& imageId) const;
  void remapPaths(const PathRemapper& remapper);
  // A copy, for writing the project.
  std::unordered_map<ImageId, OrthogonalRotation, ImageIdHash> rotations() const;

 private:
  mutable std::mutex m_mutex;  // guards m_perImageRotation
  std::unordered_map<ImageId, OrthogonalRotation, ImageIdHash> m_perImageRotation;
};

}  // namespace fix_orientation
