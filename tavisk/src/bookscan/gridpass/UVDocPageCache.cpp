/*
 * Keeps up to two page entries for one photo and publishes the cache through a thread-local
 * pointer. The constructor saves the previous pointer and the destructor puts it back, so nested
 * caches on a thread must end in reverse order. find and store share the entries under a mutex and
 * detach the result matrices on the way out and in. A launched task carries the bare pointer, so
 * the cache must outlive it.
 */
#include "bookscan/gridpass/UVDocPageCache.h"

#include <cstring>
#include <utility>

#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/UVDocResult.h"

namespace quendal::bookscan {
namespace {

thread_local UVDocPageCache* currentPageCache = nullptr;

// Settings such as glyphGeometry and maxSide are not compared: the page pass applies them after
// the cached stages, so an entry serves under different values of them.
bool sameCachedConfig(const UVDocConfig& a, const UVDocConfig& b) {
  return a.modelPath == b.modelPath && a.modelIdentity == b.modelIdentity &&
         a.threads == b.threads && a.pixelLimit == b.pixelLimit &&
         a.textGeometry == b.textGeometry && a.tile == b.tile;
}

bool sameMatrixBytes(const cv::Mat& a, const cv::Mat& b) {
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  if (a.dims != 2 || b.dims != 2 || a.size() != b.size() || a.type() != b.type()) return false;
  // Rows are compared one by one because a matrix may have padding between them; the padding does
  // not count.
  const std::size_t rowBytes = static_cast<std::size_t>(a.cols) * a.elemSize();
  for (int y = 0; y < a.rows; ++y) {
    if (std::memcmp(a.ptr(y), b.ptr(y), rowBytes) != 0) return false;
  }
  return true;
}

// The entry's results get grids and correction grids of their own, so that what the pass does
// with a live result never reaches the cache, nor the other way round.
void detachResults(UVDocPageCacheEntry& entry) {
  entry.result = detachResultMatrices(std::move(entry.result));
  entry.established = detachResultMatrices(std::move(entry.established));
  entry.selected = detachResultMatrices(std::move(entry.selected));
  entry.beforeRigid = detachResultMatrices(std::move(entry.beforeRigid));
}

// Puts the captured cache in force on this thread for the task, then the thread's own back.
class InstalledPageCache {
 public:
  explicit InstalledPageCache(UVDocPageCache* cache) : saved(currentPageCache) {
    currentPageCache = cache;
  }
  ~InstalledPageCache() { currentPageCache = saved; }
  InstalledPageCache(const InstalledPageCache&) = delete;
  InstalledPageCache& operator=(const InstalledPageCache&) = delete;

 private:
  UVDocPageCache* saved;
};

}  // namespace

UVDocPageCache::UVDocPageCache(const cv::Mat& source)
    : previous(currentPageCache),
      sourceData(source.data),
      width(source.cols),
      height(source.rows),
      rowStep(source.step[0]),
      type(source.type()) {
  currentPageCache = this;
}

UVDocPageCache::~UVDocPageCache() { currentPageCache = previous; }

// The cache holds the photo's address, not a reference to its pixels. The photo must stay alive
// and unchanged while the cache is used, since a changed pixel would still match here.
bool UVDocPageCache::holds(const cv::Mat& source) const {
  return source.data == sourceData && source.cols == width && source.rows == height &&
         source.step[0] == rowStep && source.type() == type;
}

std::optional<UVDocPageCacheEntry> UVDocPageCache::find(const UVDocConfig& config,
                                                        const PageGeometry& page) const {
  std::optional<UVDocPageCacheEntry> found;
  {
    const std::lock_guard<std::mutex> lock(mutex);
    for (const UVDocPageCacheEntry& entry : entries) {
      if (sameCachedConfig(entry.config, config) && sameGeometry(entry.geometry, page)) {
        found = entry;
        break;
      }
    }
  }
  // The copy made under the lock shares its matrix buffers with the entry; copying the pixels
  // waits until the lock is released.
  if (found) detachResults(*found);
  return found;
}

void UVDocPageCache::store(const PageGeometry& page, UVDocPageCacheEntry entry) {
  rememberGeometry(entry.geometry, page);
  entry.quad = page.quad;
  detachResults(entry);
  const std::lock_guard<std::mutex> lock(mutex);
  for (UVDocPageCacheEntry& held : entries) {
    // The quad alone decides replacement, while find compares settings and full geometry. A page
    // stored again under other settings therefore takes over its old slot and does not push out
    // the other page.
    if (held.quad == page.quad) {
      held = std::move(entry);
      return;
    }
  }
  // With A and B held, storing C leaves B and C. A replaced entry keeps its position, so age
  // counts from the first insertion.
  if (entries.size() >= 2) entries.erase(entries.begin());
  entries.push_back(std::move(entry));
}

std::size_t UVDocPageCache::size() const {
  const std::lock_guard<std::mutex> lock(mutex);
  return entries.size();
}

UVDocPageCache* currentUVDocPageCache() { return currentPageCache; }

void runWithPageCache(UVDocPageCache* cache, const std::function<void()>& task) {
  const InstalledPageCache installed(cache);
  task();
}

std::future<void> launchWithPageCache(std::function<void()> task) {
  // Read here on the caller's thread; inside the task the same variable would be the worker's own.
  UVDocPageCache* const cache = currentPageCache;
  return launchAsync([cache, task = std::move(task)] { runWithPageCache(cache, task); });
}

bool sameGeometry(const std::optional<PageGeometry>& slot, const PageGeometry& page) {
  return slot && slot->outline == page.outline && slot->quad == page.quad &&
         slot->outputWidth == page.outputWidth && slot->outputHeight == page.outputHeight &&
         slot->boundaries == page.boundaries && slot->analysisInnerEdge == page.analysisInnerEdge &&
         slot->analysisInnerEdgeIndex == page.analysisInnerEdgeIndex &&
         sameMatrixBytes(slot->creaseMask, page.creaseMask);
}

void rememberGeometry(std::optional<PageGeometry>& slot, const PageGeometry& page) {
  slot = page;
  // The assignment above shares the mask's buffer with the live page; the clone separates them.
  slot->creaseMask = page.creaseMask.clone();
}

}  // namespace quendal::bookscan
