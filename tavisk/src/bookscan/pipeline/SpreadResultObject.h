#pragma once

// The result object of the spread entry points: what the spread engine produced for one photo,
// the caller's output choices, the selected pages and the cache of the page images handed out.
// Filled once, then only read; the page image cache alone changes later, under its mutex.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/native/spread/SpreadRecords.h"
#include "tavisk/tavisk_bookscan_spread.hpp"
#include "tavisk/tavisk_image.h"

struct qd_bookscan_result {
  qd_bookscan_result() = default;
  qd_bookscan_result(const qd_bookscan_result&) = delete;
  qd_bookscan_result& operator=(const qd_bookscan_result&) = delete;

  // Takes over the engine's detection, picture regions, both pages and finger outcome.
  void assignSpreadResult(quendal::bookscan::native_spread::SpreadResult&& result);

  // The page index at a selected-page position, or -1 (also for a null result).
  static int32_t selectedPage(const qd_bookscan_result* result, int32_t position);
  // The number of detected pages (at most two).
  int32_t pageCount() const;
  // Whether `page` is a detected page's index.
  bool hasPage(int32_t page) const;

  // A new image of the page rendered for outputMode and standardBinary, or null when the
  // detection is not valid or the page has no colour image. Throws std::bad_alloc when the
  // stamp composite would pass the SDK's image size, std::invalid_argument when the page's
  // planes do not fit together.
  tavisk_image* buildPageImage(int32_t page) const;
  // The page images' scale over the colour page: 8 for the native bi-level output, else 1.
  int32_t pageImageScale() const;

  quendal::bookscan::native_spread::SpreadResult spread;
  int32_t outputMode = 0;          // 0 colour, 1 tone, 2 bi-level, 3 bi-level with stamp colours
  int32_t standardBinary = 0;      // 1: bi-level at tone resolution
  std::vector<int32_t> pageOrder;  // selected page indices; empty: every detected page
  std::array<int32_t, 2> pageSide{0, 1};
  // Each holds one reference, released with tavisk_image_release.
  std::array<std::shared_ptr<tavisk_image>, 2> pageImages;
  std::mutex pageImagesMutex;  // guards pageImages
};

namespace quendal::bookscan {

// The width in pixels of a page's packed bi-level plane: the tone page's width times the
// plane's scale (its rows over the tone page's rows). 0 without a plane.
int32_t bilevelPixelWidth(const native_spread::SpreadPage& page);

// The packed bi-level rows (most significant bit first, set = white) spread to one byte a pixel
// in all three channels of `expanded` (BGR8, `scale` times the page in each direction, scale 8),
// or the standard binary page copied into them (scale 1). Rows in parallel.
void expandBinary(const cv::Mat& bilevel, int scale, cv::Mat& expanded);

}  // namespace quendal::bookscan
