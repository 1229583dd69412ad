#include "bookscan/SealDetectorCache.h"

#include <mutex>
#include <string>

namespace quendal::bookscan {
namespace {

struct SealDetectorCache {
  std::mutex mutex;       // guards modelPath
  std::string modelPath;  // the model file the cache was loaded from; empty when empty
};

SealDetectorCache& sealDetectorCache() {
  static SealDetectorCache cache;
  return cache;
}

}  // namespace

void releaseSealDetectorCache() {
  SealDetectorCache& cache = sealDetectorCache();
  std::lock_guard lock(cache.mutex);
  cache.modelPath.clear();
}

}  // namespace quendal::bookscan
