#pragma once

// The page-pass cache: the expensive part of a grid pass (model run, boundary composition,
// paired selection, joint surface and rigid bands) kept per page while one photo is processed,
// so a second pass over the same photo, model and settings starts at the glyph stage. A cache is
// the calling thread's current one for its lifetime; tasks started through launchWithPageCache
// see it too.

#include <array>
#include <cstddef>
#include <functional>
#include <future>
#include <mutex>
#include <opencv2/core.hpp>
#include <optional>
#include <vector>

#include "bookscan/gridpass/UVDoc.h"
#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/surface/BookPageSurface.h"
#include "bookscan/textrows/TextGeometryComparison.h"
#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

struct UVDocPageCacheEntry {
  std::optional<PageGeometry> geometry;  // its crease mask a deep copy
  std::array<cv::Point2f, 4> quad{};     // finds the entry a later store replaces
  UVDocConfig config;
  BookPageSurface surface;
  BookPageSurface analysisSurface;
  cv::Matx33d transform = cv::Matx33d::zeros();  // model frame to source
  UVDocResult result;                            // after the rigid bands
  UVDocResult established;                       // the established candidate
  UVDocResult selected;                          // before the joint text surface
  UVDocResult beforeRigid;                       // before the rigid bands
  TextGeometryComparison verdict;
  bool jointAdopted = false;
  bool rigidAdopted = false;
};

class TAVISK_API UVDocPageCache {
 public:
  // Keyed on the photo's data pointer, size, row step and type; installs itself as this
  // thread's current cache until it is destroyed (on the same thread).
  explicit UVDocPageCache(const cv::Mat& source);
  ~UVDocPageCache();
  UVDocPageCache(const UVDocPageCache&) = delete;
  UVDocPageCache& operator=(const UVDocPageCache&) = delete;

  // Whether the cache was made for this very cv::Mat (equal pixels elsewhere do not count).
  bool holds(const cv::Mat& source) const;
  // A copy of the first entry computed with the same model, threads, pixel limit, text geometry
  // and tile for the same page geometry; its grids are its own.
  std::optional<UVDocPageCacheEntry> find(const UVDocConfig& config,
                                          const PageGeometry& page) const;
  // Stores the entry for the page: replaces the one of the same corner quad, else evicts the
  // oldest of two. Its four results are detached from the live ones.
  void store(const PageGeometry& page, UVDocPageCacheEntry entry);
  std::size_t size() const;

 private:
  UVDocPageCache* previous;
  const void* sourceData;
  int width;
  int height;
  std::size_t rowStep;
  int type;
  std::vector<UVDocPageCacheEntry> entries;  // at most two: the pages of one spread
  mutable std::mutex mutex;
};

// This thread's current cache, or null.
UVDocPageCache* currentUVDocPageCache();

// Runs the task with the cache current on this thread, then puts this thread's own cache back,
// also when the task throws (the exception continues).
void runWithPageCache(UVDocPageCache* cache, const std::function<void()>& task);

// launchAsync with the caller's current cache installed on the task's thread while the task
// runs; the task thread's own pointer comes back afterwards, also when the task throws.
TAVISK_API std::future<void> launchWithPageCache(std::function<void()> task);

// True only when the slot holds a geometry equal to page in every point (compared as floats, so
// a NaN never matches), size, curve, index and crease-mask byte.
TAVISK_API bool sameGeometry(const std::optional<PageGeometry>& slot, const PageGeometry& page);
// Stores a copy of page whose crease mask is a deep copy.
void rememberGeometry(std::optional<PageGeometry>& slot, const PageGeometry& page);

}  // namespace quendal::bookscan
