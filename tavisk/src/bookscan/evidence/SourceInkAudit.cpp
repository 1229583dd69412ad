/*
 * Counts ink pixels inside the page outline and the share that falls outside the page surface.
 * Everything is compared at the reduced size of the cached ink image, so the outline and both
 * masks are first brought to that size. Crease ink is left out of the final fraction, and ink in
 * the band below the page is excused only when the loss would otherwise exceed the limit.
 */
#include "bookscan/evidence/SourceInkAudit.h"

#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bookscan/evidence/PaperEdgeProfile.h"
#include "bookscan/surface/CredibleInk.h"
#include "bookscan/surface/SourceEvidenceCache.h"

namespace quendal::bookscan {

SourceInkAudit auditSourceInk(const cv::Mat& source, const PageGeometry& geometry,
                              const BookPageSurface& surface) {
  SourceInkAudit audit;
  if (geometry.outline.size() < 3) return audit;
  const CredibleInkImage working = cachedCredibleInk(source);
  const cv::Size size = working.grey.size();
  const double s = working.scale;

  cv::Mat outline = cv::Mat::zeros(size, CV_8U);
  std::vector<cv::Point> scaled;
  for (const auto& p : geometry.outline)
    scaled.emplace_back(static_cast<int>(std::nearbyint(p.x * s)),
                        static_cast<int>(std::nearbyint(p.y * s)));
  cv::fillPoly(outline, std::vector<std::vector<cv::Point>>{scaled}, cv::Scalar(255), cv::LINE_8);
  const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, {3, 3});
  // Takes one working pixel off the outline, so that ink on its very border is not counted.
  cv::erode(outline, outline, square);

  cv::Mat kept = cv::Mat::zeros(size, CV_8U);
  if (!surface.supportMask.empty()) {
    cv::resize(surface.supportMask, kept, size, 0, 0, cv::INTER_NEAREST);
    // Allows one working pixel of slack around the surface. Without a support mask `kept` stays
    // zero and all ink counts as lost.
    cv::dilate(kept, kept, square);
  }

  cv::Mat protectedMask;
  if (geometry.creaseMask.type() == CV_8UC1 && geometry.creaseMask.size() == source.size()) {
    cv::resize(geometry.creaseMask, protectedMask, size, 0, 0, cv::INTER_AREA);
    // Area averaging leaves partial values at the crease's rim; the threshold turns each nonzero
    // one into full protection.
    cv::threshold(protectedMask, protectedMask, 0, 255, cv::THRESH_BINARY);
  }

  long all = 0, lost = 0, protectedAll = 0, protectedLost = 0;
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      if (!outline.at<uint8_t>(y, x) || !working.ink.at<uint8_t>(y, x)) continue;
      const bool outside = kept.at<uint8_t>(y, x) == 0;
      ++all;
      if (outside) ++lost;
      if (!protectedMask.empty() && protectedMask.at<uint8_t>(y, x)) {
        ++protectedAll;
        if (outside) ++protectedLost;
      }
    }
  if (all == 0) return audit;
  audit.rawInkLossFraction = static_cast<double>(lost) / all;
  audit.protectedInkFraction = static_cast<double>(protectedAll) / all;

  // The support mask is costly, so ink below the bottom edge is excused only when it matters.
  long excused = 0;
  // With 10000 ink pixels, 130 lost, and 1000 protected of which 100 are lost, this is 30 / 9000 =
  // 0.0033, above the limit of 0.002.
  if (protectedAll<all&& static_cast<double>(lost - protectedLost) / (all - protectedAll)>
          kSourceInkLossLimit) {
    const cv::Mat support = pageSupportMask(source, geometry, surface);
    if (!support.empty()) {
      cv::Mat reduced;
      cv::resize(support, reduced, size, 0, 0, cv::INTER_AREA);
      for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
          if (outline.at<uint8_t>(y, x) && !kept.at<uint8_t>(y, x) &&
              reduced.at<uint8_t>(y, x) >= 254 && working.ink.at<uint8_t>(y, x) &&
              (protectedMask.empty() || !protectedMask.at<uint8_t>(y, x)))
            ++excused;
    }
  }
  // Excusing 20 pixels in the same example gives (130 - 20 - 100) / (9000 - 20) = 0.0011. If no
  // ink remains to judge, the fraction stays 0.
  if (protectedAll + excused < all)
    audit.sourceInkLossFraction =
        static_cast<double>(lost - excused - protectedLost) / (all - protectedAll - excused);
  return audit;
}

double sourceInkLossFraction(const cv::Mat& source, const PageGeometry& geometry,
                             const BookPageSurface& surface) {
  return auditSourceInk(source, geometry, surface).sourceInkLossFraction;
}

}  // namespace quendal::bookscan
