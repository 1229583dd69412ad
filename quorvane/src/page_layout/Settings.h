#pragma once

class PathRemapper;

namespace page_layout {

// The stage's per-page parameters; the stage stores none yet, so there is nothing to keep.
class Settings {
 public:
  void clear() {}
  void remapPaths(const PathRemapper&) {}
};

}  // namespace page_layout
