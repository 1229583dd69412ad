/*
 * Repairs a detected page outline that cuts into a picture, and tells whether an outline has a
 * deep recess at all. repairPictureOutline works at reduced size: it fills the recesses between a
 * page's outline and its convex hull that hold picture pixels, traces the result back to photo
 * pixels and has the page geometry rebuilt on a copy of the detection. The spine side then comes
 * back from the detection, and the rebuilt surface must still hold the pictures. Only when each
 * repaired page passes does the copy replace the caller's detection; a rejected repair leaves it
 * as it was.
 */
#include "bookscan/native/pictures/PictureOutlineRepair.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <vector>

#include "bookscan/pipeline/BookScanProfile.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/preparation/DetectionExteriorRefinement.h"

namespace quendal::bookscan::native_spread {
namespace {

constexpr double kOutlineWorkingSide = 960.0;
constexpr double kOutlinePictureShare = 0.07;      // of the page's outline area
constexpr double kOutlinePictureHold = 0.55;       // of all picture pixels
constexpr int kSmallestRecessArea = 32;            // working pixels
constexpr double kLargestRecessShare = 0.16;       // of the page's outline area
constexpr double kRecessPictureShare = 0.02;       // of the page's picture pixels
constexpr double kRepairedPictureSupport = 0.985;  // of the enclosed picture pixels
constexpr double kRecessDepthShare = 0.055;        // of the page's width
constexpr double kShortestRecessSide = 16.0;

const char* const kOutlineRejected = "BOOKSCAN_PICTURE_OUTLINE rejected: ";

// The first page meets the spine on its right side, boundary 1, and the second on its left,
// boundary 3.
int outlineSpineSide(size_t page) { return page == 0 ? 1 : 3; }

cv::Point2f outlineQuadCentre(const PageGeometry& page) {
  return (page.quad[0] + page.quad[1] + page.quad[2] + page.quad[3]) * 0.25f;
}

struct OutlineWorkingFrame {
  double scale = 1;
  cv::Size size;
};

OutlineWorkingFrame outlineWorkingFrame(cv::Size photo) {
  OutlineWorkingFrame frame;
  // Photos are only reduced, not enlarged: 4000 x 3000 gets scale 0.24 and a working size of 960 x
  // 720.
  frame.scale = std::min(kOutlineWorkingSide / std::max(photo.width, photo.height), 1.0);
  frame.size = cv::Size(static_cast<int>(std::lround(photo.width * frame.scale)),
                        static_cast<int>(std::lround(photo.height * frame.scale)));
  return frame;
}

// The page's outline filled into `outline` (working size); true when a qualifying recess was
// painted into it.
bool fillPictureRecesses(const DetectionResult& detection, size_t pageIndex,
                         const OutlineWorkingFrame& frame, const cv::Mat& pictures,
                         cv::Mat& outline) {
  const PageGeometry& page = detection.pages[pageIndex];
  std::vector<cv::Point> scaled;
  scaled.reserve(page.outline.size());
  for (const cv::Point2f& point : page.outline)
    scaled.emplace_back(static_cast<int>(std::lround(point.x * frame.scale)),
                        static_cast<int>(std::lround(point.y * frame.scale)));
  outline = cv::Mat::zeros(frame.size, CV_8U);
  cv::fillPoly(outline, std::vector<std::vector<cv::Point>>{scaled}, 255, cv::LINE_8);
  const double area = cv::countNonZero(outline);
  const double held = cv::countNonZero(outline & pictures);
  // The page needs pictures on at least 7 % of its area and at least 55 % of all picture pixels in
  // the photo. Two outlines that do not overlap cannot both reach 55 %, so normally one page at
  // most is repaired.
  if (kOutlinePictureShare * area > held || kOutlinePictureHold * cv::countNonZero(pictures) > held)
    return false;

  std::vector<cv::Point> hull;
  cv::convexHull(scaled, hull);
  cv::Mat recesses = cv::Mat::zeros(frame.size, CV_8U);
  cv::fillConvexPoly(recesses, hull, 255, cv::LINE_8);
  // What remains of the hull after the outline is cut out are the recesses, each labelled as a
  // component below.
  recesses.setTo(0, outline);
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(recesses, labels, stats, centroids, 8, CV_32S);
  const cv::Point2f ownCentre = outlineQuadCentre(page);
  const cv::Point2f otherCentre = outlineQuadCentre(detection.pages[1 - pageIndex]);
  bool painted = false;
  for (int label = 1; label < count; ++label) {
    const int recessArea = stats.at<int>(label, cv::CC_STAT_AREA);
    // Tiny gaps come from rounding and the hull's straight sides, and very large ones are too big
    // to count as a dent in the paper. For an outline of 200000 working pixels the accepted range
    // is 32 to 32000.
    if (recessArea < kSmallestRecessArea || recessArea > kLargestRecessShare * area) continue;
    const cv::Mat component = labels == label;
    if (cv::countNonZero(component & pictures) < kRecessPictureShare * held) continue;
    const cv::Point2f centroid(static_cast<float>(centroids.at<double>(label, 0) / frame.scale),
                               static_cast<float>(centroids.at<double>(label, 1) / frame.scale));
    // A recess nearer to the other page's centre is left alone, so that the outline does not grow
    // across the spine. The centroid was scaled back because the quads are in photo pixels.
    if (cv::norm(centroid - ownCentre) > cv::norm(centroid - otherCentre)) continue;
    outline.setTo(255, component);
    painted = true;
  }
  return painted;
}

// The largest external contour of the mask in photo pixels, held inside the photo.
Polyline largestOutlineContour(const cv::Mat& mask, const OutlineWorkingFrame& frame,
                               cv::Size photo) {
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  // The mask must not be empty, or contours[best] would not exist; the caller gets here only after
  // a recess was painted. Starting from -1 lets even a contour of zero area be chosen.
  size_t best = 0;
  double bestArea = -1;
  for (size_t i = 0; i < contours.size(); ++i) {
    const double area = cv::contourArea(contours[i]);
    if (area > bestArea) {
      bestArea = area;
      best = i;
    }
  }
  Polyline outline;
  outline.reserve(contours[best].size());
  // Rounding the working size can push the last row past the photo: a 1000 x 333 photo works at
  // 960 x 320, and row 319 maps to 332.3, which is held at 332.
  for (const cv::Point& point : contours[best])
    outline.emplace_back(static_cast<float>(std::min(point.x / frame.scale, photo.width - 1.0)),
                         static_cast<float>(std::min(point.y / frame.scale, photo.height - 1.0)));
  return outline;
}

// The repaired page's spine side put back from the detection, with its neighbours bent onto it.
bool restoreSpineSide(const PageGeometry& detected, size_t pageIndex, PageGeometry& repaired) {
  // Picture evidence says nothing about the spine, so the detected curve and its analysis edge
  // replace the rebuilt ones. Without at least two points there is nothing to restore and the
  // caller drops the repair.
  const Polyline& spine = detected.boundaries[outlineSpineSide(pageIndex)];
  if (spine.size() < 2) return false;
  // The boundaries follow each other clockwise around the page. On the first page the top runs
  // into the spine and the bottom leaves it; on the second the bottom runs in and the top leaves.
  // Both neighbours must meet the restored curve, or the outline would have gaps at its corners.
  const int into = pageIndex == 0 ? 0 : 2;
  const int outOf = pageIndex == 0 ? 2 : 0;
  bendPolylineEnd(repaired.boundaries[into], spine.front(), false);
  bendPolylineEnd(repaired.boundaries[outOf], spine.back(), true);
  repaired.boundaries[outlineSpineSide(pageIndex)] = spine;
  repaired.analysisInnerEdge = detected.analysisInnerEdge;
  repaired.analysisInnerEdgeIndex = detected.analysisInnerEdgeIndex;
  return true;
}

// Whether the rebuilt page's surface holds the required share of its enclosed pictures.
bool surfaceHoldsPictures(const SpreadStageServices& services, const cv::Mat& photo,
                          const PageGeometry& page, const OutlineWorkingFrame& frame,
                          const cv::Mat& pictures, int enclosedPictures) {
  try {
    const BookPageSurface surface = services.buildPageSurface(photo, page);
    // The result is not used; a std::runtime_error from this call rejects the repair, as one from
    // the surface build does.
    services.composeBoundarySurface(photo.size(), surface);
    cv::Mat support;
    cv::resize(surface.supportMask, support, frame.size, 0, 0, cv::INTER_NEAREST);
    // With 10000 enclosed picture pixels the surface has to cover at least 9850.
    if (cv::countNonZero(support & pictures) < kRepairedPictureSupport * enclosedPictures) {
      writeBookScanProfile(kOutlineRejected, "fitted page omits picture support");
      return false;
    }
    return true;
  } catch (const ProcessingStopped&) {
    // Handlers are tried in order, so this one stands first to let a stop request leave the
    // function instead of being logged as a rejected repair.
    throw;
  } catch (const std::runtime_error& error) {
    writeBookScanProfile(kOutlineRejected, error.what());
    return false;
  }
}

}  // namespace

// An empty mask is accepted and means that there is no picture evidence.
void requirePictureMask(const cv::Mat& photo, const cv::Mat& pictureMask) {
  if (!pictureMask.empty() && (pictureMask.size() != photo.size() || pictureMask.type() != CV_8U))
    throw std::invalid_argument("Picture mask does not match the photo");
}

// Needs a complete two-page detection and a picture mask; otherwise it returns without touching
// the detection. When no page has a qualifying recess, the original detection still gets its
// exterior refinement. A repair that fails a later step ends without that refinement.
void repairPictureOutline(const SpreadStageServices& services, const cv::Mat& photo,
                          const cv::Mat& pictureMask, DetectionResult& detection) {
  requirePictureMask(photo, pictureMask);
  if (pictureMask.empty() || detection.partial || detection.pages.size() != 2) return;
  const OutlineWorkingFrame frame = outlineWorkingFrame(photo.size());
  cv::Mat pictures;
  cv::resize(pictureMask, pictures, frame.size, 0, 0, cv::INTER_NEAREST);
  // Brings each nonzero value to 255, so that the bitwise ANDs with other masks keep every picture
  // pixel.
  pictures = pictures != 0;
  DetectionResult candidate = detection;

  std::array<int, 2> enclosedPictures{0, 0};
  std::array<bool, 2> pageRepaired{false, false};
  for (size_t pageIndex = 0; pageIndex < 2; ++pageIndex) {
    if (detection.pages[pageIndex].outline.size() < 8) continue;
    cv::Mat outline;
    if (!fillPictureRecesses(detection, pageIndex, frame, pictures, outline)) continue;
    candidate.pages[pageIndex].outline = largestOutlineContour(outline, frame, photo.size());
    // Counted after the recesses were painted in, so the surface check also demands the picture
    // parts that the detection had cut off.
    enclosedPictures[pageIndex] = cv::countNonZero(outline & pictures);
    pageRepaired[pageIndex] = true;
  }
  if (!pageRepaired[0] && !pageRepaired[1]) {
    services.refineDetectionExterior(photo, detection);
    return;
  }

  // Both pages are cleared before the geometry is prepared again, so that no boundary of the old
  // outline remains beside the new one.
  for (PageGeometry& page : candidate.pages) {
    for (Polyline& boundary : page.boundaries) boundary.clear();
    page.analysisInnerEdge.clear();
    page.analysisInnerEdgeIndex = -1;
  }
  std::string message;
  if (!services.preparePageGeometry(photo, candidate, message)) {
    writeBookScanProfile(kOutlineRejected, message);
    return;
  }
  for (size_t pageIndex = 0; pageIndex < 2; ++pageIndex) {
    const PageGeometry& detected = detection.pages[pageIndex];
    PageGeometry& page = candidate.pages[pageIndex];
    if (!pageRepaired[pageIndex]) {
      // The page without a repair takes back its detected geometry, undoing the clearing and
      // rebuilding above.
      page = detected;
      continue;
    }
    if (!restoreSpineSide(detected, pageIndex, page)) return;
    if (!surfaceHoldsPictures(services, photo, page, frame, pictures, enclosedPictures[pageIndex]))
      return;
  }
  candidate.method += "-illustrated-outline-repair";
  candidate.message += " Interior picture evidence repaired an automatic paper-outline recess.";
  detection = std::move(candidate);
  services.refineDetectionExterior(photo, detection);
}

// Measures how far each boundary dips inside the chord between its ends, leaving out the spine
// side, which may curve on a flawless outline.
bool hasPaperOutlineRecess(const DetectionResult& detection) {
  for (size_t pageIndex = 0; pageIndex < detection.pages.size(); ++pageIndex) {
    const PageGeometry& page = detection.pages[pageIndex];
    const double width =
        (cv::norm(page.quad[1] - page.quad[0]) + cv::norm(page.quad[2] - page.quad[3])) / 2.0;
    if (width < kShortestRecessSide) continue;
    for (int side = 0; side < 4; ++side) {
      const Polyline& curve = page.boundaries[side];
      if (side == outlineSpineSide(pageIndex) || curve.size() < 3) continue;
      const cv::Point2f start = curve.front();
      const cv::Point2f chord = curve.back() - start;
      const double length = cv::norm(chord);
      // A very short chord gives no reliable direction, and one of zero length would divide by
      // zero below.
      if (length < kShortestRecessSide) continue;
      for (const cv::Point2f& point : curve) {
        // The signed distance from the chord, positive towards the page's inside because the
        // boundaries run clockwise with y pointing down. On a page 1000 wide the limit is 55: a
        // point 60 below a level top chord is a recess, while a bulge outwards is negative and
        // does not count.
        const double inside =
            (chord.x * (point.y - start.y) - (point.x - start.x) * chord.y) / length;
        if (inside > kRecessDepthShare * width) return true;
      }
    }
  }
  return false;
}

}  // namespace quendal::bookscan::native_spread
