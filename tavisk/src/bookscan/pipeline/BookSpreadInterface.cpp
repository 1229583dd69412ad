// The spread engine's exported interface while the engine itself is not part of this build:
// every processing call answers "not available" (no result object is ever made), picture
// detection and refinement answer "not applied", and every reader behaves as for a null result.

#include <algorithm>
#include <cstring>

#include "tavisk/tavisk_bookscan_spread.hpp"

// Gives the handle type a body so that the delete in tavisk_bookscan_release has a complete type
// to work on. Nothing here creates one.
struct qd_bookscan_result {};

namespace {

// Answer of the four qd_ process calls. tavisk_bookscan_process answers with the negative status
// below instead.
constexpr int32_t kSpreadFailed = 3;
constexpr int32_t kSpreadFailedStatus = -403;
constexpr const char* kSpreadUnavailable = "Book spread processing is not available";

// Copies at most size - 1 bytes, so a size of 8 leaves "Book sp" and the terminator. Size 0 has to
// be turned away first, because size - 1 would wrap to the largest size_t and the copy would no
// longer be bounded.
void writeSpreadError(char* error, size_t size, const char* text) {
  if (error == nullptr || size == 0) return;
  const size_t length = std::min(std::strlen(text), size - 1);
  std::memcpy(error, text, length);
  error[length] = '\0';
}

// Shared answer of the four qd_ process calls. The result slot is overwritten with null so the
// caller holds no stale handle, but a handle already in it is not released, so the caller must
// release that one beforehand. Either output may be null.
int32_t refuseSpread(qd_bookscan_result** result, char* error, size_t error_size) {
  if (result != nullptr) *result = nullptr;
  writeSpreadError(error, error_size, kSpreadUnavailable);
  return kSpreadFailed;
}

}  // namespace

extern "C" {

int32_t qd_bookscan_process_spread(tavisk_image*, const char*, const char*, int32_t,
                                   qd_bookscan_result** result, char* error, size_t error_size) {
  return refuseSpread(result, error, error_size);
}

int32_t qd_bookscan_process_stamped_spread(tavisk_image*, const char*, const char*, const char*,
                                           int32_t, qd_bookscan_result** result, char* error,
                                           size_t error_size) {
  return refuseSpread(result, error, error_size);
}

int32_t qd_bookscan_process_picture_spread(tavisk_image*, const char*, const char*, const char*,
                                           int32_t, const qd_bookscan_picture_options*,
                                           qd_bookscan_result** result, char* error,
                                           size_t error_size) {
  return refuseSpread(result, error, error_size);
}

int32_t qd_bookscan_process_finger_spread_v1(tavisk_image*, const char*, const char*, const char*,
                                             int32_t, const qd_bookscan_finger_options*,
                                             qd_bookscan_result** result, char* error,
                                             size_t error_size) {
  return refuseSpread(result, error, error_size);
}

int32_t tavisk_bookscan_process(tavisk_image*, const tavisk_bookscan_options*,
                                qd_bookscan_result** result) {
  // Stricter than the qd_ calls: the slot must exist and already hold null. Otherwise the answer
  // is -1 and the slot keeps its value; a well-formed call gets -403 with the slot still null.
  if (result == nullptr || *result != nullptr) return -1;
  return kSpreadFailedStatus;
}

// Deleting null does nothing, so a caller can release unconditionally after a refused call.
void tavisk_bookscan_release(qd_bookscan_result* result) { delete result; }

// The count is not written, so the caller has to check the return value before reading it.
int32_t tavisk_bookscan_get_page_count(const qd_bookscan_result*, int32_t*) { return -1; }

int32_t tavisk_bookscan_get_detection(const qd_bookscan_result*,
                                      tavisk_bookscan_detection* detection) {
  // The record is reset even though the call fails, so a caller that reads it finds default values
  // and no leftovers of an earlier call.
  if (detection != nullptr) *detection = {};
  return -1;
}

// Neither the point buffer nor the size output is touched.
int32_t tavisk_bookscan_get_curve(const qd_bookscan_result*, int32_t, uint32_t, float*, size_t,
                                  size_t*) {
  return -1;
}

int32_t tavisk_bookscan_get_page_image(qd_bookscan_result*, int32_t, tavisk_image**) { return -1; }

int32_t tavisk_bookscan_get_page_info(const qd_bookscan_result*, int32_t,
                                      tavisk_bookscan_page_info*) {
  return -1;
}

// Resets the record as tavisk_bookscan_get_detection does, but answers 0 where that one answers
// -1, so the two return values cannot be tested alike.
int32_t qd_bookscan_get_detection(const qd_bookscan_result*, qd_bookscan_detection* detection) {
  if (detection != nullptr) *detection = {};
  return 0;
}

// The return type is unsigned and cannot carry the -1 of tavisk_bookscan_get_curve; the answer is
// 0 and the buffer stays as it was.
size_t qd_bookscan_get_curve(const qd_bookscan_result*, int32_t, int32_t, float*, size_t) {
  return 0;
}

// Answers -1 and leaves the image slot unwritten, unlike the neighbouring qd_ readers, which reset
// their outputs and answer 0.
int32_t qd_bookscan_get_image(const qd_bookscan_result*, int32_t, int32_t, tavisk_image**) {
  return -1;
}

int32_t qd_bookscan_get_page_info(const qd_bookscan_result*, int32_t, qd_bookscan_page_info* info) {
  if (info != nullptr) *info = {};
  return 0;
}

// Releasing drops only the caller's own reference; other matrices that share the same pixels keep
// them.
int32_t qd_bookscan_get_outer_paper_cells(const qd_bookscan_result*, int32_t, cv::Mat* cells,
                                          int32_t* count) {
  if (cells != nullptr) cells->release();
  if (count != nullptr) *count = 0;
  return 0;
}

// Each output is optional by itself, so a caller may ask for the mask or the regions alone.
int32_t qd_bookscan_get_picture_support(const qd_bookscan_result*, int32_t, cv::Mat* mask,
                                        std::vector<quendal::bookscan::Polyline>* regions) {
  if (mask != nullptr) mask->release();
  if (regions != nullptr) regions->clear();
  return 0;
}

int32_t qd_bookscan_get_stamp_support(const qd_bookscan_result*, int32_t,
                                      quendal::bookscan::StampSupport* support) {
  if (support != nullptr) *support = {};
  return 0;
}

// The return value is 0 although a message is written, so the text and the emptied regions carry
// the outcome.
int32_t qd_bookscan_detect_pictures(const cv::Mat*, const char*,
                                    std::vector<quendal::bookscan::Polyline>* regions, char* error,
                                    size_t error_size) {
  if (regions != nullptr) regions->clear();
  writeSpreadError(error, error_size, kSpreadUnavailable);
  return 0;
}

// The detection and the regions stay exactly as handed in, so the caller goes on with its own
// geometry. This differs from qd_bookscan_detect_pictures, which clears its regions.
int32_t qd_bookscan_refine_picture_geometry(const cv::Mat*, const char*, int32_t,
                                            quendal::bookscan::DetectionResult*,
                                            std::vector<quendal::bookscan::Polyline>*, char* error,
                                            size_t error_size) {
  writeSpreadError(error, error_size, "");
  return 0;
}

size_t qd_bookscan_finger_diagnostics_v1(const qd_bookscan_result*, char*, size_t) { return 0; }

}  // extern "C"
