/*
 * Locates the page block's edges beside a page's outer side and paints over them with nearby
 * paper. outerPaperEdgeCleanup samples the photo through the page map into a strip, mirrors right
 * pages so that both detectors see the outer side at column 0, and joins their results: a seam
 * traced through per-row edge scores, and a thin dark line kept by connected component. It mirrors
 * the joined mask back, so the fills work in page coordinates and need the same rightPage value
 * that built the mask. They take their paint from the page just inside the mask and leave the page
 * alone when the mask is empty.
 */
#include "bookscan/native/pictures/OuterPaperEdgeCleanup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <vector>

namespace quendal::bookscan::native_spread {
namespace {

// Pixels darker than their 1 x 31 column mean by more than `depth`, opened with a row of
// `openWidth` and dilated with `dilation`: text strokes and other dark features.
cv::Mat outerEdgeDarkFeatures(const cv::Mat& gray, double depth, int openWidth, cv::Size dilation) {
  // A vertical paper edge darkens its whole column window and so hardly differs from the mean,
  // while a stroke crossing the column stands out: 3 rows of 100 among 28 of 200 give a mean near
  // 190, some 90 above the stroke. The opening then drops dark runs narrower than openWidth.
  cv::Mat mean;
  cv::boxFilter(gray, mean, CV_32F, cv::Size(1, 31));
  cv::Mat grayFloat;
  gray.convertTo(grayFloat, CV_32F);
  cv::Mat dark = (mean - grayFloat) > depth;
  cv::morphologyEx(dark, dark, cv::MORPH_OPEN,
                   cv::getStructuringElement(cv::MORPH_RECT, cv::Size(openWidth, 1)));
  cv::dilate(dark, dark, cv::getStructuringElement(cv::MORPH_RECT, dilation), cv::Point(-1, -1), 1,
             cv::BORDER_CONSTANT);
  return dark;
}

// Edge evidence at column j + 8 of one row of the smoothed strip e; 0 without any.
float outerEdgeScore(const float* e, int j) {
  // J averages the outer side, K the paper just inside the edge and L the paper further in. An
  // edge only counts when K is bright and K and L agree within 17, so a change of tone inside the
  // paper does not pass for one.
  const float J = (e[j - 5] + e[j - 1] + e[j + 3]) / 3;
  const float K = (e[j + 16] + e[j + 21] + e[j + 27]) / 3;
  const float L = (e[j + 31] + e[j + 38] + e[j + 48]) / 3;
  if (!(K >= 130 && std::abs(K - L) <= 17)) return 0;
  const float m = std::min(K, L);
  const float step = m - J;
  const float rise = e[j + 12] - e[j + 5];
  float score = 0;
  const auto darkCount = [&](std::initializer_list<int> columns, float margin) {
    int count = 0;
    for (const int column : columns) count += e[column] <= m - margin;
    return count;
  };
  // First pattern, a step from dark to bright paper. With J = 100, K = 150, L = 160 and a rise of
  // 30, step is 50 and the score is 36 + 23 = 59; the caps stop one very strong row from steering
  // the whole seam.
  if (step >= 13 && rise >= 5 && darkCount({j + 3, j, j - 3, j - 6}, 10) >= 3)
    score = std::min(step, 36.0f) + std::min(rise, 23.0f);
  // Second pattern, a dark valley between two brighter sides, with darker columns further out. It
  // reads back to e[j - 29], so it needs j >= 32 to stay inside the row.
  if (j >= 32) {
    const float valley = std::min(J, K) - std::min({e[j + 7], e[j + 8], e[j + 9]});
    const float far = m - (e[j - 29] + e[j - 22] + e[j - 16] + e[j - 10]) / 4;
    if (valley >= 20 && step >= 3 && far >= 12 &&
        darkCount({j - 10, j - 16, j - 22, j - 29}, 8) >= 3)
      score = std::max(score, std::min(far, 29.0f) + std::min(valley, 42.0f));
  }
  // Up to 10 extra points when the paper is brighter than the fixed column 14 near the outer side;
  // the bonus only strengthens a pattern already found.
  if (score > 0) score += std::min(std::max(0.16f * (K - e[14]), 0.0f), 10.0f);
  return score;
}

// The minimum-cost seam through the score (as a maximum of score less 6 per column moved), one
// column per row within 14 .. columns - 44.
std::vector<int> outerEdgeSeam(const cv::Mat& score) {
  // These bounds are the columns j + 8 that outerEdgeSeamMask can score, j running from 6 to
  // columns - 52.
  const int low = 14;
  const int high = score.cols - 44;
  const int width = high - low + 1;
  std::vector<double> previous(width, 0.0), current(width);
  std::vector<int> from(static_cast<size_t>(score.rows) * width);
  for (int k = 0; k < width; ++k) previous[k] = score.at<float>(0, low + k);
  for (int i = 1; i < score.rows; ++i) {
    const float* row = score.ptr<float>(i);
    for (int k = 0; k < width; ++k) {
      // Staying in the column wins ties, so the seam runs straight through rows without evidence.
      // A move of two columns costs 12 and is taken only when the path there is more than 12
      // points ahead.
      double best = previous[k];
      int bestColumn = k;
      for (int p = std::max(k - 2, 0); p <= std::min(k + 2, width - 1); ++p) {
        if (p == k) continue;
        const double candidate = previous[p] - 6.0 * std::abs(p - k);
        if (candidate > best) {
          best = candidate;
          bestColumn = p;
        }
      }
      current[k] = best + row[low + k];
      from[static_cast<size_t>(i) * width + k] = bestColumn;
    }
    std::swap(previous, current);
  }
  std::vector<int> seam(score.rows);
  // The best total stands in the last row; the path is read back upwards through the stored
  // predecessors, which are offsets from low.
  int k = static_cast<int>(std::max_element(previous.begin(), previous.end()) - previous.begin());
  for (int i = score.rows - 1; i >= 0; --i) {
    seam[i] = low + k;
    if (i > 0) k = from[static_cast<size_t>(i) * width + k];
  }
  return seam;
}

// The masked column nearest the spine, or -1 for a row without mask. The strip is in page
// orientation here, so a right page's outer side is at the high columns and the search starts at
// column 0.
int innermostMaskColumn(const uchar* maskRow, int width, bool rightPage) {
  if (rightPage) {
    for (int k = 0; k < width; ++k)
      if (maskRow[k]) return k;
  } else {
    for (int k = width - 1; k >= 0; --k)
      if (maskRow[k]) return k;
  }
  return -1;
}

bool singleChannelOfSize(const cv::Mat& image, cv::Size size) {
  return image.type() == CV_8UC1 && image.size() == size;
}

void requireCleanupPage(const OuterEdgeCleanup& cleanup, cv::Size page) {
  if (!(cleanup.mask.type() == CV_8UC1 && cleanup.mask.size() == cleanup.strip.size() &&
        (cv::Rect(cv::Point(), page) & cleanup.strip) == cleanup.strip))
    throw std::invalid_argument("Invalid outer paper edge pages");
}

}  // namespace

OuterEdgeCleanup outerPaperEdgeCleanup(const cv::Mat& photo, const cv::Mat& pageMap,
                                       const cv::Mat& coverage, const cv::Mat& pictureMask,
                                       const cv::Mat& stampMask, bool rightPage) {
  const auto optionalMask = [&](const cv::Mat& mask) {
    return mask.empty() || singleChannelOfSize(mask, photo.size());
  };
  if (!(photo.type() == CV_8UC3 && !photo.empty() && pageMap.type() == CV_32FC2 &&
        singleChannelOfSize(coverage, pageMap.size()) && optionalMask(pictureMask) &&
        optionalMask(stampMask)))
    throw std::invalid_argument("Invalid outer paper edge inputs");
  const int W = pageMap.cols;
  const int H = pageMap.rows;
  if (W < 400 || H < 500) return {};
  // The seam search stops 44 columns short of the strip's inner side to leave room for its paper
  // samples. A page 1000 wide gets 120 + 44 = 164 columns, with seam candidates up to column 120.
  const int stripWidth = std::clamp(static_cast<int>(0.12 * W), 46, 235) + 44;
  OuterEdgeCleanup cleanup;
  cleanup.strip = cv::Rect(rightPage ? W - stripWidth : 0, 0, stripWidth, H);
  const cv::Mat stripMap = pageMap(cleanup.strip);
  cv::Mat colour, gray;
  cv::remap(photo, colour, stripMap, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
  cv::cvtColor(colour, gray, cv::COLOR_BGR2GRAY);

  cv::Mat protectedMask = cv::Mat::zeros(cleanup.strip.size(), CV_8UC1);
  for (const cv::Mat* mask : {&pictureMask, &stampMask}) {
    if (mask->empty()) continue;
    cv::Mat sampled;
    cv::remap(*mask, sampled, stripMap, cv::noArray(), cv::INTER_NEAREST, cv::BORDER_CONSTANT,
              cv::Scalar(0));
    protectedMask |= sampled;
  }
  const cv::Mat protection = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(25, 17));
  // Kept apart from protectedMask, which must stay undilated until the coloured pixels join it, or
  // pictures and stamps would be grown twice. The seam detector gets this mask; the line detector
  // gets the one that also shields strong colour.
  cv::Mat dilatedProtection;
  cv::dilate(protectedMask, dilatedProtection, protection, cv::Point(-1, -1), 1,
             cv::BORDER_CONSTANT);
  std::vector<cv::Mat> channels;
  cv::split(colour, channels);
  cv::Mat largest = cv::max(cv::max(channels[0], channels[1]), channels[2]);
  cv::Mat smallest = cv::min(cv::min(channels[0], channels[1]), channels[2]);
  protectedMask |= (largest - smallest) > 42;
  cv::dilate(protectedMask, protectedMask, protection, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT);

  // Cloned because the flip below works in place and would otherwise mirror the caller's coverage.
  cv::Mat coverageStrip = coverage(cleanup.strip).clone();
  if (rightPage) {
    for (cv::Mat* image : {&gray, &protectedMask, &dilatedProtection, &coverageStrip})
      cv::flip(*image, *image, 1);
  }
  cleanup.mask = outerEdgeSeamMask(gray, coverageStrip, dilatedProtection);
  // The 26 extra columns hold the line detector's inner samples: at W = 1000 the band is 53 + 26 =
  // 79 columns and line pixels can lie up to column 52. The band stays narrower than the strip for
  // any page width accepted above.
  const int band = std::clamp(static_cast<int>(0.053 * W), 20, 105) + 26;
  const cv::Range bandColumns(0, band);
  // A view into cleanup.mask, so the union below writes the line pixels straight into the result.
  cv::Mat bandMask = cleanup.mask.colRange(bandColumns);
  bandMask |= outerEdgeLineMask(gray.colRange(bandColumns), coverageStrip.colRange(bandColumns),
                                protectedMask.colRange(bandColumns));
  if (rightPage) cv::flip(cleanup.mask, cleanup.mask, 1);
  cleanup.pixels = cv::countNonZero(cleanup.mask);
  return cleanup;
}

cv::Mat outerEdgeSeamMask(const cv::Mat& gray, const cv::Mat& coverage,
                          const cv::Mat& protectedMask) {
  CV_Assert(gray.type() == CV_8UC1 && singleChannelOfSize(coverage, gray.size()) &&
            singleChannelOfSize(protectedMask, gray.size()));
  const int R = gray.rows;
  const int C = gray.cols;
  cv::Mat mask = cv::Mat::zeros(gray.size(), CV_8UC1);
  if (C < 72) return mask;
  cv::Mat e;
  cv::boxFilter(gray, e, CV_32F, cv::Size(3, 23));
  cv::Mat score = cv::Mat::zeros(gray.size(), CV_32F);
  // The rows leave out those where the 23-row smoothing window would reach past the image, and the
  // columns end where e[j + 48] is still inside it.
  for (int i = 12; i <= R - 13; ++i) {
    const float* eRow = e.ptr<float>(i);
    const uchar* coverageRow = coverage.ptr<uchar>(i);
    float* scoreRow = score.ptr<float>(i);
    for (int j = 6; j <= C - 52; ++j)
      if (coverageRow[j + 17] >= 245 && coverageRow[j + 48] >= 245)
        scoreRow[j + 8] = outerEdgeScore(eRow, j);
  }
  const std::vector<int> seam = outerEdgeSeam(score);
  // Prefix sums give the supported rows of any window by one subtraction. A row is supported when
  // the seam crosses a positive score there; with fewer than 40 % of such rows the whole seam is
  // dropped.
  std::vector<int> supportedBefore(R + 1, 0);  // supported rows above each row
  for (int i = 0; i < R; ++i)
    supportedBefore[i + 1] = supportedBefore[i] + (score.at<float>(i, seam[i]) > 0);
  if (supportedBefore[R] < 0.4 * R) return mask;
  const cv::Mat dark = outerEdgeDarkFeatures(gray, 21, 12, cv::Size(7, 15));
  for (int y = 0; y < R; ++y) {
    const int P = seam[y];
    // The row's own support does not matter, only that of its neighbourhood: a full window has 73
    // rows and needs 31 supported ones. Short gaps in the evidence are bridged this way, while a
    // long stretch without edge stays unpainted.
    const int first = std::max(y - 36, 0);
    const int last = std::min(y + 36, R - 1);
    if (supportedBefore[last + 1] - supportedBefore[first] < 0.42 * (last - first + 1)) continue;
    // Protection is checked from the outer side to 24 columns past the seam, because everything
    // outside the seam would be painted. Dark features are checked only around the seam, since the
    // stacked edges further out may be dark themselves.
    if (cv::countNonZero(protectedMask.row(y).colRange(0, P + 25)) > 0) continue;
    const int darkFrom = std::max(P - 5, 0);
    if (cv::countNonZero(dark.row(y).colRange(darkFrom, P + 25)) > 0) continue;
    uchar* maskRow = mask.ptr<uchar>(y);
    const uchar* coverageRow = coverage.ptr<uchar>(y);
    // Goes three columns past the seam to take in the transition; pixels with almost no coverage
    // stay out of the mask.
    for (int x = 0; x <= P + 3; ++x) maskRow[x] = coverageRow[x] < 16 ? 0 : 255;
  }
  return mask;
}

cv::Mat outerEdgeLineMask(const cv::Mat& gray, const cv::Mat& coverage,
                          const cv::Mat& protectedMask) {
  CV_Assert(gray.type() == CV_8UC1 && singleChannelOfSize(coverage, gray.size()) &&
            singleChannelOfSize(protectedMask, gray.size()));
  const int R = gray.rows;
  const int C = gray.cols;
  cv::Mat line = cv::Mat::zeros(gray.size(), CV_8UC1);
  const int border = std::max(16, R / 80);
  for (int y = border; y <= R - border - 1; ++y) {
    const uchar* g = gray.ptr<uchar>(y);
    const uchar* c = coverage.ptr<uchar>(y);
    const uchar* p = protectedMask.ptr<uchar>(y);
    for (int j = 13; j <= C - 27; ++j) {
      if (p[j] != 0 || c[j] < 243 || c[j - 12] < 243 || c[j + 23] < 243) continue;
      // The pixel must be darker than both sides, which tells a line from a plain step, and the
      // inner side brighter than the outer. I = 180, J = 160 and K = 140 pass with differences of
      // 20, 40 and 20.
      int inner = 0;
      for (int x = j + 5; x <= j + 14; ++x) inner += g[x];
      int outer = 0;
      for (int x = j - 12; x <= j - 5; ++x) outer += g[x];
      const int I = inner / 10;
      const int J = outer / 8;
      const int K = g[j];
      if (I < 105 || I - J < 11 || I - K < 23 || J - K < 8) continue;
      // The paper further in has to be even, so a pixel with print or texture beside it is
      // refused.
      const auto [low, high] = std::minmax_element(g + j + 15, g + j + 24);
      if (*high - *low <= 30) line.at<uchar>(y, j) = 255;
    }
  }
  if (cv::countNonZero(line) == 0) return line;
  const cv::Mat dark = outerEdgeDarkFeatures(gray, 23, 14, cv::Size(5, 13));
  cv::Mat candidates, labels, stats, centroids;
  // The dilation joins line pixels across up to 10 missing rows in a column, so a broken line is
  // judged as one component. It serves the labelling only; the result keeps the original line
  // pixels.
  cv::dilate(line, candidates, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(7, 11)));
  const int count =
      cv::connectedComponentsWithStats(candidates, labels, stats, centroids, 8, CV_32S);
  // Label 0 is the background and stays 0. No line pixel carries it, as each lies inside its own
  // dilation.
  std::vector<char> survives(count, 0);
  for (int label = 1; label < count; ++label) {
    const cv::Rect box(
        stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
        stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT));
    if (box.height < 0.27 * R) continue;
    bool touchesDark = false;
    int lineRows = 0;
    int wideRows = 0;
    for (int y = box.y; y < box.br().y && !touchesDark; ++y) {
      int pixels = 0;
      for (int x = box.x; x < box.br().x; ++x) {
        if (labels.at<int>(y, x) != label) continue;
        if (dark.at<uchar>(y, x)) touchesDark = true;
        pixels += line.at<uchar>(y, x) != 0;
      }
      lineRows += pixels > 0;
      wideRows += pixels > 10;
    }
    // On a strip of 1000 rows a component must be at least 270 tall. One of 300 rows needs 186
    // rows with line pixels, and of those 186 at most 14 may hold more than 10 pixels, which keeps
    // out blobs and shading.
    survives[label] = !touchesDark && lineRows >= 0.62 * box.height && wideRows <= 0.08 * lineRows;
  }
  for (int y = 0; y < R; ++y)
    for (int x = 0; x < C; ++x)
      if (!survives[labels.at<int>(y, x)]) line.at<uchar>(y, x) = 0;
  return line;
}

void fillOuterEdgeTone(const OuterEdgeCleanup& cleanup, bool rightPage, ToneAndBilevel& pages,
                       int scale) {
  if (cleanup.mask.empty()) return;
  requireCleanupPage(cleanup, pages.tone.size());
  // The bi-level page packs eight pixels to a byte, its width rounded up to whole bytes.
  const cv::Size bilevelSize((pages.tone.cols * scale + 7) / 8, pages.tone.rows * scale);
  if (!(pages.tone.type() == CV_8UC1 && scale >= 0 &&
        (scale == 0 || (pages.bilevel.type() == CV_8UC1 && pages.bilevel.size() == bilevelSize))))
    throw std::invalid_argument("Invalid outer paper edge pages");
  const int x0 = cleanup.strip.x;
  const int width = cleanup.mask.cols;
  const int side = rightPage ? -1 : 1;
  for (int i = 0; i < cleanup.mask.rows; ++i) {
    const uchar* maskRow = cleanup.mask.ptr<uchar>(i);
    const int b = innermostMaskColumn(maskRow, width, rightPage);
    if (b < 0) continue;
    uchar* tone = pages.tone.ptr<uchar>(i);
    int sum = 0;
    int count = 0;
    // Sampling starts six pixels inside the mask to keep clear of the edge's own blur. A row
    // without a usable sample is left unpainted.
    for (int d = 6; d <= 14; ++d) {
      const int k = b + side * d;
      if (k < 0 || k >= width || maskRow[k]) continue;
      sum += tone[x0 + k];
      ++count;
    }
    if (count == 0) continue;
    const uchar mean = static_cast<uchar>(sum / count);
    for (int k = 0; k < width; ++k) {
      if (!maskRow[k]) continue;
      tone[x0 + k] = std::max(tone[x0 + k], mean);
      // Bits run from the high end of each byte and a set bit is white: at scale 2, page column 5
      // covers bit columns 10 and 11, which are 0x20 and 0x10 of byte 1. At scale 0 this loop has
      // no rows.
      for (int r = i * scale; r < (i + 1) * scale; ++r) {
        uchar* bits = pages.bilevel.ptr<uchar>(r);
        for (int column = (x0 + k) * scale; column < (x0 + k + 1) * scale; ++column)
          bits[column / 8] |= static_cast<uchar>(0x80 >> (column % 8));
      }
    }
  }
}

void fillOuterEdgeColour(const OuterEdgeCleanup& cleanup, bool rightPage, cv::Mat& pageImage) {
  if (cleanup.mask.empty()) return;
  requireCleanupPage(cleanup, pageImage.size());
  if (pageImage.type() != CV_8UC3) throw std::invalid_argument("Invalid outer paper edge pages");
  const int rows = cleanup.mask.rows;
  const int x0 = cleanup.strip.x;
  const int width = cleanup.mask.cols;
  const int side = rightPage ? -1 : 1;
  // All rows are sampled before any is painted, so paint does not feed into another row's colour.
  cv::Mat sums = cv::Mat::zeros(rows, 1, CV_64FC4);  // B, G, R and the count
  std::vector<int> innermost(rows);
  for (int i = 0; i < rows; ++i) {
    innermost[i] = innermostMaskColumn(cleanup.mask.ptr<uchar>(i), width, rightPage);
    const int b = innermost[i];
    // Once the farthest sample lies in the strip, the nearer ones do too. A row that fails here
    // adds nothing but can still be painted from its neighbours.
    if (b < 0 || b + 17 * side < 0 || b + 17 * side >= width) continue;
    cv::Vec4d& sum = sums.at<cv::Vec4d>(i);
    for (int d = 7; d <= 17; ++d) {
      const cv::Vec3b& pixel = pageImage.at<cv::Vec3b>(i, x0 + b + side * d);
      sum += cv::Vec4d(pixel[0], pixel[1], pixel[2], 1);
    }
  }
  // The count is smoothed along with the colours, so the division below gives a true mean over the
  // rows that had samples. Rows of 11 pixels at 200 and 11 at 220 in one window give 4620 / 22 =
  // 210, however many empty rows surround them.
  cv::boxFilter(sums, sums, -1, cv::Size(1, 25));
  for (int i = 0; i < rows; ++i) {
    const cv::Vec4d& sum = sums.at<cv::Vec4d>(i);
    if (innermost[i] < 0 || !(sum[3] > 0)) continue;
    const cv::Vec3b paint(cv::saturate_cast<uchar>(sum[0] / sum[3]),
                          cv::saturate_cast<uchar>(sum[1] / sum[3]),
                          cv::saturate_cast<uchar>(sum[2] / sum[3]));
    const uchar* maskRow = cleanup.mask.ptr<uchar>(i);
    for (int k = 0; k < width; ++k)
      if (maskRow[k]) pageImage.at<cv::Vec3b>(i, x0 + k) = paint;
  }
}

}  // namespace quendal::bookscan::native_spread
