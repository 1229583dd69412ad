#pragma once

// The spread engine's two finished forms of a page: a clean tone page and a bi-level page at
// two, four or eight times its resolution, screened from the tone page's ink weight with a
// 4 x 4 ordered dither and packed one bit a pixel (most significant first, 1 = paper).

#include <opencv2/core.hpp>

namespace quendal::bookscan {

struct ToneAndBilevel {
  cv::Mat tone;     // GRAY8, the page's size
  cv::Mat bilevel;  // rows * scale rows of (cols * scale + 7) / 8 bytes; empty for scale 0
};

// std::runtime_error "Binary scale must be 2, 4 or 8" for a scale other than 0, 2, 4 or 8;
// "Invalid reading gray or coverage dimensions" for a coverage of another size, or a grey page
// outside 2 .. 32766 on a side or above 12000000 pixels.
void checkToneInputs(const cv::Mat& readingGray, const cv::Mat& coverage, int scale);

// readingGray and coverage GRAY8; coverage of at least 250 renders.
ToneAndBilevel renderToneAndBilevel(const cv::Mat& readingGray, const cv::Mat& coverage, int scale);

// The first grey's result, with the second grey's inside the replacement mask.
ToneAndBilevel renderLocalBookTone(const cv::Mat& firstGray, const cv::Mat& secondGray,
                                   const cv::Mat& coverage, const cv::Mat& replacementMask,
                                   int scale);

// tone GRAY8, scale 2, 4 or 8.
cv::Mat renderDitheredBilevel(const cv::Mat& tone, int scale);

}  // namespace quendal::bookscan
