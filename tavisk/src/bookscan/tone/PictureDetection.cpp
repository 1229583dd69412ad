/*
 * Runs the detector over the whole image and, for a landscape one, over two overlapping halves,
 * then shifts each box back into image pixels. Boxes that score high or agree across views are
 * kept, a very large one is searched again for separate pictures inside it, and near repeats are
 * dropped. What remains leaves as corner lists that pictureRegionMask accepts.
 */
#include "bookscan/tone/PictureDetection.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/tone/SealDetector.h"
#include "bookscan/tone/SealDetectorCache.h"

namespace quendal::bookscan {
namespace {

using detail::DetectorBox;

// view is the index into the list from pictureViews, so that a box can be confirmed just by a box
// from a different view.
struct Candidate {
  DetectorBox box;
  size_t view = 0;
};

// The whole image and, for a landscape image (likely a spread), its overlapping halves.
std::vector<cv::Rect> pictureViews(cv::Size size) {
  std::vector<cv::Rect> views{{0, 0, size.width, size.height}};
  if (size.width > size.height) {
    // An image 1010 wide gives a side of 566: the halves cover 0 to 566 and 444 to 1010, so a
    // picture up to 122 wide on the fold lies whole in at least one.
    const int side = std::min(static_cast<int>(std::ceil(0.56 * size.width)), size.width);
    views.emplace_back(0, 0, side, size.height);
    views.emplace_back(size.width - side, 0, side, size.height);
  }
  return views;
}

// Candidates sure on their own or confirmed by another view.
std::vector<DetectorBox> confirmedCandidates(const std::vector<Candidate>& all) {
  std::vector<DetectorBox> kept;
  for (const Candidate& candidate : all) {
    // A portrait image has one view, so there the score alone decides. Two boxes that confirm each
    // other both stay; detectPictures drops the repeat later.
    const bool confirmed =
        candidate.box.score >= 0.65f ||
        std::any_of(all.begin(), all.end(), [&](const Candidate& other) {
          return other.view != candidate.view && detail::boxIoU(candidate.box, other.box) > 0.4f;
        });
    if (confirmed) kept.push_back(candidate.box);
  }
  // Best first, because the duplicate test and the region limit in detectPictures favour whatever
  // comes earlier.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const DetectorBox& a, const DetectorBox& b) { return a.score > b.score; });
  return kept;
}

// A picture spanning nearly the whole height may be several pictures side by side or stacked:
// the detector looks again inside it.
std::vector<DetectorBox> splitLargePicture(const detail::Model& model, const cv::Mat& image,
                                           const DetectorBox& candidate) {
  const cv::Rect rect = detail::boxToPixelRect(candidate, image.size());
  if (!(rect.height > 0.8 * image.rows && rect.width > 0.25 * image.cols)) return {candidate};
  // Trims the picture's own border from the second look: a 560 x 1400 box loses 20 and 50 on each
  // side, leaving 520 x 1300.
  const int gx = std::max(4, rect.width / 28);
  const int gy = std::max(4, rect.height / 28);
  const cv::Rect inner(rect.x + gx, rect.y + gy, rect.width - 2 * gx, rect.height - 2 * gy);
  if (inner.width <= 0 || inner.height <= 0) return {candidate};
  const double area = static_cast<double>(rect.area());
  std::vector<DetectorBox> parts;
  for (DetectorBox box : detail::runSealDetector(model, image(inner), true)) {
    const double boxArea = static_cast<double>(box.width) * box.height;
    // A part above 70% of the box is taken as the same picture again, one below 6% as a detail of
    // it.
    if (box.score < 0.5f || boxArea < 0.06 * area || boxArea > 0.7 * area) continue;
    box.x += static_cast<float>(inner.x);
    box.y += static_cast<float>(inner.y);
    parts.push_back(box);
  }
  // Parts replace the large box; without usable parts the box itself stays.
  if (parts.empty()) return {candidate};
  return parts;
}

}  // namespace

PictureRegions detectPictures(const cv::Mat& image, const std::string& modelPath) {
  if (image.empty() || image.type() != CV_8UC3)
    throw std::invalid_argument("Picture detection requires BGR8");
  reportStage("book-picture-detection");
  const std::shared_ptr<detail::Model> model = detail::loadSealDetector(modelPath);

  std::vector<Candidate> all;
  const std::vector<cv::Rect> views = pictureViews(image.size());
  for (size_t v = 0; v < views.size(); ++v) {
    for (DetectorBox box : detail::runSealDetector(*model, image(views[v]), true)) {
      box.x += static_cast<float>(views[v].x);
      box.y += static_cast<float>(views[v].y);
      all.push_back({box, v});
    }
  }

  std::vector<DetectorBox> candidates;
  for (const DetectorBox& candidate : confirmedCandidates(all)) {
    const std::vector<DetectorBox> parts = splitLargePicture(*model, image, candidate);
    candidates.insert(candidates.end(), parts.begin(), parts.end());
  }

  PictureRegions regions;
  std::vector<cv::Rect> accepted;
  for (const DetectorBox& candidate : candidates) {
    if (regions.size() >= kMaxPictureRegions) break;
    const cv::Rect rect = detail::boxToPixelRect(candidate, image.size());
    const bool duplicate = std::any_of(accepted.begin(), accepted.end(), [&](const cv::Rect& a) {
      // Measured against the smaller rectangle, not the union, so a small box lying mostly inside
      // an accepted one is dropped too.
      return (rect & a).area() > 0.65 * std::min(rect.area(), a.area());
    });
    if (duplicate) continue;
    accepted.push_back(rect);
    const float x = static_cast<float>(rect.x);
    const float y = static_cast<float>(rect.y);
    // Corners must lie on pixels for pictureRegionMask: a box reaching the edge of a 1000 wide
    // image ends at 999, not 1000.
    const float x2 = static_cast<float>(std::min(rect.x + rect.width, image.cols - 1));
    const float y2 = static_cast<float>(std::min(rect.y + rect.height, image.rows - 1));
    regions.push_back({{x, y}, {x2, y}, {x2, y2}, {x, y2}});
  }
  throwIfStopped();
  return regions;
}

}  // namespace quendal::bookscan
