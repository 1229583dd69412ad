// Readers of a spread result: the tavisk_bookscan_get_* family by selected-page position, with
// page images rendered for the result's output mode and cached, and the qd_bookscan_get_* family
// by page index, with the raw page planes and support masks.

#include <cstring>
#include <new>

#include "bookscan/pipeline/SpreadResultObject.h"
#include "core/ImageMat.h"

// These records cross the C boundary, so their sizes are part of the contract with callers; a
// changed field that alters a size stops the build here.
static_assert(sizeof(tavisk_bookscan_detection) == 32, "tavisk_bookscan_detection is 32 bytes");
static_assert(sizeof(qd_bookscan_detection) == 32, "qd_bookscan_detection is 32 bytes");
static_assert(sizeof(qd_bookscan_page_info) == 72, "qd_bookscan_page_info is 72 bytes");
static_assert(sizeof(tavisk_bookscan_page_info) == 64, "tavisk_bookscan_page_info is 64 bytes");

using quendal::bookscan::Polyline;
using quendal::bookscan::native_spread::SpreadPage;

namespace {

constexpr int32_t kAccessorInvalid = -1;
constexpr int32_t kAccessorShortBuffer = -2;
constexpr int32_t kAccessorOutOfMemory = -400;
constexpr int32_t kAccessorUnavailable = -403;
constexpr uint32_t kSpineCurveKind = 5;

// One body serves both public detection records, which share these field names. The two text
// pointers point into the result's own strings: they stay valid only while the result lives and
// its detection is unchanged.
template <typename Record>
void fillDetectionRecord(const quendal::bookscan::DetectionResult& detection, Record& record) {
  record.valid = detection.valid ? 1 : 0;
  record.needs_review = detection.needsReview ? 1 : 0;
  record.partial = detection.partial ? 1 : 0;
  record.method = detection.method.c_str();
  record.message = detection.message.c_str();
}

// The curve of a kind; kinds 0 to 4 need a page index the caller has checked.
const Polyline& spreadCurve(const qd_bookscan_result& result, int32_t page, uint32_t kind) {
  const quendal::bookscan::DetectionResult& detection = result.spread.detection;
  // Answered before page is used, because spine callers may arrive with a page index of -1. The
  // spine belongs to the whole spread, not to one page.
  if (kind == kSpineCurveKind) return detection.spine;
  const quendal::bookscan::PageGeometry& geometry = detection.pages[static_cast<size_t>(page)];
  // Kinds 1 to 4 are boundaries 0 to 3, so kind 3 reads boundaries[2].
  return kind == 0 ? geometry.outline : geometry.boundaries[kind - 1];
}

// Writes x and y side by side, two floats a point. Capacities in this file count points, so a
// 10-point curve needs capacity 10 and room for 20 floats; callers check that before coming here.
void copyCurvePoints(const Polyline& curve, float* points) {
  for (size_t i = 0; i < curve.size(); ++i) {
    points[2 * i] = curve[i].x;
    points[2 * i + 1] = curve[i].y;
  }
}

const SpreadPage& spreadPage(const qd_bookscan_result& result, int32_t page) {
  return result.spread.outputPages[static_cast<size_t>(page)];
}

void releasePageImage(tavisk_image* image) { tavisk_image_release(image); }

}  // namespace

extern "C" {

// An empty pageOrder means no page was singled out, and then every page of the result counts.
int32_t tavisk_bookscan_get_page_count(const qd_bookscan_result* result, int32_t* count) {
  if (result == nullptr || count == nullptr) return kAccessorInvalid;
  *count = result->pageOrder.empty() ? result->pageCount()
                                     : static_cast<int32_t>(result->pageOrder.size());
  return 0;
}

int32_t tavisk_bookscan_get_detection(const qd_bookscan_result* result,
                                      tavisk_bookscan_detection* detection) {
  // The record is cleared before the result is checked, so a call with a null result still leaves
  // a zeroed record with null text pointers rather than old values.
  if (detection == nullptr) return kAccessorInvalid;
  *detection = {};
  if (result == nullptr) return kAccessorInvalid;
  fillDetectionRecord(result->spread.detection, *detection);
  return 0;
}

int32_t tavisk_bookscan_get_curve(const qd_bookscan_result* result, int32_t position, uint32_t kind,
                                  float* points, size_t capacity, size_t* count) {
  // Made for two calls: null points with capacity 0 fetches the count, then a second call fetches
  // the points. The count is also written when the buffer is too short, so the caller can grow it
  // and retry.
  if (result == nullptr || count == nullptr || kind > kSpineCurveKind ||
      (points == nullptr && capacity != 0))
    return kAccessorInvalid;
  const int32_t page = qd_bookscan_result::selectedPage(result, position);
  // A position that selects no page is an error except for the spine, which needs no page.
  if (kind != kSpineCurveKind && page < 0) return kAccessorInvalid;
  const Polyline& curve = spreadCurve(*result, page, kind);
  *count = curve.size();
  if (points == nullptr) return 0;
  if (capacity < curve.size()) return kAccessorShortBuffer;
  copyCurvePoints(curve, points);
  return 0;
}

int32_t tavisk_bookscan_get_page_image(qd_bookscan_result* result, int32_t position,
                                       tavisk_image** out) {
  const int32_t page = qd_bookscan_result::selectedPage(result, position);
  // A non-null *out is refused, so a handle the caller still holds is not overwritten and lost.
  if (page < 0 || out == nullptr || *out != nullptr) return kAccessorInvalid;
  try {
    // Held across both the lookup and the rendering, so two threads asking for the same page share
    // one image instead of building it twice. The price is that a request for another page of this
    // result waits as well.
    std::lock_guard lock(result->pageImagesMutex);
    std::shared_ptr<tavisk_image>& slot = result->pageImages[static_cast<size_t>(page)];
    if (slot == nullptr) {
      tavisk_image* built = result->buildPageImage(page);
      // shared_ptr runs the deleter on built even if allocating its control block throws, so the
      // image does not leak. A null build leaves the slot empty, and the next call tries again.
      if (built != nullptr) slot = std::shared_ptr<tavisk_image>(built, releasePageImage);
    }
    if (slot == nullptr) return kAccessorUnavailable;
    *out = tavisk_image_retain(slot.get());
    return 0;
  } catch (const std::bad_alloc&) {
    return kAccessorOutOfMemory;
  } catch (...) {
    return kAccessorUnavailable;
  }
}

int32_t tavisk_bookscan_get_page_info(const qd_bookscan_result* result, int32_t position,
                                      tavisk_bookscan_page_info* info) {
  const int32_t page = qd_bookscan_result::selectedPage(result, position);
  if (page < 0 || info == nullptr) return kAccessorInvalid;
  *info = {};
  qd_bookscan_page_info pageInfo{};
  // The called reader answers 1 for success, whereas this function answers 0.
  if (qd_bookscan_get_page_info(result, page, &pageInfo) != 1) return kAccessorInvalid;
  // A missing image or an invalid detection is reported in the record's status, while the call
  // itself still returns 0. Callers have to look at both.
  info->status =
      result->spread.detection.valid && pageInfo.has_image != 0 ? 0 : kAccessorUnavailable;
  info->right_side = result->pageSide[static_cast<size_t>(page)] != 0 ? 1 : 0;
  info->method = pageInfo.method;
  info->output_width = pageInfo.output_width;
  info->output_height = pageInfo.output_height;
  std::memcpy(info->corners, pageInfo.corners, sizeof info->corners);
  // The size is worked out without rendering anything: a plane of 1000 by 1400 at scale 2 is
  // reported as 2000 by 2800, and an empty plane as 0 by 0.
  const int32_t scale = result->pageImageScale();
  const cv::Mat& colour = spreadPage(*result, page).pageImage;
  info->image_width = colour.cols * scale;
  info->image_height = colour.rows * scale;
  return 0;
}

// Returns 1 for success and 0 for failure, the reverse of the tavisk_bookscan_get_* convention
// where 0 is success.
int32_t qd_bookscan_get_detection(const qd_bookscan_result* result,
                                  qd_bookscan_detection* detection) {
  if (detection == nullptr) return 0;
  *detection = {};
  if (result == nullptr) return 0;
  fillDetectionRecord(result->spread.detection, *detection);
  return 1;
}

// Returns the curve's full point count whether or not anything was copied. With 12 points and
// capacity 10 it returns 12 and leaves the buffer untouched, so the caller must compare the return
// value with its capacity. A return of 0 can mean an empty curve or a refused argument.
size_t qd_bookscan_get_curve(const qd_bookscan_result* result, int32_t page, int32_t kind,
                             float* points, size_t capacity) {
  if (result == nullptr || kind < 0 || kind > static_cast<int32_t>(kSpineCurveKind)) return 0;
  const auto curveKind = static_cast<uint32_t>(kind);
  if (curveKind != kSpineCurveKind && !result->hasPage(page)) return 0;
  const Polyline& curve = spreadCurve(*result, page, curveKind);
  if (points != nullptr && capacity >= curve.size()) copyCurvePoints(curve, points);
  return curve.size();
}

int32_t qd_bookscan_get_image(const qd_bookscan_result* result, int32_t page, int32_t kind,
                              tavisk_image** out) {
  if (out == nullptr || *out != nullptr || result == nullptr || !result->hasPage(page))
    return kAccessorInvalid;
  const SpreadPage& planes = spreadPage(*result, page);
  // The colour plane decides for all kinds: without it the tone, bilevel and coverage planes are
  // refused too. As this comes before the switch, an unknown kind on such a page gives -403, not
  // -1.
  if (planes.pageImage.empty()) return kAccessorUnavailable;
  try {
    // Built anew on each call and handed straight to the caller; nothing is cached here, so no
    // lock is taken.
    tavisk_image* image = nullptr;
    switch (kind) {
      case 0:
        image = tavisk::imageFromMat(planes.pageImage, TAVISK_IMAGE_BGR);
        break;
      case 1:
        image = tavisk::imageFromMat(planes.tone, TAVISK_IMAGE_GRAY8);
        break;
      case 2:
        // The plane's own scale: eight times the tone page only at binary scale 8.
        image = tavisk::imageFromMat(planes.bilevel, TAVISK_IMAGE_BITONAL,
                                     quendal::bookscan::bilevelPixelWidth(planes));
        break;
      case 3:
        image = tavisk::imageFromMat(planes.coverage, TAVISK_IMAGE_GRAY8);
        break;
      default:
        return kAccessorInvalid;
    }
    if (image == nullptr) return kAccessorUnavailable;
    *out = image;
    return 0;
  } catch (const std::bad_alloc&) {
    return kAccessorOutOfMemory;
  } catch (...) {
    return kAccessorUnavailable;
  }
}

int32_t qd_bookscan_get_page_info(const qd_bookscan_result* result, int32_t page,
                                  qd_bookscan_page_info* info) {
  if (info == nullptr) return 0;
  *info = {};
  if (result == nullptr || !result->hasPage(page)) return 0;
  const SpreadPage& planes = spreadPage(*result, page);
  const quendal::bookscan::PageGeometry& geometry =
      result->spread.detection.pages[static_cast<size_t>(page)];
  info->has_image = planes.pageImage.empty() ? 0 : 1;
  // Borrowed from the page's status text, so it must not be used after the result is released.
  info->method = planes.statusText.c_str();
  info->minimum_jacobian = planes.minimumJacobian;
  info->text_rows = planes.textRows;
  // Corners are flattened as x0, y0, x1, y1 and so on: corner 2 goes to elements 4 and 5.
  for (size_t corner = 0; corner < 4; ++corner) {
    info->corners[2 * corner] = geometry.quad[corner].x;
    info->corners[2 * corner + 1] = geometry.quad[corner].y;
  }
  info->output_width = geometry.outputWidth;
  info->output_height = geometry.outputHeight;
  return 1;
}

int32_t qd_bookscan_get_outer_paper_cells(const qd_bookscan_result* result, int32_t page,
                                          cv::Mat* cells, int32_t* count) {
  // Both outputs are reset before the checks, so a refused call cannot leave a mask or count from
  // an earlier page behind.
  if (cells != nullptr) cells->release();
  if (count != nullptr) *count = 0;
  if (result == nullptr || cells == nullptr || count == nullptr || !result->hasPage(page)) return 0;
  const SpreadPage& planes = spreadPage(*result, page);
  *cells = planes.outerPaperEdgeMask;
  *count = planes.outerBandX;
  return 1;
}

int32_t qd_bookscan_get_picture_support(const qd_bookscan_result* result, int32_t page,
                                        cv::Mat* mask, std::vector<Polyline>* regions) {
  // A caller handing in the result's own list gets it as it is.
  const std::vector<Polyline>* own = result != nullptr ? &result->spread.pictureRegions : nullptr;
  if (mask != nullptr) mask->release();
  // Clearing the result's own list would erase the regions for later readers, so it is left out
  // here and in the copy below.
  if (regions != nullptr && regions != own) regions->clear();
  if (result == nullptr || (page != 0 && page != 1)) return 0;
  // cv::Mat assignment shares the pixels instead of copying them; a caller that wants to draw on
  // the mask must clone it first.
  if (mask != nullptr) *mask = spreadPage(*result, page).pictureSupport;
  // The regions are kept for the whole spread, so pages 0 and 1 yield the same list; only the mask
  // is per page.
  if (regions != nullptr && regions != own) *regions = *own;
  return 1;
}

int32_t qd_bookscan_get_stamp_support(const qd_bookscan_result* result, int32_t page,
                                      quendal::bookscan::StampSupport* support) {
  if (support == nullptr) return 0;
  *support = {};
  if (result == nullptr || (page != 0 && page != 1)) return 0;
  const quendal::bookscan::StampSupport& stamps = spreadPage(*result, page).stamps;
  // A page without a stamp mask also returns 0, with support left at its defaults, so 0 here is
  // not necessarily a caller's mistake.
  if (stamps.mask.empty()) return 0;
  support->mask = stamps.mask;
  support->boxes = stamps.boxes;
  support->elapsed_ms = stamps.elapsed_ms;
  return 1;
}

}  // extern "C"
