/*
 * Turns a flattened page and its coverage into a finished colour, grey or black-and-white image.
 * Both render entry points end in one path that measures the ink evidence once, checks the
 * optional repair mask against it, then either thresholds the page or estimates a black point and
 * applies paper gain and contrast. The evidence supplies the paper level, coverage and character
 * height that the later steps share, so it has to be measured first. Seam blending is a separate
 * step that edits two finished pages in place along their common edge.
 */
#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <vector>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/FinishingBands.h"
#include "bookscan/pixels/FinishingPixels.h"
#include "bookscan/tone/InkEvidence.h"
#include "tavisk/tavisk_bookscan_page_enhancer.hpp"

namespace quendal::bookscan {
namespace {

using finishing::checkRow;
using finishing::roundEven;

// An empty mask means no repair. Otherwise a set pixel must have zero coverage, because tonePage
// treats repaired pixels as fully covered and would otherwise override a measured partial
// coverage. The type and size test comes first since the loop reads both planes with the mask's
// dimensions.
void checkPaperRepairMask(const cv::Mat& mask, const cv::Mat& coverage) {
  if (mask.empty()) return;
  if (mask.type() != CV_8UC1 || mask.size() != coverage.size())
    throw std::invalid_argument("Paper repair mask must be same-sized CV_8U");
  for (int y = 0; y < mask.rows; ++y) {
    const uint8_t* m = mask.ptr<uint8_t>(y);
    const float* c = coverage.ptr<float>(y);
    for (int x = 0; x < mask.cols; ++x)
      if (m[x] != 0 && c[x] > 0.0f)
        throw std::invalid_argument(
            "Paper presentation repair cannot replace observed ink coverage");
  }
}

// Local mean-and-deviation threshold over about one character height.
cv::Mat binaryTone(const InkEvidence& evidence) {
  const cv::Mat& n = evidence.normalizedGray;
  const cv::Mat& cov = evidence.coverage;
  // The window follows the text size: a character height of 40 gives about 46 pixels, and the
  // clamp holds it between 15 and 151 for very small or very large print.
  const int k = finishing::oddWindow(std::clamp(1.15 * evidence.characterHeight, 15.0, 151.0));
  cv::Mat value;
  n.convertTo(value, CV_32F);
  // Weighting by coverage keeps pixels outside the page from pulling the local mean. The three
  // filters must share window and border mode, because the sums are divided by the filtered
  // coverage below.
  const cv::Mat weighted = value.mul(cov);
  cv::Mat area, sum, sumSquares;
  finishing::bandedBoxFilter(cov, area, k, cv::BORDER_REFLECT);
  finishing::bandedBoxFilter(weighted, sum, k, cv::BORDER_REFLECT);
  finishing::bandedBoxFilter(weighted.mul(value), sumSquares, k, cv::BORDER_REFLECT);
  cv::Mat image(n.size(), CV_8UC1);
  finishing::forEachRowBand(n.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      checkRow(y);
      const uint8_t* g = n.ptr<uint8_t>(y);
      const float* c = cov.ptr<float>(y);
      const float* a = area.ptr<float>(y);
      const float* s = sum.ptr<float>(y);
      const float* s2 = sumSquares.ptr<float>(y);
      uint8_t* out = image.ptr<uint8_t>(y);
      for (int x = 0; x < n.cols; ++x) {
        // The floor avoids a division by zero where the window holds no coverage. The inner max
        // does the same job for the root, as rounding can make the variance slightly negative on
        // flat paper.
        const float W = std::max(a[x], 0.00001f);
        const float mean = s[x] / W;
        const float deviation = std::sqrt(std::max(s2[x] / W - mean * mean, 0.0f));
        // On flat paper the deviation is near 0 and the threshold is 0.82 of the mean, so a mean
        // of 240 gives about 197 and paper stays white. A deviation of 64 raises the factor to
        // 0.91, which catches more of the stroke edges.
        const float threshold = mean * (1.0f + 0.18f * (deviation / 128.0f - 1.0f));
        out[x] = c[x] >= 0.5f && g[x] <= threshold ? 0 : 255;
      }
    }
  });
  return image;
}

// 0.65 x the 10th percentile of dark covered samples on the 2-pixel lattice; 0 with fewer than 64.
float blackPointOf(const InkEvidence& evidence) {
  const cv::Mat& n = evidence.normalizedGray;
  std::vector<float> samples;
  for (int y = 0; y < n.rows; y += 2) {
    const uint8_t* g = n.ptr<uint8_t>(y);
    const float* c = evidence.coverage.ptr<float>(y);
    for (int x = 0; x < n.cols; x += 2)
      if (c[x] >= 0.9f && g[x] < 190) samples.push_back(g[x]);
  }
  if (samples.size() < 64) return 0.0f;
  // A percentile of 40 gives a black point of 26, while 120 would give 78 and is cut to 64. The
  // upper limit also keeps the divisor 245 - black in tonePage at 181 or more.
  return std::clamp(0.65f * nthPercentile(std::move(samples), 0.1f, 0.0f), 0.0f, 64.0f);
}

// A three-channel page is returned as a header on the caller's own pixels, so the result must only
// be read.
cv::Mat colourSource(const cv::Mat& page, const cv::Mat& gray) {
  cv::Mat colour;
  if (page.channels() == 3) return page;
  if (page.channels() == 4) {
    cv::cvtColor(page, colour, cv::COLOR_BGRA2BGR);
  } else {
    cv::cvtColor(gray, colour, cv::COLOR_GRAY2BGR);
  }
  return colour;
}

// Lifts the paper to white, stretches the contrast from the black point and fades to white where
// coverage ends.
cv::Mat tonePage(const cv::Mat& page, const InkEvidence& evidence, ScanTone tone,
                 const cv::Mat& repairMask, float black) {
  const cv::Mat& g = evidence.gray;
  const bool colour = tone == ScanTone::Color;
  const cv::Mat source = colour ? colourSource(page, g) : cv::Mat();
  cv::Mat image(g.size(), colour ? CV_8UC3 : CV_8UC1);
  const float stretch = 255.0f / (245.0f - black);
  finishing::forEachRowBand(g.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const uint8_t* gr = g.ptr<uint8_t>(y);
      const uint8_t* level = evidence.paperLevel.ptr<uint8_t>(y);
      const float* c = evidence.coverage.ptr<float>(y);
      const uint8_t* repaired = repairMask.empty() ? nullptr : repairMask.ptr<uint8_t>(y);
      for (int x = 0; x < g.cols; ++x) {
        // With a paper level of 200 the gain is 1.225, so paper lands on 245; the stretch then
        // maps 245 to 255 and the black point to 0. Paper darker than about 163 hits the 1.5 limit
        // and stays below white.
        const float G = std::clamp(245.0f / std::max<float>(level[x], 1.0f), 0.8f, 1.5f);
        const float I = std::clamp((gr[x] * G - black) * stretch, 0.0f, 255.0f);
        // Repaired pixels have no coverage of their own and would come out pure white, so they are
        // drawn as if fully covered.
        const float J = repaired != nullptr && repaired[x] != 0 ? 1.0f : c[x];
        const float base = (1.0f - J) * 255.0f;
        if (!colour) {
          image.ptr<uint8_t>(y)[x] = cv::saturate_cast<uint8_t>(base + I * J);
          continue;
        }
        const cv::Vec3b in = source.ptr<cv::Vec3b>(y)[x];
        const float lo = std::min({in[0], in[1], in[2]});
        const float hi = std::max({in[0], in[1], in[2]});
        // A channel spread of 16 or less counts as neutral and 48 or more as fully coloured; a
        // spread of 32 gives 0.5.
        const float s = std::clamp((hi - lo - 16.0f) / 32.0f, 0.0f, 1.0f);
        const float toneGain = std::clamp(I / std::max<float>(gr[x], 1.0f), 0.0f, 2.0f);
        // Neutral pixels follow the stretched grey tone, while coloured ones take just the paper
        // gain, so the black point does not darken them.
        const float U = (1.0f - s) * toneGain + s * G;
        cv::Vec3b& out = image.ptr<cv::Vec3b>(y)[x];
        for (int ch = 0; ch < 3; ++ch)
          out[ch] = cv::saturate_cast<uint8_t>(J * std::min(in[ch] * U, 255.0f) + base);
      }
    }
  });
  return image;
}

// Rows whose seam strips are flat paper on both sides.
bool seamRowAllowed(const uint8_t* left, const uint8_t* right, int c, int channels) {
  for (int ch = 0; ch < channels; ++ch) {
    int leftLo = 255, leftHi = 0, rightLo = 255, rightHi = 0;
    for (int i = 0; i < c; ++i) {
      const int l = left[i * channels + ch];
      const int r = right[i * channels + ch];
      if (l < 120 || r < 120) return false;
      leftLo = std::min(leftLo, l);
      leftHi = std::max(leftHi, l);
      rightLo = std::min(rightLo, r);
      rightHi = std::max(rightHi, r);
    }
    if (leftHi - leftLo > 12 || rightHi - rightLo > 12) return false;
  }
  return true;
}

// True when the strip holds nothing but 0 and 255, which marks a thresholded page that blending
// would fill with greys.
bool stripIsBilevel(const cv::Mat& strip) {
  for (int y = 0; y < strip.rows; ++y) {
    const uint8_t* p = strip.ptr<uint8_t>(y);
    for (int x = 0; x < strip.cols; ++x)
      if (p[x] != 0 && p[x] != 255) return false;
  }
  return true;
}

void blendSeam(cv::Mat& left, cv::Mat& right) {
  if (left.empty() || right.empty() || left.type() != right.type() || left.depth() != CV_8U ||
      (left.channels() != 1 && left.channels() != 3))
    return;
  const int channels = left.channels();
  // The strip is 1.2 percent of the narrower page: 12 columns at a width of 1000, and 24 from
  // about 2000 up. Pages narrower than four strips are left alone.
  const int c = std::clamp(roundEven(0.012 * std::min(left.cols, right.cols)), 4, 24);
  if (left.cols < 4 * c || right.cols < 4 * c) return;
  if (channels == 1 && stripIsBilevel(left.colRange(left.cols - c, left.cols)) &&
      stripIsBilevel(right.colRange(0, c)))
    return;
  const int H = std::max(left.rows, right.rows);
  // Pages of unequal height are centred on each other and just the shared rows are blended. With
  // 100 and 90 rows the offsets are 0 and 5, giving rows 5 to 94.
  const int oL = (H - left.rows) / 2;
  const int oR = (H - right.rows) / 2;
  const int first = std::max(oL, oR);
  const int last = std::min(oL + left.rows, oR + right.rows);
  for (int r = first; r < last; ++r) {
    uint8_t* leftSeam = left.ptr<uint8_t>(r - oL) + static_cast<size_t>(left.cols - c) * channels;
    uint8_t* rightSeam = right.ptr<uint8_t>(r - oR);
    if (!seamRowAllowed(leftSeam, rightSeam, c, channels)) continue;
    for (int ch = 0; ch < channels; ++ch) {
      // Both edge values are read before the loop, which overwrites those same pixels.
      const double eL = leftSeam[(c - 1) * channels + ch];
      const double eR = rightSeam[ch];
      for (int i = -c; i < c; ++i) {
        const double t = static_cast<double>(i + c) / (2 * c - 1);
        const double weight = t * t * (3.0 - 2.0 * t);
        // The target runs smoothly from the left edge value to the right one, and each pixel is
        // shifted by the difference rather than replaced, which keeps the paper grain. With c = 4
        // and edges of 240 and 230, the two meeting pixels become 236 and 234.
        const double target = eL * (1.0 - weight) + eR * weight;
        uint8_t& value = i < 0 ? leftSeam[(c + i) * channels + ch] : rightSeam[i * channels + ch];
        value = cv::saturate_cast<uint8_t>(value + target - (i < 0 ? eL : eR));
      }
    }
  }
}

}  // namespace

// Passes an empty mask, which the check accepts and tonePage reads as no repair.
BookScanToneResult BookPageEnhancer::render(const cv::Mat& page, const cv::Mat& coverage,
                                            ScanTone tone) {
  return renderRepaired(page, coverage, tone, cv::Mat());
}

// An unknown tone throws even for an empty page, whereas a known tone with an empty page returns
// an empty result. For the binary tone the mask is checked but does not affect the image, and the
// black point keeps its default.
BookScanToneResult BookPageEnhancer::renderRepaired(const cv::Mat& page, const cv::Mat& coverage,
                                                    ScanTone tone, const cv::Mat& paperRepairMask) {
  reportStage(tone == ScanTone::Binary ? "book-binarization" : "book-tones");
  if (tone != ScanTone::Color && tone != ScanTone::Gray && tone != ScanTone::Binary)
    throw std::invalid_argument("Unknown book scan tone");
  BookScanToneResult result;
  if (page.empty()) return result;
  const InkEvidence evidence = measureInkEvidence(page, coverage);
  checkPaperRepairMask(paperRepairMask, evidence.coverage);
  result.characterHeight = evidence.characterHeight;
  result.paperLevel = evidence.paperLevel;
  if (tone == ScanTone::Binary) {
    result.image = binaryTone(evidence);
    return result;
  }
  result.blackPoint = blackPointOf(evidence);
  result.image = tonePage(page, evidence, tone, paperRepairMask, result.blackPoint);
  return result;
}

// Changes the pixels of both pages in place, so other headers sharing that data see the change
// too.
void BookPageEnhancer::blendSpreadSeam(cv::Mat& leftPage, cv::Mat& rightPage) {
  try {
    blendSeam(leftPage, rightPage);
  } catch (const std::exception&) {
    // Only the matrix library can throw here (a page it cannot address); the pages then stay.
  }
}

}  // namespace quendal::bookscan
