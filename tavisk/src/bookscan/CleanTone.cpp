/*
 * Turns a grey page into dark ink on white paper. cleanTone gathers per-pixel evidence about paper
 * level, ink depth and fine detail, then scanStrokes searches four directions for thin dark lines,
 * and a last pass over the rows mixes both into the output tone. The evidence has to be complete
 * before the stroke scan, which reads its strong-ink and depth planes. Pixels with zero coverage
 * come out as 255. The last pass runs in parallel: each row writes its own output row and reads
 * planes that no longer change.
 */
#include "bookscan/CleanTone.h"

#include <algorithm>
#include <array>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

namespace quendal::bookscan {
namespace {

// Must be at least 2: the stroke scan reads up to two steps from a pixel on either axis without
// bounds tests.
constexpr int kPad = 4;

struct StrokePlanes {
  // Largest far contrast over the four directions; it starts at zero, so it is never negative.
  cv::Mat strokeContrast;  // CV_16S
  // Set where a candidate has at least two of its four neighbours along the stroke as candidates
  // too.
  cv::Mat lineStroke;      // GRAY8 0/255
  // Subset of lineStroke: three supporting neighbours and a stronger contrast.
  cv::Mat sureStroke;
  // Set on fainter pixels lying between two strong-ink pixels, which closes one-pixel gaps in a
  // stroke.
  cv::Mat bridgedStroke;
};

struct Direction {
  int column;
  int row;
};

// Four are enough for all eight neighbours, since every test looks both ways along a direction.
constexpr std::array<Direction, 4> kStrokeDirections = {{{1, 0}, {0, 1}, {1, 1}, {-1, 1}}};

bool isGray8PagePair(const cv::Mat& gray, const cv::Mat& other) {
  return !gray.empty() && gray.type() == CV_8UC1 && other.type() == CV_8UC1 &&
         other.size() == gray.size();
}

// Across-stroke contrasts of a padded pixel: positive when it is darker than both sides.
struct Contrast {
  int near;
  int far;
};

// Takes the lighter-than-centre margin of the weaker side, so the edge of a broad dark area does
// not count as a stroke. With centre 100 and direct neighbours 140 and 105, near is 5, not 40.
inline Contrast contrastAt(const uint8_t* g, ptrdiff_t across) {
  const int centre = g[0];
  return {std::min<int>(g[across], g[-across]) - centre,
          std::min<int>(g[2 * across], g[-2 * across]) - centre};
}

// Marks line, sure and bridged strokes over the four stroke directions.
StrokePlanes scanStrokes(const cv::Mat& gray, const cv::Mat& coverage,
                         const CleanToneEvidence& evidence) {
  const int rows = gray.rows;
  const int cols = gray.cols;
  cv::Mat paddedGray;
  cv::Mat paddedStrong;
  // Grey is mirrored so the page edge makes no false contrast, while strong ink is padded with
  // zeros so nothing outside the page can help to bridge a gap.
  cv::copyMakeBorder(gray, paddedGray, kPad, kPad, kPad, kPad, cv::BORDER_REFLECT);
  cv::copyMakeBorder(evidence.strongInk, paddedStrong, kPad, kPad, kPad, kPad, cv::BORDER_CONSTANT,
                     cv::Scalar(0));
  StrokePlanes planes{cv::Mat::zeros(gray.size(), CV_16SC1), cv::Mat::zeros(gray.size(), CV_8UC1),
                      cv::Mat::zeros(gray.size(), CV_8UC1), cv::Mat::zeros(gray.size(), CV_8UC1)};
  cv::Mat candidate(paddedGray.size(), CV_8UC1);
  const ptrdiff_t grayStep = static_cast<ptrdiff_t>(paddedGray.step[0]);
  const ptrdiff_t strongStep = static_cast<ptrdiff_t>(paddedStrong.step[0]);
  const ptrdiff_t candidateStep = static_cast<ptrdiff_t>(candidate.step[0]);

  for (const Direction u : kStrokeDirections) {
    // n = (b, -a) for u = (a, b), as (column, row) steps.
    const ptrdiff_t acrossGray = -u.column * grayStep + u.row;
    // Each padded plane has its own row step, so the same direction needs a separate offset for
    // each.
    const ptrdiff_t alongStrong = u.row * strongStep + u.column;
    const ptrdiff_t alongCandidate = u.row * candidateStep + u.column;
    // The support count also reads the padding cells, which the loop below does not write; they
    // must be zero.
    candidate.setTo(0);
    for (int y = 0; y < rows; ++y) {
      const uint8_t* g = paddedGray.ptr<uint8_t>(y + kPad) + kPad;
      const uint8_t* s = paddedStrong.ptr<uint8_t>(y + kPad) + kPad;
      const uint8_t* cov = coverage.ptr<uint8_t>(y);
      const float* depth = evidence.inkDepth.ptr<float>(y);
      int16_t* contrast = planes.strokeContrast.ptr<int16_t>(y);
      uint8_t* bridged = planes.bridgedStroke.ptr<uint8_t>(y);
      uint8_t* cand = candidate.ptr<uint8_t>(y + kPad) + kPad;
      for (int x = 0; x < cols; ++x) {
        const Contrast c = contrastAt(g + x, acrossGray);
        contrast[x] = static_cast<int16_t>(std::max<int>(contrast[x], c.far));
        const bool covered = cov[x] != 0;
        cand[x] = covered && c.far >= 11 && c.near >= 3 ? 1 : 0;
        if (covered && s[x + alongStrong] != 0 && s[x - alongStrong] != 0 && c.far >= 8 &&
            c.near >= -1 && depth[x] >= 19.0f)
          bridged[x] = 255;
      }
    }
    // A second pass, because support looks up to two rows ahead and needs the candidates of those
    // rows finished.
    for (int y = 0; y < rows; ++y) {
      const uint8_t* g = paddedGray.ptr<uint8_t>(y + kPad) + kPad;
      const uint8_t* cand = candidate.ptr<uint8_t>(y + kPad) + kPad;
      uint8_t* line = planes.lineStroke.ptr<uint8_t>(y);
      uint8_t* sure = planes.sureStroke.ptr<uint8_t>(y);
      for (int x = 0; x < cols; ++x) {
        if (cand[x] == 0) continue;
        const uint8_t* p = cand + x;
        const int support =
            p[alongCandidate] + p[-alongCandidate] + p[2 * alongCandidate] + p[-2 * alongCandidate];
        if (support >= 2) line[x] = 255;
        if (support >= 3) {
          const Contrast c = contrastAt(g + x, acrossGray);
          if (c.far >= 16 && c.near >= 5) sure[x] = 255;
        }
      }
    }
  }
  return planes;
}

}  // namespace

// The closing removes dark detail narrower than its 17-pixel ellipse and leaves an estimate of the
// bare paper; ink depth is how far a pixel lies below it. Uncovered pixels are painted 255 first,
// so their content cannot darken that estimate.
CleanToneEvidence measureCleanToneEvidence(const cv::Mat& gray, const cv::Mat& coverage) {
  CleanToneEvidence evidence;
  cv::Mat paperView(gray.size(), CV_8UC1, cv::Scalar(255));
  gray.copyTo(paperView, coverage);
  cv::Mat closed;
  cv::morphologyEx(paperView, closed, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_ELLIPSE, {17, 17}));
  cv::Mat paperLevel;
  closed.convertTo(paperLevel, CV_32F);
  cv::GaussianBlur(paperLevel, paperLevel, {0, 0}, 2.0, 2.0, cv::BORDER_REFLECT_101);

  cv::Mat grayFloat;
  gray.convertTo(grayFloat, CV_32F);
  evidence.inkDepth = cv::max(paperLevel - grayFloat, 0.0);
  // Must come before the dilation, or uncovered pixels would raise the peak of covered neighbours.
  evidence.inkDepth.setTo(0, coverage == 0);
  cv::dilate(evidence.inkDepth, evidence.inkPeak,
             cv::getStructuringElement(cv::MORPH_RECT, {11, 11}));

  cv::Mat blurred;
  cv::GaussianBlur(grayFloat, blurred, {0, 0}, 0.9, 0.9, cv::BORDER_REFLECT_101);
  evidence.fineDetail = cv::min(cv::max(grayFloat - blurred, -35.0), 35.0);

  evidence.strongInk = cv::Mat::zeros(gray.size(), CV_8UC1);
  for (int y = 0; y < gray.rows; ++y) {
    const uint8_t* cov = coverage.ptr<uint8_t>(y);
    const float* depth = evidence.inkDepth.ptr<float>(y);
    const float* peak = evidence.inkPeak.ptr<float>(y);
    const float* detail = evidence.fineDetail.ptr<float>(y);
    uint8_t* strong = evidence.strongInk.ptr<uint8_t>(y);
    for (int x = 0; x < gray.cols; ++x) {
      // Depth is judged against the deepest ink within 5 pixels, and a pixel darker than its
      // blurred surroundings gets a bonus. With peak 100 and depth 50 the limit is 44: detail -10
      // gives 56.5 and passes, detail +10 gives 43.5 and fails.
      if (cov[x] != 0 && peak[x] >= 55.0f &&
          depth[x] - 0.65f * detail[x] >= std::max(0.44f * peak[x], 31.0f))
        strong[x] = 255;
    }
  }
  return evidence;
}

cv::Mat cleanTone(const cv::Mat& gray, const cv::Mat& coverage) {
  if (!isGray8PagePair(gray, coverage)) throw std::invalid_argument("Invalid clean-tone inputs");
  const CleanToneEvidence evidence = measureCleanToneEvidence(gray, coverage);
  const StrokePlanes strokes = scanStrokes(gray, coverage, evidence);
  cv::Mat nearStrongInk;
  cv::dilate(evidence.strongInk, nearStrongInk, cv::getStructuringElement(cv::MORPH_RECT, {9, 9}));

  cv::Mat result(gray.size(), CV_8UC1, cv::Scalar(255));
  cv::parallel_for_(cv::Range(0, gray.rows), [&](const cv::Range& range) {
    for (int y = range.start; y < range.end; ++y) {
      const uint8_t* cov = coverage.ptr<uint8_t>(y);
      const float* depth = evidence.inkDepth.ptr<float>(y);
      const float* peak = evidence.inkPeak.ptr<float>(y);
      const float* detail = evidence.fineDetail.ptr<float>(y);
      const int16_t* contrast = strokes.strokeContrast.ptr<int16_t>(y);
      const uint8_t* line = strokes.lineStroke.ptr<uint8_t>(y);
      const uint8_t* sure = strokes.sureStroke.ptr<uint8_t>(y);
      const uint8_t* bridged = strokes.bridgedStroke.ptr<uint8_t>(y);
      const uint8_t* nearStrong = nearStrongInk.ptr<uint8_t>(y);
      uint8_t* out = result.ptr<uint8_t>(y);
      for (int x = 0; x < gray.cols; ++x) {
        if (cov[x] == 0) continue;
        const float e = depth[x];
        const bool isLine = line[x] != 0 && e >= std::max(0.15f * peak[x], 15.0f);
        const bool isSure =
            sure[x] != 0 && e >= 19.0f && static_cast<float>(contrast[x]) >= 0.5f * e;
        // Ramps from 0 at depth 11 to 1 at depth 57. Accepted strokes get at least 0.63, so thin
        // faint lines are darkened more than stains of equal depth.
        float g = std::clamp((e - 11.0f) / 46.0f, 0.0f, 1.0f);
        if ((isLine && nearStrong[x] != 0) || isSure || bridged[x] != 0) g = std::max(g, 0.63f);
        // For depth 34 and no detail, g is 0.5 and the value 227.63, stored as 227; as an accepted
        // stroke, g is 0.63 and the pixel becomes 222.
        const float value =
            std::clamp(255.0f - (1.05f * g + 0.28f) * e + 0.27f * detail[x], 0.0f, 255.0f);
        out[x] = static_cast<uint8_t>(value);
      }
    }
  });
  return result;
}

}  // namespace quendal::bookscan
