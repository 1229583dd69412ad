/*
 * Turns a reading-grey page into its clean tone and, when a scale is given, into an enlarged,
 * dithered one-bit page packed eight pixels to a byte, where a set bit is white. The bitmap is
 * made from the finished tone, so the tone comes first. For two greys of one page, both are
 * rendered whole and the masked pixels of the second replace those of the first, in the tone and
 * in the matching blocks of bits.
 */
#include "bookscan/tone/LocalBookTone.h"

#include <algorithm>
#include <cstring>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/tone/CleanTone.h"

namespace quendal::bookscan {
namespace {

constexpr int kBandRows = 48;
// Cubic enlargement reads up to two source rows beyond a pixel, so three extra rows on each side
// let neighbouring bands meet without a seam.
constexpr int kBandContext = 3;
constexpr int kMaxSide = 32766;
constexpr int64_t kMaxPixels = 12000000;

// 4 x 4 Bayer matrix scaled to (2 B + 1) / 32.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Thresholds run from 1/32 to 31/32 and so exclude 0 and 1: weight 0 comes out white and weight 1
// black at any position.
inline float ditherThreshold(int row, int column) {
  return static_cast<float>(2 * kBayer[row & 3][column & 3] + 1) / 32.0f;
}

// Ink weight of the tone page: only pixels near ink and darker than 225 carry any.
cv::Mat inkWeight(const cv::Mat& tone) {
  const cv::Mat ink = tone < 175;
  cv::Mat nearInk;
  cv::dilate(ink, nearInk, cv::getStructuringElement(cv::MORPH_RECT, {5, 5}));
  cv::Mat weight(tone.size(), CV_32F);
  for (int y = 0; y < tone.rows; ++y) {
    const uint8_t* t = tone.ptr<uint8_t>(y);
    const uint8_t* near = nearInk.ptr<uint8_t>(y);
    float* w = weight.ptr<float>(y);
    // Tone 200 weighs 55/255 within two pixels of ink but 0 elsewhere, so faint grey on open paper
    // leaves no dots.
    for (int x = 0; x < tone.cols; ++x)
      w[x] = near[x] != 0 && t[x] < 225 ? (255.0f - t[x]) / 255.0f : 0.0f;
  }
  return weight;
}

inline bool bitAt(const uint8_t* row, int column) {
  return (row[column >> 3] >> (7 - (column & 7))) & 1;
}

inline void setBit(uint8_t* row, int column, bool value) {
  const uint8_t mask = static_cast<uint8_t>(0x80u >> (column & 7));
  row[column >> 3] = value ? (row[column >> 3] | mask) : (row[column >> 3] & ~mask);
}

}  // namespace

void checkToneInputs(const cv::Mat& readingGray, const cv::Mat& coverage, int scale) {
  if (scale != 0 && scale != 2 && scale != 4 && scale != 8)
    throw std::runtime_error("Binary scale must be 2, 4 or 8");
  if (coverage.size() != readingGray.size() || readingGray.cols < 2 || readingGray.rows < 2 ||
      readingGray.cols > kMaxSide || readingGray.rows > kMaxSide ||
      static_cast<int64_t>(readingGray.cols) * readingGray.rows > kMaxPixels)
    throw std::runtime_error("Invalid reading gray or coverage dimensions");
}

cv::Mat renderDitheredBilevel(const cv::Mat& tone, int scale) {
  const cv::Mat weight = inkWeight(tone);
  const int outWidth = tone.cols * scale;
  const int rowBytes = (outWidth + 7) / 8;
  cv::Mat bilevel = cv::Mat::zeros(tone.rows * scale, rowBytes, CV_8UC1);
  for (int band = 0; band < tone.rows; band += kBandRows) {
    const int sliceStart = std::max(band - kBandContext, 0);
    const int sliceEnd = std::min(band + kBandRows + kBandContext, tone.rows);
    cv::Mat enlarged;
    cv::resize(weight.rowRange(sliceStart, sliceEnd), enlarged,
               {outWidth, (sliceEnd - sliceStart) * scale}, 0, 0, cv::INTER_CUBIC);
    const int firstRow = band * scale;
    const int endRow = std::min(band + kBandRows, tone.rows) * scale;
    cv::parallel_for_(cv::Range(firstRow, endRow), [&](const cv::Range& rows) {
      for (int y = rows.start; y < rows.end; ++y) {
        // enlarged starts at the context rows, not at the band: for band 48 at scale 4, y = 192
        // reads row 192 - 45 * 4 = 12.
        const float* w = enlarged.ptr<float>(y - sliceStart * scale);
        uint8_t* out = bilevel.ptr<uint8_t>(y);
        const int ditherRow = y & 3;
        for (int byte = 0; byte < rowBytes; ++byte) {
          uint8_t packed = 0;
          const int x0 = byte * 8;
          // The last byte may be partly used: 3 columns at scale 2 fill 6 bits, and the other two
          // stay 0.
          const int bits = std::min(8, outWidth - x0);
          for (int bit = 0; bit < bits; ++bit) {
            const int x = x0 + bit;
            // An even tone of 170 weighs 85/255, which exceeds 5 of the 16 thresholds, so 5 pixels
            // in 16 turn black.
            if (w[x] <= ditherThreshold(ditherRow, x)) packed |= static_cast<uint8_t>(0x80u >> bit);
          }
          out[byte] = packed;
        }
      }
    });
  }
  return bilevel;
}

ToneAndBilevel renderToneAndBilevel(const cv::Mat& readingGray, const cv::Mat& coverage,
                                    int scale) {
  checkToneInputs(readingGray, coverage, scale);
  // Pixels with coverage under 250 count as outside the page and come out 255.
  const cv::Mat toneCoverage = coverage >= 250;
  ToneAndBilevel result;
  result.tone = cleanTone(readingGray, toneCoverage);
  if (scale != 0) result.bilevel = renderDitheredBilevel(result.tone, scale);
  return result;
}

ToneAndBilevel renderLocalBookTone(const cv::Mat& firstGray, const cv::Mat& secondGray,
                                   const cv::Mat& coverage, const cv::Mat& replacementMask,
                                   int scale) {
  checkToneInputs(firstGray, coverage, scale);
  if (firstGray.type() != CV_8UC1 || secondGray.type() != CV_8UC1 || coverage.type() != CV_8UC1 ||
      replacementMask.type() != CV_8UC1 || secondGray.size() != firstGray.size() ||
      replacementMask.size() != firstGray.size())
    throw std::invalid_argument("Invalid local book tone dimensions or type");
  ToneAndBilevel result = renderToneAndBilevel(firstGray, coverage, scale);
  if (cv::countNonZero(replacementMask) == 0) return result;
  const ToneAndBilevel other = renderToneAndBilevel(secondGray, coverage, scale);
  other.tone.copyTo(result.tone, replacementMask);
  if (scale == 0) return result;
  for (int i = 0; i < replacementMask.rows; ++i) {
    const uint8_t* m = replacementMask.ptr<uint8_t>(i);
    for (int j = 0; j < replacementMask.cols; ++j) {
      if (m[j] == 0) continue;
      // A tone pixel owns a block of scale x scale bits. The dither pattern depends only on the
      // output position, so a block taken from the other bitmap continues it.
      for (int r = i * scale; r < (i + 1) * scale; ++r) {
        const uint8_t* from = other.bilevel.ptr<uint8_t>(r);
        uint8_t* to = result.bilevel.ptr<uint8_t>(r);
        // At scale 8 a pixel's bits are exactly byte j. At 2 or 4 several pixels share a byte, so
        // bits are set one by one to keep the neighbours.
        if (scale == 8) {
          to[j] = from[j];
          continue;
        }
        for (int bit = j * scale; bit < (j + 1) * scale; ++bit) setBit(to, bit, bitAt(from, bit));
      }
    }
  }
  return result;
}

}  // namespace quendal::bookscan
