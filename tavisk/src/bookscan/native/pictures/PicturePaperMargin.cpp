/*
 * Clears paper-toned strips from the edges of large selected pictures by comparing rows just
 * inside an edge with the paper grey sampled just outside it. For a component's edge, the column
 * references are measured first, then rows are walked inward until they stop matching, and the
 * band found is zeroed in the output mask. Left and right edges go through the same row code on
 * transposed images. Labels and samples come from the unchanged selection, so trimming one edge
 * does not alter how the next is measured.
 */
#include "bookscan/native/pictures/PicturePaperMargin.h"

#include <algorithm>
#include <cstdlib>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace quendal::bookscan::native_spread {
namespace {

// Paper grey per column of the box, measured 3 to 22 rows outward from the edge row on fully
// covered, unselected pixels; -1 where too few such pixels or the paper is too dark.
std::vector<int> paperToneReferences(const cv::Mat& gray, const cv::Mat& coverage,
                                     const cv::Mat& selected, const cv::Rect& box, int edgeRow,
                                     int outward) {
  std::vector<int> references(box.width, -1);
  std::vector<uchar> values;
  values.reserve(20);
  for (int x = box.x; x < box.x + box.width; ++x) {
    values.clear();
    for (int d = 3; d <= 22; ++d) {
      const int row = edgeRow + outward * d;
      if (row < 0 || row >= gray.rows) continue;
      // Selected pixels of any component are refused, so a neighbouring picture does not lend its
      // grey to the reference.
      if (coverage.at<uchar>(row, x) > 250 && selected.at<uchar>(row, x) == 0)
        values.push_back(gray.at<uchar>(row, x));
    }
    if (values.size() < 8) continue;
    std::sort(values.begin(), values.end());
    const int median = values[values.size() / 2];
    if (median >= 155) references[x - box.x] = median;
  }
  return references;
}

// The deepest row, counted inward from the edge row, of the band of rows that match the paper
// references; -1 without a matching row.
int lastPaperToneRow(const cv::Mat& gray, const cv::Mat& labels, int label, const cv::Rect& box,
                     int edgeRow, int inward, const std::vector<int>& references,
                     double depthFraction, int tolerance) {
  // A box 410 rows high with a fraction of 0.22 gives 90 rows. With fractions up to 1 the walk
  // stays inside the box, so its rows need no bounds check.
  const int depth = static_cast<int>(box.height * depthFraction);
  int last = -1;
  int misses = 0;
  for (int j = 0; j < depth; ++j) {
    const int row = edgeRow + inward * j;
    int k = 0;
    int l = 0;
    for (int x = box.x; x < box.x + box.width; ++x) {
      const int reference = references[x - box.x];
      if (labels.at<int>(row, x) != label || reference < 0) continue;
      ++k;
      if (std::abs(gray.at<uchar>(row, x) - reference) <= tolerance) ++l;
    }
    // A row with too few measured pixels ends a band that has begun; before the first match it is
    // passed over without counting as a miss.
    if (k <= 0.5 * box.width) {
      if (last >= 0) break;
    } else if (l >= 0.72 * k) {
      last = j;
      // One or two mismatching rows are bridged: matches at 0 to 14 and at 17, with misses at 15,
      // 16, 18, 19 and 20, give 17.
      misses = 0;
    } else if (++misses == 3) {
      break;
    }
  }
  return last;
}

}  // namespace

void trimPaperToneBands(const cv::Mat& gray, const cv::Mat& coverage, const cv::Mat& selected,
                        double depthFraction, int tolerance, cv::Mat& out) {
  CV_Assert(gray.type() == CV_8UC1 && coverage.type() == CV_8UC1 && selected.type() == CV_8UC1 &&
            out.type() == CV_8UC1 && coverage.size() == gray.size() &&
            selected.size() == gray.size() && out.size() == gray.size());
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(selected, labels, stats, centroids, 8, CV_32S);
  const int minimumBand = std::max(12, static_cast<int>(0.025 * gray.rows));
  for (int label = 1; label < count; ++label) {
    const cv::Rect box(
        stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
        stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT));
    if (box.width < 0.3 * gray.cols || box.height < 80) continue;
    for (const int outward : {-1, 1}) {
      const int edgeRow = outward < 0 ? box.y : box.y + box.height - 1;
      const std::vector<int> references =
          paperToneReferences(gray, coverage, selected, box, edgeRow, outward);
      const int last = lastPaperToneRow(gray, labels, label, box, edgeRow, -outward, references,
                                        depthFraction, tolerance);
      // last is an index, so the band has last + 1 rows; on an image 2010 rows high, bands under
      // 50 rows are left alone.
      if (last < 0 || last + 1 < minimumBand) continue;
      // Pixels of other components that lie inside the same box stay selected.
      for (int j = 0; j <= last; ++j) {
        const int row = edgeRow - outward * j;
        for (int x = box.x; x < box.x + box.width; ++x)
          if (labels.at<int>(row, x) == label) out.at<uchar>(row, x) = 0;
      }
    }
  }
}

cv::Mat pictureToneSupport(const cv::Mat& bgr, const cv::Mat& coverage, const cv::Mat& selected,
                           bool bothAxes) {
  if (!(bgr.type() == CV_8UC3 && coverage.type() == CV_8U && selected.type() == CV_8U &&
        selected.size() == bgr.size() && coverage.size() == bgr.size()))
    cv::error(cv::Error::StsAssert,
              "bgr.type()==CV_8UC3&&coverage.type()==CV_8U&&selected.type()==CV_8U&& "
              "selected.size()==bgr.size()&&coverage.size()==bgr.size()",
              "quendal::bookscan::native_spread::pictureToneSupport", __FILE__, __LINE__);
  cv::Mat gray;
  cv::cvtColor(bgr, gray, cv::COLOR_BGR2GRAY);
  cv::Mat out = selected.clone();
  trimPaperToneBands(gray, coverage, selected, 0.22, 12, out);
  if (bothAxes) {
    // Rows are now the photo's columns, so the size limits turn with them: a picture must span 30
    // % of the page height and be 80 pixels wide. outT starts from the first pass's result, which
    // keeps its clearing.
    cv::Mat grayT, coverageT, selectedT, outT;
    cv::transpose(gray, grayT);
    cv::transpose(coverage, coverageT);
    cv::transpose(selected, selectedT);
    cv::transpose(out, outT);
    trimPaperToneBands(grayT, coverageT, selectedT, 0.28, 22, outT);
    cv::transpose(outT, out);
  }
  return out;
}

}  // namespace quendal::bookscan::native_spread
