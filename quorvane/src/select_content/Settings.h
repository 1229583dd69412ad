#pragma once

class PathRemapper;

namespace select_content {

// The stage's per-page parameters; the stage stores none yet, so there is nothing to keep.
class Settings {
 public:
  void clear() {}
  void remapPaths(const PathRemapper&) {}
};

}  // namespace select_content
