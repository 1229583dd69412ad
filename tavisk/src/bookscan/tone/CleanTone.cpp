#include "bookscan/tone/CleanTone.h"

#include <algorithm>
#include <array>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/pixels/EllipseMorphology.h"
#include "bookscan/pixels/FinishingBands.h"
#include "bookscan/pixels/GaussianRows.h"
#include "bookscan/pixels/VectorisedRows.h"

namespace quendal::bookscan {
namespace {

constexpr int kPad = 4;

struct StrokePlanes {
  cv::Mat strokeContrast;  // CV_16S
  cv::Mat lineStroke;      // GRAY8 0/255
  cv::Mat sureStroke;
  cv::Mat bridgedStroke;
};

struct Direction {
  int column;
  int row;
};

constexpr std::array<Direction, 4> kStrokeDirections = {{{1, 0}, {0, 1}, {1, 1}, {-1, 1}}};

bool isGray8PagePair(const cv::Mat& gray, const cv::Mat& other) {
  return !gray.empty() && gray.type() == CV_8UC1 && other.type() == CV_8UC1 &&
         other.size() == gray.size();
}

// Across-stroke contrasts of a padded pixel (positive when it is darker than both sides): near
// against the pixels `across` away, far against those twice as far.
inline int nearContrast(const uint8_t* g, ptrdiff_t across) {
  return std::min<int>(g[across], g[-across]) - g[0];
}
inline int farContrast(const uint8_t* g, ptrdiff_t across) {
  return std::min<int>(g[2 * across], g[-2 * across]) - g[0];
}

// First sweep of one direction over one row: the strongest across contrast so far, the stroke
// candidates (1) and the bridged strokes (255) between strong ink along the direction.
TAVISK_VECTORISED_ROW void strokeCandidates(
    const uint8_t* __restrict g, const uint8_t* __restrict s, const uint8_t* __restrict cov,
    const float* __restrict depth, ptrdiff_t across, ptrdiff_t along, int cols,
    int16_t* __restrict contrast, uint8_t* __restrict candidate, uint8_t* __restrict bridged) {
  for (int x = 0; x < cols; ++x) {
    // Both contrasts fit 16 bits: so kept, the sweep runs in 16-bit lanes, not 32-bit ones.
    const auto nearC = static_cast<int16_t>(nearContrast(g + x, across));
    const auto farC = static_cast<int16_t>(farContrast(g + x, across));
    contrast[x] = std::max(contrast[x], farC);
    const bool covered = cov[x] != 0;
    candidate[x] = covered & (farC >= 11) & (nearC >= 3);
    const bool bridge = covered & (s[x + along] != 0) & (s[x - along] != 0) & (farC >= 8) &
                        (nearC >= -1) & (depth[x] >= 19.0f);
    bridged[x] |= static_cast<uint8_t>(bridge ? 255 : 0);
  }
}

// Second sweep: candidates with two (line) or three (sure, when firmly contrasted) candidates
// among the four pixels up to two steps along the direction.
TAVISK_VECTORISED_ROW void strokeSupport(const uint8_t* __restrict g,
                                         const uint8_t* __restrict candidate, ptrdiff_t across,
                                         ptrdiff_t along, int cols, uint8_t* __restrict line,
                                         uint8_t* __restrict sure) {
  for (int x = 0; x < cols; ++x) {
    const uint8_t* p = candidate + x;
    // Narrow types keep the lanes narrow here too: the support is at most 4.
    const auto support = static_cast<uint8_t>(p[along] + p[-along] + p[2 * along] + p[-2 * along]);
    const bool isCandidate = p[0] != 0;
    line[x] |= static_cast<uint8_t>(isCandidate & (support >= 2) ? 255 : 0);
    const auto farC = static_cast<int16_t>(farContrast(g + x, across));
    const auto nearC = static_cast<int16_t>(nearContrast(g + x, across));
    const bool firm = (farC >= 16) & (nearC >= 5);
    sure[x] |= static_cast<uint8_t>(isCandidate & (support >= 3) & firm ? 255 : 0);
  }
}

// Marks line, sure and bridged strokes over the four stroke directions into `planes` (reused
// when they fit).
void scanStrokes(const cv::Mat& gray, const cv::Mat& coverage, const CleanToneEvidence& evidence,
                 StrokePlanes& planes) {
  const int rows = gray.rows;
  const int cols = gray.cols;
  thread_local cv::Mat paddedGrayOfThread;
  thread_local cv::Mat paddedStrongOfThread;
  thread_local cv::Mat candidateOfThread;
  cv::Mat& paddedGray = paddedGrayOfThread;
  cv::Mat& paddedStrong = paddedStrongOfThread;
  cv::Mat& candidate = candidateOfThread;
  cv::copyMakeBorder(gray, paddedGray, kPad, kPad, kPad, kPad, cv::BORDER_REFLECT);
  cv::copyMakeBorder(evidence.strongInk, paddedStrong, kPad, kPad, kPad, kPad, cv::BORDER_CONSTANT,
                     cv::Scalar(0));
  planes.strokeContrast.create(gray.size(), CV_16SC1);
  planes.lineStroke.create(gray.size(), CV_8UC1);
  planes.sureStroke.create(gray.size(), CV_8UC1);
  planes.bridgedStroke.create(gray.size(), CV_8UC1);
  candidate.create(paddedGray.size(), CV_8UC1);
  finishing::forEachRowBand(rows, [&](int begin, int end) {
    for (cv::Mat* plane :
         {&planes.strokeContrast, &planes.lineStroke, &planes.sureStroke, &planes.bridgedStroke})
      plane->rowRange(begin, end).setTo(0);
  });
  // The sweeps write every inner pixel of the candidates; the margin stays 0.
  candidate.setTo(0);
  const ptrdiff_t grayStep = static_cast<ptrdiff_t>(paddedGray.step[0]);
  const ptrdiff_t strongStep = static_cast<ptrdiff_t>(paddedStrong.step[0]);
  const ptrdiff_t candidateStep = static_cast<ptrdiff_t>(candidate.step[0]);

  for (const Direction u : kStrokeDirections) {
    // n = (b, -a) for u = (a, b), as (column, row) steps.
    const ptrdiff_t acrossGray = -u.column * grayStep + u.row;
    const ptrdiff_t alongStrong = u.row * strongStep + u.column;
    const ptrdiff_t alongCandidate = u.row * candidateStep + u.column;
    finishing::forEachRowBand(rows, [&](int begin, int end) {
      for (int y = begin; y < end; ++y)
        strokeCandidates(
            paddedGray.ptr<uint8_t>(y + kPad) + kPad, paddedStrong.ptr<uint8_t>(y + kPad) + kPad,
            coverage.ptr<uint8_t>(y), evidence.inkDepth.ptr<float>(y), acrossGray, alongStrong,
            cols, planes.strokeContrast.ptr<int16_t>(y), candidate.ptr<uint8_t>(y + kPad) + kPad,
            planes.bridgedStroke.ptr<uint8_t>(y));
    });
    finishing::forEachRowBand(rows, [&](int begin, int end) {
      for (int y = begin; y < end; ++y)
        strokeSupport(paddedGray.ptr<uint8_t>(y + kPad) + kPad,
                      candidate.ptr<uint8_t>(y + kPad) + kPad, acrossGray, alongCandidate, cols,
                      planes.lineStroke.ptr<uint8_t>(y), planes.sureStroke.ptr<uint8_t>(y));
    });
  }
}

// The grey the paper level is closed from: the pixel inside the coverage, white outside.
TAVISK_VECTORISED_ROW void paperViewRow(const uint8_t* __restrict g, const uint8_t* __restrict cov,
                                        int cols, uint8_t* __restrict view) {
  for (int x = 0; x < cols; ++x) view[x] = cov[x] != 0 ? g[x] : uint8_t{255};
}

// The ink depth of one row: below the paper level, 0 outside the coverage.
TAVISK_VECTORISED_ROW void inkDepthRow(const uint8_t* __restrict g, const uint8_t* __restrict cov,
                                       const float* __restrict paperLevel, int cols,
                                       float* __restrict depth) {
  for (int x = 0; x < cols; ++x) {
    const float below = std::max(paperLevel[x] - static_cast<float>(g[x]), 0.0f);
    depth[x] = cov[x] != 0 ? below : 0.0f;
  }
}

// The fine detail (pixel less its light blur, limited to -35 .. +35) and the strong ink of one
// row.
TAVISK_VECTORISED_ROW void detailAndStrongInk(
    const uint8_t* __restrict g, const uint8_t* __restrict cov, const float* __restrict blurred,
    const float* __restrict depth, const float* __restrict peak, int cols, float* __restrict detail,
    uint8_t* __restrict strong) {
  for (int x = 0; x < cols; ++x) {
    const float d = std::clamp(static_cast<float>(g[x]) - blurred[x], -35.0f, 35.0f);
    detail[x] = d;
    const bool isStrong = (cov[x] != 0) & (peak[x] >= 55.0f) &
                          (depth[x] - 0.65f * d >= std::max(0.44f * peak[x], 31.0f));
    strong[x] = isStrong ? 255 : 0;
  }
}

// The clean tone of one row: every term is worked out for every pixel and the uncovered ones
// are set white at the end, which keeps the loop free of branches.
TAVISK_VECTORISED_ROW void toneRow(const uint8_t* __restrict cov, const float* __restrict depth,
                                   const float* __restrict peak, const float* __restrict detail,
                                   const int16_t* __restrict contrast,
                                   const uint8_t* __restrict line, const uint8_t* __restrict sure,
                                   const uint8_t* __restrict bridged,
                                   const uint8_t* __restrict nearStrong, int cols,
                                   uint8_t* __restrict out) {
  for (int x = 0; x < cols; ++x) {
    const float e = depth[x];
    const bool isLine = (line[x] != 0) & (e >= std::max(0.15f * peak[x], 15.0f));
    const bool isSure =
        (sure[x] != 0) & (e >= 19.0f) & (static_cast<float>(contrast[x]) >= 0.5f * e);
    const bool firm = (isLine & (nearStrong[x] != 0)) | isSure | (bridged[x] != 0);
    const float weight = std::clamp((e - 11.0f) / 46.0f, 0.0f, 1.0f);
    const float g = firm ? std::max(weight, 0.63f) : weight;
    const float value =
        std::clamp(255.0f - (1.05f * g + 0.28f) * e + 0.27f * detail[x], 0.0f, 255.0f);
    const auto tone = static_cast<uint8_t>(value);
    out[x] = cov[x] != 0 ? tone : uint8_t{255};
  }
}

// The evidence planes, written into `evidence` (its planes are reused when they fit). The float
// planes of the paper level and the light blur are never kept: each blurred row goes straight
// into the planes that read it.
void measureEvidenceInto(const cv::Mat& gray, const cv::Mat& coverage,
                         CleanToneEvidence& evidence) {
  thread_local cv::Mat paperViewOfThread;
  thread_local cv::Mat closedOfThread;
  cv::Mat& paperView = paperViewOfThread;
  cv::Mat& closed = closedOfThread;
  paperView.create(gray.size(), CV_8UC1);
  evidence.inkDepth.create(gray.size(), CV_32FC1);
  evidence.inkPeak.create(gray.size(), CV_32FC1);
  evidence.fineDetail.create(gray.size(), CV_32FC1);
  evidence.strongInk.create(gray.size(), CV_8UC1);
  finishing::forEachRowBand(gray.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y)
      paperViewRow(gray.ptr<uint8_t>(y), coverage.ptr<uint8_t>(y), gray.cols,
                   paperView.ptr<uint8_t>(y));
  });
  closeWithEllipse(paperView, closed, 17);
  forEachGaussianRow(closed, 2.0, [&](int y, const float* paperLevel) {
    inkDepthRow(gray.ptr<uint8_t>(y), coverage.ptr<uint8_t>(y), paperLevel, gray.cols,
                evidence.inkDepth.ptr<float>(y));
  });
  finishing::forEachRowBand(gray.rows, [&](int begin, int end) {
    // Row views of the whole plane: every band reads its true neighbours.
    cv::Mat peak = evidence.inkPeak.rowRange(begin, end);
    cv::dilate(evidence.inkDepth.rowRange(begin, end), peak,
               cv::getStructuringElement(cv::MORPH_RECT, {11, 11}));
  });
  forEachGaussianRow(gray, 0.9, [&](int y, const float* blurred) {
    detailAndStrongInk(gray.ptr<uint8_t>(y), coverage.ptr<uint8_t>(y), blurred,
                       evidence.inkDepth.ptr<float>(y), evidence.inkPeak.ptr<float>(y), gray.cols,
                       evidence.fineDetail.ptr<float>(y), evidence.strongInk.ptr<uint8_t>(y));
  });
}

}  // namespace

CleanToneEvidence measureCleanToneEvidence(const cv::Mat& gray, const cv::Mat& coverage) {
  CleanToneEvidence evidence;
  measureEvidenceInto(gray, coverage, evidence);
  return evidence;
}

cv::Mat cleanTone(const cv::Mat& gray, const cv::Mat& coverage) {
  cv::Mat result;
  cleanTone(gray, coverage, result);
  return result;
}

void cleanTone(const cv::Mat& gray, const cv::Mat& coverage, cv::Mat& result) {
  if (!isGray8PagePair(gray, coverage)) throw std::invalid_argument("Invalid clean-tone inputs");
  // Every plane but the result is kept for the thread's next page: their first touch would cost
  // as much as the arithmetic.
  thread_local CleanToneEvidence evidenceOfThread;
  thread_local StrokePlanes strokesOfThread;
  thread_local cv::Mat nearStrongOfThread;
  CleanToneEvidence& evidence = evidenceOfThread;
  StrokePlanes& strokes = strokesOfThread;
  cv::Mat& nearStrongInk = nearStrongOfThread;
  measureEvidenceInto(gray, coverage, evidence);
  scanStrokes(gray, coverage, evidence, strokes);
  nearStrongInk.create(gray.size(), CV_8UC1);
  finishing::forEachRowBand(gray.rows, [&](int begin, int end) {
    cv::Mat band = nearStrongInk.rowRange(begin, end);
    cv::dilate(evidence.strongInk.rowRange(begin, end), band,
               cv::getStructuringElement(cv::MORPH_RECT, {9, 9}));
  });

  result.create(gray.size(), CV_8UC1);
  finishing::forEachRowBand(gray.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y)
      toneRow(coverage.ptr<uint8_t>(y), evidence.inkDepth.ptr<float>(y),
              evidence.inkPeak.ptr<float>(y), evidence.fineDetail.ptr<float>(y),
              strokes.strokeContrast.ptr<int16_t>(y), strokes.lineStroke.ptr<uint8_t>(y),
              strokes.sureStroke.ptr<uint8_t>(y), strokes.bridgedStroke.ptr<uint8_t>(y),
              nearStrongInk.ptr<uint8_t>(y), gray.cols, result.ptr<uint8_t>(y));
  });
}

}  // namespace quendal::bookscan
