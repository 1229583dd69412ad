#pragma once

#include <QPolygonF>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "core/AutoManualMode.h"
#include "core/DeviationMap.h"
#include "core/OrthogonalRotation.h"
#include "core/PageId.h"

class PathRemapper;

namespace deskew {

// What a stored angle was found for: the page outline and the image's quarter turn.
struct Dependencies {
  QPolygonF pageOutline;
  OrthogonalRotation rotation;
};

struct Params {
  double angleDegrees = 0;
  Dependencies dependencies;
  AutoManualMode mode = AutoManualMode::MODE_AUTO;
};

// The deskew angle of each page, with the deviation of the angles across pages; shared by the
// GUI thread and the stage workers.
class Settings {
 public:
  void clear();
  void setPageParams(const PageId& pageId, const Params& params);
  std::optional<Params> getPageParams(const PageId& pageId) const;
  // How far the page's angle lies from the mean of all pages' angles.
  double deviationOf(const PageId& pageId);
  void remapPaths(const PathRemapper& remapper);

 private:
  mutable std::mutex m_mutex;  // guards both maps
  std::unordered_map<PageId, Params, PageIdHash> m_perPageParams;
  DeviationMap m_deviations;
};

}  // namespace deskew
