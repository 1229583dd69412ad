#pragma once

// Where finger removal may synthesise paper, decided in the analysis frame around a verified hand
// mask, and the fine-ink guard of the final source-size repair mask. Masks are GRAY8 0/255.

#include <opencv2/core.hpp>

namespace quendal::bookscan {

// The page continued in a straight line past each finger that covers the page edge, within the
// finger grown by 57 pixels; the page mask itself for no finger.
cv::Mat extendPageUnderFingers(const cv::Mat& page, const cv::Mat& fingers);

// Dark printed ink near the fingers that must survive, plus `protection`; finger shadows and
// page-edge lines are not protected. `relaxed` is the more permissive second pass.
cv::Mat protectedContentMask(const cv::Mat& rgb, const cv::Mat& fingers, const cv::Mat& protection,
                             const cv::Mat& page, bool relaxed);

struct RepairMask {
  cv::Mat repair;   // the region to refill
  cv::Mat content;  // the protected content it avoids
};

// The finger components that are safe to repair, grown into the region around them.
RepairMask buildRepairMask(const cv::Mat& rgb, const cv::Mat& fingers, const cv::Mat& page,
                           const cv::Mat& protection, bool relaxed);

// The strict repair mask, or the relaxed one when the strict one repairs nothing; the content
// both read is measured once.
RepairMask buildStrictOrRelaxedRepairMask(const cv::Mat& rgb, const cv::Mat& fingers,
                                          const cv::Mat& page, const cv::Mat& protection);

// Clears fine dark strokes of the BGR8 source from the source-size repair mask, looking only at
// the mask's neighbourhood. `fingers` and `page` are of the analysis frame.
void guardFineInk(const cv::Mat& source, const cv::Mat& fingers, const cv::Mat& page,
                  cv::Mat& mask);

}  // namespace quendal::bookscan
