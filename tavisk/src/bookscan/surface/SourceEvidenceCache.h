#pragma once

// Whether printed matter lies inside a region of the photograph: a reduced ink mask of the whole
// photograph, computed once per open scope and shared by the page tasks of one spread. The scope
// also keeps the photograph's grey image and credible-ink measurement, which every surface build
// and audit of one detection would otherwise compute again.

#include <functional>
#include <memory>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/surface/CredibleInk.h"

namespace quendal::bookscan {

struct GutterInkEvidence {
  cv::Mat inkMask;  // CV_8U, 255 on ink of the reduced photograph
  int sourceWidth = 0;
  int sourceHeight = 0;
  double scaleX = 0;  // mask width / source width
  double scaleY = 0;

  // True when ink lies inside the polygon's convex hull (grown by dilation, 0 .. 8 mask
  // pixels), and for every case it cannot decide.
  bool touchesPolygon(const std::vector<cv::Point2f>& polygon, int dilation) const;
};

// source: BGR8, at least 2 x 2; exclusionMask: empty or CV_8U of the source's size, whose set
// pixels (the crease) never count as ink. Throws std::invalid_argument.
GutterInkEvidence gutterInkEvidence(const cv::Mat& source, const cv::Mat& exclusionMask);

// From the thread's current cache when it holds this very photograph, computed directly
// otherwise.
GutterInkEvidence cachedGutterInkEvidence(const cv::Mat& source, const cv::Mat& exclusionMask);

// The BGR8 photograph in grey, and its credible-ink measurement: from the thread's current cache
// when it holds this very photograph (shared with it: read them, never write into them), computed
// directly otherwise.
cv::Mat cachedSourceGrey(const cv::Mat& source);
CredibleInkImage cachedCredibleInk(const cv::Mat& source);

// A scope that makes a cache for one photograph current on this thread; scopes nest, and a scope
// for the photograph of the current one shares its cache. The photograph's pixels must not
// change while it is open.
class SourceEvidenceCache {
 public:
  explicit SourceEvidenceCache(const cv::Mat& source);
  ~SourceEvidenceCache();
  SourceEvidenceCache(const SourceEvidenceCache&) = delete;
  SourceEvidenceCache& operator=(const SourceEvidenceCache&) = delete;

  struct State;

 private:
  std::shared_ptr<State> state_;
  std::shared_ptr<State> previous_;
};

// The task, run with the calling thread's current cache wherever it runs; the task shares the
// cache, so it stays valid when the task outlives the scope. Without a cache: the task itself.
std::function<void()> withSourceEvidenceCache(std::function<void()> task);

}  // namespace quendal::bookscan
