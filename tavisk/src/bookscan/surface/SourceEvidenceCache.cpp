/*
 * Measures where a photograph carries ink and keeps the costly results for reuse while a scope is
 * open. SourceEvidenceCache makes a shared State current on its thread, and
 * withSourceEvidenceCache carries that State into tasks run on other threads. The cached lookups
 * find it through cacheOfPhotograph, fill it on first use under its mutexes and compute directly
 * when the current State belongs to another photograph. touchesPolygon then answers from a
 * finished mask without touching the cache.
 */
#include "bookscan/surface/SourceEvidenceCache.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <stdexcept>

#include "bookscan/surface/CredibleInk.h"

namespace quendal::bookscan {

struct SourceEvidenceCache::State {
  cv::Mat source;    // the key; holding it keeps the buffer from being reused while cached
  std::mutex mutex;  // guards exclusion and evidence; taken before imagesMutex, never after
  cv::Mat exclusion;
  std::optional<GutterInkEvidence> evidence;
  std::mutex imagesMutex;  // guards grey and credibleInk
  cv::Mat grey;
  std::optional<CredibleInkImage> credibleInk;
};

namespace {

// A new thread starts with none, so work handed to another thread finds the cache only if its task
// was wrapped by withSourceEvidenceCache.
thread_local std::shared_ptr<SourceEvidenceCache::State> currentEvidenceCache;

// Compares the buffer and its layout, not the pixels: a clone of the photograph misses the cache,
// and pixels changed in place go unnoticed.
bool sameEvidencePhotograph(const cv::Mat& a, const cv::Mat& b) {
  return a.data == b.data && a.rows == b.rows && a.cols == b.cols && a.type() == b.type() &&
         a.step[0] == b.step[0];
}

bool sameExclusionMask(const cv::Mat& a, const cv::Mat& b) {
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  if (a.size() != b.size() || a.type() != b.type()) return false;
  // Compared row by row because the rows of a cv::Mat may have padding between them.
  const size_t rowBytes = a.cols * a.elemSize();
  for (int y = 0; y < a.rows; ++y)
    if (!std::equal(a.ptr(y), a.ptr(y) + rowBytes, b.ptr(y))) return false;
  return true;
}

std::shared_ptr<SourceEvidenceCache::State> cacheOfPhotograph(const cv::Mat& source) {
  std::shared_ptr<SourceEvidenceCache::State> cache = currentEvidenceCache;
  if (!cache || !sameEvidencePhotograph(cache->source, source)) return nullptr;
  return cache;
}

// Copying a cv::Mat shares its pixels, so the mask is cloned; otherwise a caller writing into its
// result would change the cached one.
GutterInkEvidence copyOfEvidence(const GutterInkEvidence& evidence) {
  GutterInkEvidence copy = evidence;
  copy.inkMask = evidence.inkMask.clone();
  return copy;
}

}  // namespace

GutterInkEvidence gutterInkEvidence(const cv::Mat& source, const cv::Mat& exclusionMask) {
  if (source.empty() || source.type() != CV_8UC3 || source.cols < 2 || source.rows < 2)
    throw std::invalid_argument("Gutter ink evidence requires a nonempty BGR image");
  if (!exclusionMask.empty() &&
      (exclusionMask.type() != CV_8UC1 || exclusionMask.size() != source.size()))
    throw std::invalid_argument("Crease evidence must have uint8 source dimensions");
  const CredibleInkImage reduced = cachedCredibleInk(source);
  const cv::Size size = reduced.ink.size();
  GutterInkEvidence evidence;
  // The measurement may be the cached one, whose pixels must stay as they are, so the edits below
  // go into a clone.
  evidence.inkMask = reduced.ink.clone();
  if (!exclusionMask.empty()) {
    cv::Mat excluded;
    cv::resize(exclusionMask, excluded, size, 0, 0, cv::INTER_AREA);
    evidence.inkMask.setTo(0, excluded > 0);
  }
  if (size != source.size()) {
    // Thin strokes that the reduction would erase are found at full size and carried over.
    cv::Mat full = credibleInkMask(cachedSourceGrey(source));
    // The exclusion is applied again here because the carry-over below comes after the reduced one
    // and would bring the crease's ink back.
    if (!exclusionMask.empty()) full.setTo(0, exclusionMask);
    cv::Mat share, reducedShare;
    // Floats keep faint shares alive: one ink pixel in a 30 x 30 block averages 0.0011, still
    // above zero, whereas in 8 bits 255 / 900 would round to 0.
    full.convertTo(share, CV_32F, 1.0 / 255);
    cv::resize(share, reducedShare, size, 0, 0, cv::INTER_AREA);
    evidence.inkMask.setTo(255, reducedShare > 0);
  }
  evidence.sourceWidth = source.cols;
  evidence.sourceHeight = source.rows;
  evidence.scaleX = static_cast<double>(size.width) / source.cols;
  evidence.scaleY = static_cast<double>(size.height) / source.rows;
  return evidence;
}

cv::Mat cachedSourceGrey(const cv::Mat& source) {
  const std::shared_ptr<SourceEvidenceCache::State> cache = cacheOfPhotograph(source);
  cv::Mat grey;
  if (!cache) {
    cv::cvtColor(source, grey, cv::COLOR_BGR2GRAY);
    return grey;
  }
  std::lock_guard lock(cache->imagesMutex);
  if (cache->grey.empty()) cv::cvtColor(source, cache->grey, cv::COLOR_BGR2GRAY);
  return cache->grey;
}

CredibleInkImage cachedCredibleInk(const cv::Mat& source) {
  const std::shared_ptr<SourceEvidenceCache::State> cache = cacheOfPhotograph(source);
  if (!cache) return measureCredibleInk(source);
  std::lock_guard lock(cache->imagesMutex);
  // Runs with imagesMutex held, so measureCredibleInk must not ask for this photograph's cached
  // images: the mutex is not recursive. If it throws, the entry stays empty and the next call
  // tries again.
  if (!cache->credibleInk) cache->credibleInk = measureCredibleInk(source);
  return *cache->credibleInk;
}

GutterInkEvidence cachedGutterInkEvidence(const cv::Mat& source, const cv::Mat& exclusionMask) {
  const std::shared_ptr<SourceEvidenceCache::State> cache = cacheOfPhotograph(source);
  if (!cache) return gutterInkEvidence(source, exclusionMask);
  // Held during the whole measurement, so a second task with the same mask waits and then copies
  // the result. gutterInkEvidence locks imagesMutex meanwhile, which is why the two mutexes are
  // separate.
  std::lock_guard lock(cache->mutex);
  if (cache->evidence && sameExclusionMask(cache->exclusion, exclusionMask))
    return copyOfEvidence(*cache->evidence);
  // There is one entry, replaced when the mask differs. Emptying it first means a throw below
  // cannot leave old evidence beside a new exclusion.
  cache->evidence.reset();
  GutterInkEvidence evidence = gutterInkEvidence(source, exclusionMask);
  cache->exclusion = exclusionMask.clone();
  cache->evidence = copyOfEvidence(evidence);
  return evidence;
}

bool GutterInkEvidence::touchesPolygon(const std::vector<cv::Point2f>& polygon,
                                       int dilation) const {
  // True is the cautious answer here: whatever cannot be judged counts as touching ink. A negative
  // dilation is accepted and treated as 0.
  if (inkMask.empty() || inkMask.type() != CV_8UC1 || polygon.size() < 3 || sourceWidth <= 1 ||
      sourceHeight <= 1 || !std::isfinite(scaleX) || !std::isfinite(scaleY) || scaleX <= 0 ||
      scaleY <= 0 || dilation > 8)
    return true;
  std::vector<cv::Point2f> mapped;
  for (const cv::Point2f& p : polygon) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < 0 || p.y < 0 || p.x > sourceWidth - 1 ||
        p.y > sourceHeight - 1)
      return true;
    // Maps pixel centres, not corners: at scale 0.25, x = 10 becomes 10.5 * 0.25 - 0.5 = 2.125.
    mapped.emplace_back(static_cast<float>((p.x + 0.5) * scaleX - 0.5),
                        static_cast<float>((p.y + 0.5) * scaleY - 0.5));
  }
  std::vector<cv::Point2f> hull;
  cv::convexHull(mapped, hull);
  if (hull.size() < 3 || std::abs(cv::contourArea(hull)) < 1e-8) return true;
  // The margin leaves room for the dilation and for rounding at the outline, so the box does not
  // cut off the grown area.
  const int grow = std::max(dilation, 0) + 2;
  cv::Rect box = cv::boundingRect(hull);
  box = cv::Rect(box.x - grow, box.y - grow, box.width + 2 * grow, box.height + 2 * grow) &
        cv::Rect(0, 0, inkMask.cols, inkMask.rows);
  if (box.empty()) return true;
  // Most cells a gutter check asks about are blank paper: without ink in the box, none can lie
  // inside the polygon.
  if (cv::countNonZero(inkMask(box)) == 0) return false;
  cv::Mat area = cv::Mat::zeros(box.size(), CV_8U);
  std::vector<cv::Point> fixed;
  // Coordinates carry 8 fractional bits, matching the shift passed to fillConvexPoly: 2.125
  // becomes 544.
  for (const cv::Point2f& p : hull)
    fixed.emplace_back(cvRound((p.x - box.x) * 256), cvRound((p.y - box.y) * 256));
  cv::fillConvexPoly(area, fixed, cv::Scalar(255), cv::LINE_8, 8);
  if (dilation > 0)
    cv::dilate(area, area, cv::Mat::ones(2 * dilation + 1, 2 * dilation + 1, CV_8U));
  return cv::countNonZero(area & inkMask(box)) > 0;
}

SourceEvidenceCache::SourceEvidenceCache(const cv::Mat& source)
    : state_(cacheOfPhotograph(source)), previous_(currentEvidenceCache) {
  // A scope inside one for the same photograph (a detection inside processing) shares what the
  // outer one has measured already.
  if (!state_) {
    state_ = std::make_shared<State>();
    state_->source = source;
  }
  // Both members were initialised from the current cache before this line replaces it, so
  // previous_ still names the outer scope's cache.
  currentEvidenceCache = state_;
}

// Restores without checking, so scopes must close in reverse order and on the thread that opened
// them.
SourceEvidenceCache::~SourceEvidenceCache() { currentEvidenceCache = previous_; }

std::function<void()> withSourceEvidenceCache(std::function<void()> task) {
  std::shared_ptr<SourceEvidenceCache::State> cache = currentEvidenceCache;
  if (!cache) return task;
  return [cache = std::move(cache), task = std::move(task)]() {
    // The destructor puts the running thread's own cache back even when the task throws, so a
    // reused thread does not keep this photograph current.
    struct Restore {
      std::shared_ptr<SourceEvidenceCache::State> previous;
      ~Restore() { currentEvidenceCache = std::move(previous); }
    } restore{currentEvidenceCache};
    currentEvidenceCache = cache;
    task();
  };
}

}  // namespace quendal::bookscan
