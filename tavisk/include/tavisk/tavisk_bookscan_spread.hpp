// The spread engine's interface: one book photo in, one result object out, read through the
// accessors below. Records hold standard-library members and OpenCV matrices, so caller and
// library share one toolchain; field order and widths are an interface: do not reorder.
// Text fields are UTF-8; pointers written into output records point into the result and stay
// valid until tavisk_bookscan_release. Error buffers are emptied first and receive a message cut
// to size - 1 bytes and terminated.
#ifndef TAVISK_BOOKSCAN_SPREAD_HPP
#define TAVISK_BOOKSCAN_SPREAD_HPP

#include <cstddef>
#include <cstdint>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "tavisk/tavisk_bookscan_pipeline.hpp"
#include "tavisk/tavisk_bookscan_stamp_support.hpp"
#include "tavisk/tavisk_export.h"
#include "tavisk/tavisk_image.h"

// Opaque; made by the processing entry points, freed only by tavisk_bookscan_release.
struct qd_bookscan_result;

// Options of tavisk_bookscan_process; null means all zero.
struct tavisk_bookscan_options {
  uint32_t struct_size;            // at least 32
  uint32_t output_mode;            // 0 colour, 1 tone, 2 bi-level, 3 bi-level with stamp colours
  uint32_t page_selection;         // 0 all, 1 one chosen automatically, 2 left, 3 right
  uint32_t standard_binary;        // 1: bi-level output at tone resolution
  const char* model_directory;     // null: the SDK's own model folder search
  const char* recognizer_model;    // null: "bookscan_ctc.onnx" in the model folder
};

// Pictures printed on the pages.
struct qd_bookscan_picture_options {
  std::string detector_model;                     // stamp-and-picture detector model path
  std::vector<quendal::bookscan::Polyline> regions;  // four corners each, source pixels
  bool use_regions = false;                       // true: regions are the pictures, no detection
  const quendal::bookscan::DetectionResult* detection = nullptr;  // reviewed geometry or null
};

// Finger removal; 24 bytes.
struct qd_bookscan_finger_options {
  uint32_t struct_size;  // exactly 24
  uint32_t version;      // exactly 1
  qd_bookscan_picture_options* picture_options;  // required
  const char* finger_model;                      // model folder, required
};

struct tavisk_bookscan_detection {
  int32_t valid;
  int32_t needs_review;
  int32_t partial;
  const char* method;
  const char* message;
};

struct qd_bookscan_detection {
  int32_t valid;
  int32_t needs_review;
  int32_t partial;
  const char* method;
  const char* message;
};

struct qd_bookscan_page_info {
  int32_t has_image;
  const char* method;  // the page's status text
  double minimum_jacobian;
  int32_t text_rows;
  float corners[8];  // top-left, top-right, bottom-right, bottom-left; x then y
  int32_t output_width;
  int32_t output_height;
};

struct tavisk_bookscan_page_info {
  int32_t status;  // 0, or -403 when the page has no image
  int32_t right_side;
  const char* method;
  int32_t image_width;
  int32_t image_height;
  int32_t output_width;
  int32_t output_height;
  float corners[8];
};

TAVISK_BEGIN_DECLS

// Processing. Statuses: 0 success; 1 invalid input; 3 processing failed; 4 stopped by the run
// control (cancel or time limit). binary_scale: 0, 2, 4 or 8 (the packed 1-bit page).
TAVISK_API int32_t qd_bookscan_process_spread(tavisk_image* image, const char* model_directory,
                                              const char* recognizer_model, int32_t binary_scale,
                                              qd_bookscan_result** result, char* error,
                                              size_t error_size);
TAVISK_API int32_t qd_bookscan_process_stamped_spread(tavisk_image* image,
                                                      const char* model_directory,
                                                      const char* recognizer_model,
                                                      const char* stamp_model,
                                                      int32_t binary_scale,
                                                      qd_bookscan_result** result, char* error,
                                                      size_t error_size);
// stamp_model may be null (no stamp support); options are required.
TAVISK_API int32_t qd_bookscan_process_picture_spread(
    tavisk_image* image, const char* model_directory, const char* recognizer_model,
    const char* stamp_model, int32_t binary_scale, const qd_bookscan_picture_options* options,
    qd_bookscan_result** result, char* error, size_t error_size);
TAVISK_API int32_t qd_bookscan_process_finger_spread_v1(
    tavisk_image* image, const char* model_directory, const char* recognizer_model,
    const char* stamp_model, int32_t binary_scale, const qd_bookscan_finger_options* options,
    qd_bookscan_result** result, char* error, size_t error_size);
// 0, -1, -400 out of memory, -402 models missing, -403 failed, -404 stopped.
TAVISK_API int32_t tavisk_bookscan_process(tavisk_image* image,
                                           const tavisk_bookscan_options* options,
                                           qd_bookscan_result** result);
TAVISK_API void tavisk_bookscan_release(qd_bookscan_result* result);

// Readers by selected-page position: 0 success, negative statuses.
TAVISK_API int32_t tavisk_bookscan_get_page_count(const qd_bookscan_result* result,
                                                  int32_t* count);
TAVISK_API int32_t tavisk_bookscan_get_detection(const qd_bookscan_result* result,
                                                 tavisk_bookscan_detection* detection);
// kind: 0 outline, 1..4 top, right, bottom, left boundary, 5 spine. Float pairs.
TAVISK_API int32_t tavisk_bookscan_get_curve(const qd_bookscan_result* result, int32_t position,
                                             uint32_t kind, float* points, size_t capacity,
                                             size_t* count);
TAVISK_API int32_t tavisk_bookscan_get_page_image(qd_bookscan_result* result, int32_t position,
                                                  tavisk_image** out);
TAVISK_API int32_t tavisk_bookscan_get_page_info(const qd_bookscan_result* result,
                                                 int32_t position,
                                                 tavisk_bookscan_page_info* info);

// Readers by page index (left page first): 1 success, 0 bad arguments.
TAVISK_API int32_t qd_bookscan_get_detection(const qd_bookscan_result* result,
                                             qd_bookscan_detection* detection);
// The point count; the points are copied only when the capacity suffices.
TAVISK_API size_t qd_bookscan_get_curve(const qd_bookscan_result* result, int32_t page,
                                        int32_t kind, float* points, size_t capacity);
// kind: 0 colour BGR, 1 tone GRAY8, 2 packed 1-bit (eight times the tone width), 3 coverage.
// 0 success, -403 no image, -400 out of memory, -1 bad arguments.
TAVISK_API int32_t qd_bookscan_get_image(const qd_bookscan_result* result, int32_t page,
                                         int32_t kind, tavisk_image** out);
TAVISK_API int32_t qd_bookscan_get_page_info(const qd_bookscan_result* result, int32_t page,
                                             qd_bookscan_page_info* info);
TAVISK_API int32_t qd_bookscan_get_outer_paper_cells(const qd_bookscan_result* result,
                                                     int32_t page, cv::Mat* cells,
                                                     int32_t* count);
TAVISK_API int32_t qd_bookscan_get_picture_support(
    const qd_bookscan_result* result, int32_t page, cv::Mat* mask,
    std::vector<quendal::bookscan::Polyline>* regions);
TAVISK_API int32_t qd_bookscan_get_stamp_support(const qd_bookscan_result* result, int32_t page,
                                                 quendal::bookscan::StampSupport* support);

// Pictures. detect: 1 success, 0 failure. refine (model path may be null: the given regions
// are used; guarded skips detections that do not need it): 1 done, 0 not applicable, -1 failed.
TAVISK_API int32_t qd_bookscan_detect_pictures(const cv::Mat* image, const char* detector_model,
                                               std::vector<quendal::bookscan::Polyline>* regions,
                                               char* error, size_t error_size);
TAVISK_API int32_t qd_bookscan_refine_picture_geometry(
    const cv::Mat* image, const char* detector_model, int32_t guarded,
    quendal::bookscan::DetectionResult* detection,
    std::vector<quendal::bookscan::Polyline>* regions, char* error, size_t error_size);
// One-line JSON of the finger-removal outcome: returns its length plus one (0 for a null
// result) and copies it only when the capacity suffices.
TAVISK_API size_t qd_bookscan_finger_diagnostics_v1(const qd_bookscan_result* result,
                                                    char* buffer, size_t capacity);

TAVISK_END_DECLS

#endif
