/*
 * Finds ink stamps on a page and returns their boxes with a mask. The whole page is searched
 * first; then red and blue ink is separated on a reduced copy, and each stamp-sized blob is
 * searched in windows of several sizes and rotations. StampViewContext carries the model, the
 * reduced page, the two ink renderings and the results already found, so its page must be set
 * before screenInk, and screenInk must run before any ink view is searched. Candidates from both
 * searches are finally ranked, thinned of overlaps and painted.
 */
#include "bookscan/tone/StampDetection.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <chrono>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <stdexcept>

#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/tone/PaperColour.h"
#include "bookscan/tone/SealDetectorCache.h"
#include "core/RecycledMatAllocator.h"

namespace quendal::bookscan {
namespace detail {
namespace {

cv::Mat rotateView(const cv::Mat& crop, int rotation) {
  // The rotation counts quarter turns counter-clockwise, so 3 is one turn clockwise. Rotation 0
  // shares the crop's pixels instead of copying them.
  if (rotation == 0) return crop;
  static constexpr std::array<int, 3> kCodes = {cv::ROTATE_90_COUNTERCLOCKWISE, cv::ROTATE_180,
                                                cv::ROTATE_90_CLOCKWISE};
  cv::Mat rotated;
  cv::rotate(crop, rotated, kCodes[static_cast<size_t>(rotation - 1)]);
  return rotated;
}

// A box found in the rotated crop of a W x H window, back in the unrotated crop.
DetectorBox unrotate(const DetectorBox& b, int rotation, float w, float h) {
  // w and h belong to the unrotated window. With w = 100 and rotation 1, a box at (10, 20) of 5 x
  // 8 goes back to x = 100 - 20 - 8 = 72, y = 10, and its size becomes 8 x 5.
  switch (rotation) {
    case 1:
      return {w - b.y - b.height, b.x, b.height, b.width, b.score};
    case 2:
      return {w - b.x - b.width, h - b.y - b.height, b.width, b.height, b.score};
    case 3:
      return {b.y, h - b.x - b.width, b.height, b.width, b.score};
    default:
      return b;
  }
}

}  // namespace

const cv::Mat& StampViewContext::view(int index) const {
  if (index == kRedInkView) return redInk;
  if (index == kBlueInkView) return blueInk;
  return scaledPage;
}

std::vector<DetectorBox> detectInView(StampViewContext& context, int view, const cv::Rect& window,
                                      int rotation) {
  // The key holds the window after it was cut to the image, so large windows that end up with the
  // same cut share one result.
  const StampViewContext::Key key{view, window.x, window.y, window.width, window.height, rotation};
  {
    std::lock_guard lock(context.mutex);
    const auto hit = context.found.find(key);
    if (hit != context.found.end()) return hit->second;
  }
  std::vector<DetectorBox> boxes;
  // An empty window, which has no pixels to scale, is stored as an empty list.
  if (!window.empty()) {
    const cv::Mat rotated = rotateView(context.view(view)(window), rotation);
    for (const DetectorBox& box : runSealDetector(*context.model, rotated, false)) {
      DetectorBox mapped = unrotate(box, rotation, static_cast<float>(window.width),
                                    static_cast<float>(window.height));
      mapped.x += static_cast<float>(window.x);
      mapped.y += static_cast<float>(window.y);
      boxes.push_back(mapped);
    }
  }
  // The lock is free while the detector runs, so two threads may work out the same key. emplace
  // keeps the first result, and both return that one.
  std::lock_guard lock(context.mutex);
  return context.found.emplace(key, std::move(boxes)).first->second;
}

std::vector<std::vector<DetectorBox>> detectInRotations(StampViewContext& context, int view,
                                                        const cv::Rect& window) {
  // Each task writes its own slot, so the tasks need no lock, and the order of results does not
  // depend on which finishes first.
  std::vector<std::vector<DetectorBox>> byRotation(4);
  parallelFor(
      4,
      [&](int rotation) {
        byRotation[static_cast<size_t>(rotation)] = detectInView(context, view, window, rotation);
      },
      2);
  return byRotation;
}

}  // namespace detail

namespace {

using detail::DetectorBox;
using detail::StampViewContext;

// A box from the page with at least this score is accepted without a second opinion.
constexpr float kSureScore = 0.85f;
// Window sides as multiples of the blob's longer side: a blob 100 wide is searched at 160, 200,
// 240 and 320.
constexpr std::array<float, 4> kWindowFactors = {1.6f, 2.0f, 2.4f, 3.2f};
constexpr size_t kMaxStampBoxes = 32;
// With two colours, at most eight blobs are searched on a page, which bounds the number of
// detector runs.
constexpr size_t kComponentsPerColour = 4;

struct InkComponent {
  int colour = 0;  // the view of its own ink rendering
  int inkCount = 0;
  cv::Rect bounds;
};

// The window is kept beside the box so that agreement can be counted over different windows.
struct WindowRecord {
  DetectorBox box;
  cv::Rect window;
};

// confidence is the score that won acceptance, sourceConfidence the score on the page itself. They
// can differ when enhanced is set, where the winning box came from the ink rendering.
struct AcceptedBox {
  DetectorBox box;
  float confidence = 0;
  float sourceConfidence = 0;
  bool enhanced = false;
};

void checkInputs(const cv::Mat& page, const cv::Mat& coverage) {
  if (page.empty() || page.type() != CV_8UC3)
    throw std::invalid_argument("Seal detection requires BGR8 input");
  // An empty coverage is valid and means that the whole page counts.
  if (!coverage.empty() && (coverage.size() != page.size() ||
                            (coverage.type() != CV_8UC1 && coverage.type() != CV_32FC1)))
    throw std::invalid_argument("Invalid seal detector coverage");
}

cv::Mat coveredPixels(const cv::Mat& coverage) {
  // Both types are cut at the same limits as in coversEverything, so a page that passes there has
  // no uncovered pixel here.
  return coverage.type() == CV_8UC1 ? coverage >= 128 : coverage >= 0.5;
}

// Whether every pixel is covered (a quick test that may say no to some covered pages).
bool coversEverything(const cv::Mat& coverage) {
  // The lower limit is inclusive and a NaN fails the test. A no costs just the whitening copy in
  // detectStamps.
  if (coverage.type() != CV_8UC1) return cv::checkRange(coverage, true, nullptr, 0.5, DBL_MAX);
  double lowest = 0;
  cv::minMaxLoc(coverage, &lowest);
  return lowest >= 128;
}

DetectorBox boxOfRect(const cv::Rect& rect) {
  return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
          static_cast<float>(rect.height), 0.0f};
}

// A square window of the given side centred on a point, cut to the image as boxes are.
cv::Rect squareWindow(cv::Point2f centre, float side, cv::Size size) {
  // Near an edge the result is no longer square: centre (50, 200) with side 160 gives 130 x 160
  // starting at x = 0.
  return detail::boxToPixelRect({centre.x - side / 2, centre.y - side / 2, side, side, 0}, size);
}

// A plane of the recycled pool filled with `value`: the planes of a page search would touch
// fresh memory on every page otherwise.
cv::Mat pooledPlane(cv::Size size, int type, const cv::Scalar& value) {
  cv::Mat plane = tavisk::recycledMat();
  plane.create(size, type);
  plane.setTo(value);
  return plane;
}

// Red and blue ink relative to the local paper colour, as masks and as renderings of the ink
// alone on white.
void screenInk(StampViewContext& context, cv::Mat& redMask, cv::Mat& blueMask) {
  const cv::Mat& scaled = context.scaledPage;
  cv::Mat background = tavisk::recycledMat();
  smoothPaperColour(scaled, background);
  redMask = pooledPlane(scaled.size(), CV_8UC1, cv::Scalar(0));
  blueMask = pooledPlane(scaled.size(), CV_8UC1, cv::Scalar(0));
  context.redInk = pooledPlane(scaled.size(), CV_8UC3, cv::Scalar(255, 255, 255));
  context.blueInk = pooledPlane(scaled.size(), CV_8UC3, cv::Scalar(255, 255, 255));
  for (int y = 0; y < scaled.rows; ++y) {
    // Looks for a stop every 32 rows, so that a large page can be abandoned midway.
    if (y % 32 == 0) throwIfStopped();
    const cv::Vec3b* p = scaled.ptr<cv::Vec3b>(y);
    const cv::Vec3b* paper = background.ptr<cv::Vec3b>(y);
    uint8_t* red = redMask.ptr<uint8_t>(y);
    uint8_t* blue = blueMask.ptr<uint8_t>(y);
    cv::Vec3b* redView = context.redInk.ptr<cv::Vec3b>(y);
    cv::Vec3b* blueView = context.blueInk.ptr<cv::Vec3b>(y);
    for (int x = 0; x < scaled.cols; ++x) {
      // Dividing by the paper takes out its tint and shading. The floor of 32 keeps very dark
      // paper from inflating small differences, and the cap of 1 treats anything brighter than
      // paper as paper.
      float ratio[3];
      for (int c = 0; c < 3; ++c)
        ratio[c] = std::min(p[x][c] / std::max(static_cast<float>(paper[x][c]), 32.0f), 1.0f);
      // A colour must lead both other channels, so black and grey ink stay out and no pixel can be
      // red and blue at once. Paper (200, 210, 220) under pixel (150, 150, 210) gives ratios 0.75,
      // 0.71 and 0.95 in B, G, R order, a redness of about 0.20.
      const float redness = std::min(ratio[2] - ratio[0], ratio[2] - ratio[1]);
      const float blueness = std::min(ratio[0] - ratio[1], ratio[0] - ratio[2]);
      if (redness > 0.025f) {
        red[x] = 255;
        // One fixed colour whatever the strength, so faint ink appears as clearly to the detector
        // as heavy ink.
        redView[x] = cv::Vec3b(65, 65, 230);
      }
      if (blueness > 0.025f) {
        blue[x] = 255;
        blueView[x] = cv::Vec3b(230, 65, 65);
      }
    }
  }
}

// Stamp-sized blobs of one ink colour, the largest first.
std::vector<InkComponent> inkComponents(const cv::Mat& inkMask, int colour) {
  const cv::Mat square = cv::Mat::ones(9, 9, CV_8UC1);
  cv::Mat grown = tavisk::recycledMat();
  // The closing joins nearby strokes of a stamp, and the dilation then adds 4 pixels on each side,
  // so separate characters and the frame tend to become one blob.
  cv::morphologyEx(inkMask, grown, cv::MORPH_CLOSE, square);
  cv::dilate(grown, grown, square);
  cv::Mat labels = tavisk::recycledMat();
  cv::Mat stats, centroids;
  const int count = cv::connectedComponentsWithStats(grown, labels, stats, centroids, 8, CV_32S);
  std::vector<InkComponent> kept;
  // Label 0 is the background.
  for (int i = 1; i < count; ++i) {
    const cv::Rect bounds(stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
                          stats.at<int>(i, cv::CC_STAT_WIDTH),
                          stats.at<int>(i, cv::CC_STAT_HEIGHT));
    // Counted in the original mask, not the grown one, so the count and the fill share below
    // measure real ink.
    const int ink = cv::countNonZero(inkMask(bounds));
    const double aspect = static_cast<double>(bounds.width) / bounds.height;
    // Drops specks, long lines and nearly solid blocks. The size is that of the grown blob: away
    // from the image edges, ink 16 pixels wide already reaches 24.
    if (std::min(bounds.width, bounds.height) >= 24 && aspect > 0.25 && aspect < 4.0 && ink >= 24 &&
        ink <= 0.85 * bounds.area())
      kept.push_back({colour, ink, bounds});
  }
  std::stable_sort(kept.begin(), kept.end(), [](const InkComponent& a, const InkComponent& b) {
    return a.inkCount > b.inkCount;
  });
  if (kept.size() > kComponentsPerColour) kept.resize(kComponentsPerColour);
  return kept;
}

// Searches one ink component in page windows and, when unsure, in its ink rendering.
std::optional<AcceptedBox> searchComponent(StampViewContext& context,
                                           const InkComponent& component) {
  // The search goes from cheap to costly and returns at the first success: centred page windows,
  // shifted page windows, agreement between windows, and last the ink rendering.
  const DetectorBox c = boxOfRect(component.bounds);
  const cv::Point2f centre(c.x + c.width / 2, c.y + c.height / 2);
  const float side = static_cast<float>(std::max(component.bounds.width, component.bounds.height));
  const cv::Size size = context.scaledPage.size();

  std::vector<DetectorBox> pageBoxes;
  std::vector<WindowRecord> records;
  DetectorBox best;
  float bestScore = 0;
  float bestSide = 0;
  int bestRotation = 0;
  const auto consider = [&](const DetectorBox& box, const cv::Rect& window, float windowSide,
                            int rotation, bool keepSideAndRotation) {
    // The larger windows can take in neighbouring stamps; a box that hardly overlaps this blob is
    // not credited to it.
    if (detail::boxIoU(box, c) < 0.2f) return;
    if (box.score >= 0.25f) {
      pageBoxes.push_back(box);
      records.push_back({box, window});
    }
    if (box.score > bestScore) {
      best = box;
      bestScore = box.score;
      // Shifted windows may improve the best box but leave the side and rotation found by the
      // centred ones.
      if (!keepSideAndRotation) {
        bestSide = windowSide;
        bestRotation = rotation;
      }
    }
  };

  for (const float factor : kWindowFactors) {
    const float windowSide = side * factor;
    const cv::Rect window = squareWindow(centre, windowSide, size);
    const auto byRotation = detail::detectInRotations(context, detail::kScaledPageView, window);
    for (int rotation = 0; rotation < 4; ++rotation)
      for (const DetectorBox& box : byRotation[static_cast<size_t>(rotation)])
        consider(box, window, windowSide, rotation, false);
    // Tested after all four rotations of a size, so the best of them is taken, not the first sure
    // one.
    if (bestScore >= kSureScore) break;
  }

  // A middling score may come from an unlucky framing, so the best side and rotation are tried
  // again at eight offsets of a quarter side. With a side of 200 the centre moves by 50. Below 0.5
  // this step is skipped.
  if (bestScore >= 0.5f && bestScore < kSureScore) {
    const float shiftSide = bestSide;
    const int rotation = bestRotation;
    for (const float dy : {-0.25f, 0.0f, 0.25f})
      for (const float dx : {-0.25f, 0.0f, 0.25f}) {
        if (dx == 0.0f && dy == 0.0f) continue;
        const cv::Rect window =
            squareWindow({centre.x + dx * shiftSide, centre.y + dy * shiftSide}, shiftSide, size);
        for (const DetectorBox& box :
             detail::detectInView(context, detail::kScaledPageView, window, rotation))
          consider(box, window, shiftSide, rotation, true);
      }
  }

  if (bestScore >= kSureScore) return AcceptedBox{best, bestScore, bestScore, false};

  // Several windows agreeing on the same box.
  std::vector<cv::Rect> agreeingWindows;
  bool anyFirm = false;
  // Accepts a box that falls short of a sure score when at least two different windows gave nearly
  // the same box at 0.7 or more, one of them at 0.75 or more. Scores of 0.72 and 0.78 pass, 0.72
  // and 0.74 do not. Two rotations of one window count once.
  for (const WindowRecord& record : records) {
    if (record.box.score < 0.7f || detail::boxIoU(record.box, best) < 0.55f) continue;
    anyFirm = anyFirm || record.box.score >= 0.75f;
    if (std::find(agreeingWindows.begin(), agreeingWindows.end(), record.window) ==
        agreeingWindows.end())
      agreeingWindows.push_back(record.window);
  }
  if (anyFirm && agreeingWindows.size() >= 2) return AcceptedBox{best, bestScore, bestScore, false};

  // The ink alone, confirmed by a box the page itself gave.
  std::vector<DetectorBox> inkBoxes;
  // Every window size is searched here, without an early end, because a sure ink box may still
  // lack a matching page box.
  for (const float factor : kWindowFactors) {
    const cv::Rect window = squareWindow(centre, side * factor, size);
    for (const auto& boxes : detail::detectInRotations(context, component.colour, window))
      for (const DetectorBox& box : boxes)
        if (box.score >= kSureScore && detail::boxIoU(box, c) >= 0.2f) inkBoxes.push_back(box);
  }
  std::optional<AcceptedBox> accepted;
  // Ink drawn on plain white can look like a stamp when it is not, so a page box must overlap the
  // ink box by 0.3 or more. The highest ink score wins, and its source confidence is that of the
  // first page box that matches, not the strongest.
  for (const DetectorBox& ink : inkBoxes)
    for (const DetectorBox& pageBox : pageBoxes) {
      if (detail::boxIoU(ink, pageBox) < 0.3f) continue;
      if (!accepted || ink.score > accepted->confidence)
        accepted = AcceptedBox{ink, ink.score, pageBox.score, true};
    }
  return accepted;
}

StampBox stampBoxOf(const cv::Rect& rect, float confidence, float sourceConfidence, bool enhanced) {
  return {rect.x, rect.y, rect.width, rect.height, confidence, sourceConfidence, enhanced};
}

}  // namespace

StampSupport detectStamps(const cv::Mat& page, const cv::Mat& coverage,
                          const std::string& modelPath) {
  checkInputs(page, coverage);
  reportStage("book-stamp-detection");
  const auto start = std::chrono::steady_clock::now();
  StampSupport support;
  support.mask = pooledPlane(page.size(), CV_8UC1, cv::Scalar(0));
  StampViewContext context;
  // This reference keeps the model alive to the end of the search, even if the cache is released
  // meanwhile.
  context.model = detail::loadSealDetector(modelPath);

  cv::Mat working = page;
  cv::Mat covered;  // stays empty when nothing needs whitening
  if (!coverage.empty() && !coversEverything(coverage)) {
    covered = coveredPixels(coverage);
    // Cloned because the whitening would otherwise write into the caller's page. Uncovered areas
    // turn white so that nothing there looks like ink.
    working = page.clone();
    working.setTo(cv::Scalar(255, 255, 255), covered == 0);
  }

  std::vector<StampBox> candidates;
  // The whole page is squeezed into the detector's input, where small stamps are easily lost, so
  // sure boxes alone count here and the blob search looks for the rest.
  for (const DetectorBox& box : detail::runSealDetector(*context.model, working, false))
    if (box.score >= kSureScore)
      candidates.push_back(
          stampBoxOf(detail::boxToPixelRect(box, page.size()), box.score, box.score, false));

  // Limits the longer side to 1536 and never enlarges: a page of 3072 x 2048 gets 0.5, and toPage
  // is then 2.
  const double scale = std::min(1.0, 1536.0 / std::max(page.rows, page.cols));
  // Without scaling this shares the pixels of working, and possibly of the caller's page, so the
  // later steps must just read it.
  context.scaledPage = working;
  if (scale < 1.0) {
    context.scaledPage = tavisk::recycledMat();
    cv::resize(working, context.scaledPage, {}, scale, scale, cv::INTER_AREA);
  }
  cv::Mat redMask, blueMask;
  screenInk(context, redMask, blueMask);
  std::vector<InkComponent> components = inkComponents(redMask, detail::kRedInkView);
  const std::vector<InkComponent> blue = inkComponents(blueMask, detail::kBlueInkView);
  components.insert(components.end(), blue.begin(), blue.end());

  const float toPage = static_cast<float>(1.0 / scale);
  for (const InkComponent& component : components) {
    const std::optional<AcceptedBox> accepted = searchComponent(context, component);
    if (!accepted) continue;
    // The blob search works in reduced pixels. The box score is left at 0 because the confidences
    // are passed on separately.
    const DetectorBox onPage{accepted->box.x * toPage, accepted->box.y * toPage,
                             accepted->box.width * toPage, accepted->box.height * toPage, 0};
    candidates.push_back(stampBoxOf(detail::boxToPixelRect(onPage, page.size()),
                                    accepted->confidence, accepted->sourceConfidence,
                                    accepted->enhanced));
  }

  // The loop below keeps the first of two overlapping boxes, so the most confident must come
  // first. On equal confidence the whole-page boxes, added earlier, stay ahead.
  std::stable_sort(candidates.begin(), candidates.end(), [](const StampBox& a, const StampBox& b) {
    return a.confidence > b.confidence;
  });
  for (const StampBox& candidate : candidates) {
    if (support.boxes.size() >= kMaxStampBoxes) break;
    const cv::Rect rect(candidate.x, candidate.y, candidate.width, candidate.height);
    const bool overlaps =
        std::any_of(support.boxes.begin(), support.boxes.end(), [&](const StampBox& kept) {
          // The same stamp is often found by both searches, or through two blobs. Stamps that
          // merely touch or overlap a little stay separate.
          return detail::rectIoU(rect, {kept.x, kept.y, kept.width, kept.height}) > 0.45f;
        });
    if (overlaps) continue;
    support.boxes.push_back(candidate);
    // The rectangle was clamped to the page by boxToPixelRect, which this view into the mask
    // requires.
    support.mask(rect).setTo(255);
  }
  // Done after the painting, because a box may reach past the covered area. The boxes themselves
  // keep their full size, so the mask can be smaller than they are.
  if (!covered.empty()) support.mask.setTo(0, covered == 0);

  throwIfStopped();
  // The time includes loading the model when it was not cached.
  support.elapsed_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return support;
}

}  // namespace quendal::bookscan
