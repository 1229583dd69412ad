/* One finishing effect of a flattened book page, for the desktop application's capture
 * processor. The records cross the library boundary as they are: both sides must be built
 * against the same OpenCV and the same C++ standard library, and their field order is fixed. */
#ifndef TAVISK_BOOKSCAN_EFFECT_HPP
#define TAVISK_BOOKSCAN_EFFECT_HPP

#include <cstdint>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "tavisk/tavisk_bookscan_binarizer.hpp"
#include "tavisk/tavisk_bookscan_stamp_support.hpp"
#include "tavisk/tavisk_export.h"

struct qd_bookscan_effect_request {
  // BGR8; for presets 5 and 6 the clean GRAY8 page.
  cv::Mat page;
  // Optional GRAY8 of the page's size, non-zero = page paper; empty = the whole page.
  cv::Mat coverage;
  // Optional GRAY8 mask of repaired paper for the tone presets (only where coverage is 0).
  cv::Mat paper_repair_mask;
  // 0 colour tone, 1 grey tone, 2 book-scan ink, 3 ink evidence binarizer, 4 bleach,
  // 5 bi-level of a clean grey page at twice its size, 6 bi-level of a clean grey page,
  // 7 bleach with stamps in colour, 8 stamp ink alone on white.
  int32_t preset = 0;
  double faint_ink_retention = 0.5;
  double speckle_removal = 0.5;
  double bleedthrough_suppression = 0.5;
  bool repair_strokes = true;
  // Stamp and picture detector model, used by presets 7 and 8 without a stamp_support.
  std::string seal_model_path;
  // Stamps found earlier for this page; an empty mask means none were given.
  quendal::bookscan::StampSupport stamp_support;
};

struct qd_bookscan_effect_result {
  cv::Mat image;  // BGR8 for presets 0, 7 and 8; GRAY8 otherwise (0 and 255 for presets 2 to 6)
  quendal::bookscan::BinarizationConfig config;  // the strengths used
  std::string ink_evidence_id = "book-ink-evidence-v4";
  float character_height = 0;
  float stroke_width = 0;
  float scale_confidence = 0;
  float reference_ink_contrast = 0;
  uint64_t initial_ink_pixels = 0;
  uint64_t removed_ink_pixels = 0;
  uint64_t repaired_ink_pixels = 0;
  uint64_t uncertain_ink_pixels = 0;
  double elapsed_ms = 0;
  std::string effect_id;  // the effect that produced image
  std::string message;    // the failure's text
  float tone_black_point = 0;
  float tone_character_height = 0;
  bool ink_statistics_valid = false;  // the ink statistics above are a binarizer's
  std::vector<quendal::bookscan::StampBox> stamps;
  double stamp_detection_ms = 0;
};

extern "C" {
// 0 with the result filled; -1 when either pointer is null (result untouched) or the effect
// failed: the result then holds its defaults and `message` the failure's text.
TAVISK_API int32_t qd_bookscan_render_effect(const qd_bookscan_effect_request* request,
                                             qd_bookscan_effect_result* result);
}

#endif
