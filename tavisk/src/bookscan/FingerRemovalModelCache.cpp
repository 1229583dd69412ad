#include "bookscan/FingerRemovalModelCache.h"

#include <mutex>
#include <string>

namespace quendal::bookscan {
namespace {

struct FingerRemovalModelCache {
  std::mutex mutex;  // guards key
  std::string key;   // the model folder the cache was loaded from; empty when empty
};

FingerRemovalModelCache& fingerRemovalModelCache() {
  static FingerRemovalModelCache cache;
  return cache;
}

}  // namespace

void releaseFingerRemovalModels() {
  FingerRemovalModelCache& cache = fingerRemovalModelCache();
  std::lock_guard lock(cache.mutex);
  cache.key.clear();
}

}  // namespace quendal::bookscan
