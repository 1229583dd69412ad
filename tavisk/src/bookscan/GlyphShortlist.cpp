/*
 * Narrows the atlas to glyphs that may match at least one query, then computes exact similarities
 * for those alone. A cheap integer dot product on 16-bit descriptors scores the entries for each
 * query, and the marks of all queries are merged into one list. Inputs that do not suit the packed
 * form get the full comparison of every query with every glyph.
 */
#include "bookscan/GlyphShortlist.h"

#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include "bookscan/PackedDot.h"
#include "bookscan/ProcessingControl.h"

namespace quendal::bookscan {

namespace {

constexpr int kShortlistMinRows = 128;
// Undoes the factor 16384 that both packed vectors carry.
constexpr double kPackedToSimilarity = 1.0 / (16384.0 * 16384.0);

GlyphShortlist fullGlyphShortlist(const cv::Mat& queries, const cv::Mat& descriptors) {
  GlyphShortlist out;
  out.entryIndices.resize(static_cast<size_t>(descriptors.rows));
  std::iota(out.entryIndices.begin(), out.entryIndices.end(), 0);
  if (queries.empty() || descriptors.empty()) {
    out.similarity = cv::Mat::zeros(queries.rows, descriptors.rows, CV_32F);
    return out;
  }
  cv::gemm(queries, descriptors, 1.0, cv::noArray(), 0.0, out.similarity, cv::GEMM_2_T);
  return out;
}

bool shortlistQueryPackable(const float* row, int cols) {
  double squares = 0.0;
  for (int c = 0; c < cols; ++c) {
    if (!(row[c] >= 0.0f && row[c] < 1.0001f)) return false;
    squares += static_cast<double>(row[c]) * row[c];
  }
  return std::sqrt(squares) <= 1.0001;
}

}  // namespace

GlyphShortlist shortlistGlyphs(const cv::Mat& queries, const cv::Mat& descriptors,
                               const cv::Mat& packedDescriptors,
                               const std::vector<double>& queryAspects,
                               const std::vector<double>& atlasAspects) {
  const int m = descriptors.rows;
  const int q = queries.rows;
  if (m < kShortlistMinRows || queries.cols != 1024 || queries.type() != CV_32F ||
      packedDescriptors.type() != CV_16S || packedDescriptors.rows != m ||
      packedDescriptors.cols != descriptors.cols || descriptors.cols != 1024 ||
      queryAspects.size() != static_cast<size_t>(q) ||
      atlasAspects.size() != static_cast<size_t>(m))
    return fullGlyphShortlist(queries, descriptors);

  cv::Mat packedQueries;
  queries.convertTo(packedQueries, CV_16S, 16384.0);
  std::vector<char> marked(static_cast<size_t>(m), 0);
  constexpr int kLowest = std::numeric_limits<int>::min();
  for (int r = 0; r < q; ++r) {
    throwIfStopped();
    // One unsuitable query discards the marks made so far and sends all queries to the full
    // comparison.
    if (!shortlistQueryPackable(queries.ptr<float>(r), queries.cols))
      return fullGlyphShortlist(queries, descriptors);
    const auto* query = packedQueries.ptr<std::int16_t>(r);
    std::vector<int> scores(static_cast<size_t>(m));
    std::array<int, 5> best;
    best.fill(kLowest);
    for (int a = 0; a < m; ++a) {
      const double t = atlasAspects[a] / queryAspects[r];
      // Skips glyphs whose aspect ratio differs from the query's by a factor above about 2.46,
      // either way.
      const int score = std::abs(std::log(t)) > 0.9
                            ? kLowest
                            : packedDot(query, packedDescriptors.ptr<std::int16_t>(a), 1024);
      scores[a] = score;
      // Keeps the five best scores in descending order: 6 inserted into 9, 7, 5, 3, 1 gives 9, 7,
      // 6, 5, 3.
      if (score > best[4]) {
        int k = 4;
        for (; k > 0 && best[k - 1] < score; --k) best[k] = best[k - 1];
        best[k] = score;
      }
    }
    // Just below the fifth best score, with a floor: a fifth best of 0.90 gives 0.8958, one of
    // 0.70 gives 0.7379. With fewer than five comparable glyphs best[4] is still the lowest int,
    // and the floor applies.
    const double threshold = std::max(best[4] * kPackedToSimilarity - 0.0042, 0.7379);
    for (int a = 0; a < m; ++a)
      if (scores[a] * kPackedToSimilarity >= threshold) marked[a] = 1;
  }

  GlyphShortlist out;
  for (int a = 0; a < m; ++a)
    if (marked[a]) out.entryIndices.push_back(a);
  const int k = static_cast<int>(out.entryIndices.size());
  if (k == 0) {
    out.similarity = cv::Mat(q, 0, CV_32F);
    return out;
  }
  // Rows past k stay zero, so with fewer than 128 hits similarity has extra zero columns; go by
  // the size of entryIndices, not by the column count.
  cv::Mat gathered = cv::Mat::zeros(std::max(k, kShortlistMinRows), descriptors.cols, CV_32F);
  for (int j = 0; j < k; ++j) descriptors.row(out.entryIndices[j]).copyTo(gathered.row(j));
  cv::gemm(queries, gathered, 1.0, cv::noArray(), 0.0, out.similarity, cv::GEMM_2_T);
  return out;
}

}  // namespace quendal::bookscan
