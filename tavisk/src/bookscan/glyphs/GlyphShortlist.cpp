#include "bookscan/glyphs/GlyphShortlist.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "bookscan/glyphs/PackedDot.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan {

namespace {

constexpr int kShortlistMinRows = 128;
constexpr double kPackedToSimilarity = 1.0 / (16384.0 * 16384.0);
constexpr double kShortlistLowestThreshold = 0.7379;

constexpr int kShortlistDescriptorLength = 1024;

// The chosen descriptor rows in order, padded with zero rows to at least `minRows`.
cv::Mat gatheredDescriptorRows(const GlyphDescriptorRows& descriptors, const std::vector<int>& rows,
                               int minRows) {
  const int k = static_cast<int>(rows.size());
  cv::Mat gathered = cv::Mat::zeros(std::max(k, minRows), kShortlistDescriptorLength, CV_32F);
  for (int j = 0; j < k; ++j) {
    if (j % 1024 == 0) throwIfStopped();
    descriptors.copyRow(rows[j], gathered.row(j));
  }
  return gathered;
}

GlyphShortlist fullGlyphShortlist(const cv::Mat& queries, const GlyphDescriptorRows& descriptors) {
  GlyphShortlist out;
  out.entryIndices.resize(static_cast<size_t>(descriptors.count));
  std::iota(out.entryIndices.begin(), out.entryIndices.end(), 0);
  if (queries.empty() || descriptors.count == 0) {
    out.similarity = cv::Mat::zeros(queries.rows, descriptors.count, CV_32F);
    return out;
  }
  cv::gemm(queries, gatheredDescriptorRows(descriptors, out.entryIndices, 0), 1.0, cv::noArray(),
           0.0, out.similarity, cv::GEMM_2_T);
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

// A query's atlas rows that can be marked: a row scoring below the lowest threshold never is.
struct ShortlistCandidate {
  int row;
  int score;
};

// Every query's candidates, in atlas order. The atlas is walked in tiles that stay in the
// first-level cache while every query passes over them, four queries at a time, so the atlas
// streams from memory once per block rather than once per query.
std::vector<std::vector<ShortlistCandidate>> packedShortlistCandidates(const cv::Mat& packedQueries,
                                                                       const cv::Mat& packedAtlas) {
  constexpr int kAtlasTile = 8;
  const int q = packedQueries.rows, m = packedAtlas.rows, length = packedAtlas.cols;
  std::vector<std::vector<ShortlistCandidate>> candidates(static_cast<size_t>(q));
  for (int a0 = 0; a0 < m; a0 += kAtlasTile) {
    if (a0 % 1024 == 0) throwIfStopped();
    const int a1 = std::min(m, a0 + kAtlasTile);
    for (int r0 = 0; r0 < q; r0 += 4) {
      const std::int16_t* rows[4];
      for (int k = 0; k < 4; ++k)
        rows[k] = packedQueries.ptr<std::int16_t>(std::min(r0 + k, q - 1));
      for (int a = a0; a < a1; ++a) {
        int dots[4];
        packedDots4(rows, packedAtlas.ptr<std::int16_t>(a), length, dots);
        for (int k = 0; k < 4 && r0 + k < q; ++k)
          if (dots[k] * kPackedToSimilarity >= kShortlistLowestThreshold)
            candidates[r0 + k].push_back({a, dots[k]});
      }
    }
  }
  return candidates;
}

}  // namespace

GlyphShortlist shortlistGlyphs(const cv::Mat& queries, const GlyphDescriptorRows& descriptors,
                               const cv::Mat& packedDescriptors,
                               const std::vector<double>& queryAspects,
                               const std::vector<double>& atlasAspects) {
  const int m = descriptors.count;
  const int q = queries.rows;
  if (m < kShortlistMinRows || queries.cols != kShortlistDescriptorLength ||
      queries.type() != CV_32F || packedDescriptors.type() != CV_16S ||
      packedDescriptors.rows != m || packedDescriptors.cols != kShortlistDescriptorLength ||
      queryAspects.size() != static_cast<size_t>(q) ||
      atlasAspects.size() != static_cast<size_t>(m))
    return fullGlyphShortlist(queries, descriptors);

  for (int r = 0; r < q; ++r)
    if (!shortlistQueryPackable(queries.ptr<float>(r), queries.cols))
      return fullGlyphShortlist(queries, descriptors);
  cv::Mat packedQueries;
  queries.convertTo(packedQueries, CV_16S, 16384.0);
  const auto candidates = packedShortlistCandidates(packedQueries, packedDescriptors);

  // Only candidates can reach the threshold, and the fifth best score matters only when it is a
  // candidate's: below the lowest threshold it leaves that threshold in force.
  std::vector<char> marked(static_cast<size_t>(m), 0);
  constexpr int kLowest = std::numeric_limits<int>::min();
  for (int r = 0; r < q; ++r) {
    throwIfStopped();
    std::array<int, 5> best;
    best.fill(kLowest);
    std::vector<ShortlistCandidate> kept;
    for (const ShortlistCandidate& c : candidates[r]) {
      if (std::abs(std::log(atlasAspects[c.row] / queryAspects[r])) > 0.9) continue;
      kept.push_back(c);
      if (c.score > best[4]) {
        int k = 4;
        for (; k > 0 && best[k - 1] < c.score; --k) best[k] = best[k - 1];
        best[k] = c.score;
      }
    }
    const double threshold =
        std::max(best[4] * kPackedToSimilarity - 0.0042, kShortlistLowestThreshold);
    for (const ShortlistCandidate& c : kept)
      if (c.score * kPackedToSimilarity >= threshold) marked[c.row] = 1;
  }

  GlyphShortlist out;
  for (int a = 0; a < m; ++a)
    if (marked[a]) out.entryIndices.push_back(a);
  const int k = static_cast<int>(out.entryIndices.size());
  if (k == 0) {
    out.similarity = cv::Mat(q, 0, CV_32F);
    return out;
  }
  cv::gemm(queries, gatheredDescriptorRows(descriptors, out.entryIndices, kShortlistMinRows), 1.0,
           cv::noArray(), 0.0, out.similarity, cv::GEMM_2_T);
  return out;
}

}  // namespace quendal::bookscan
