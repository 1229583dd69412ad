/*
 * Rebuilds the pixels of a masked region of an RGB page as plain paper and returns a copy in which
 * pixels outside the region are unchanged. A quadratic colour surface is fitted to paper pixels
 * around the region, and the calmest window of bare page supplies the grain. Both are combined
 * into a textured sheet that is gradient-cloned over the region, but the clone contributes just
 * its fine detail, since the base colour comes from the fitted surface. Positions are frame
 * coordinates throughout, while the intermediate maps are indexed from the work window's corner.
 * Too few paper pixels or no bare window raises a runtime_error.
 */
#include "bookscan/fingers/PaperTextureRefill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>
#include <stdexcept>
#include <vector>

#include "bookscan/fingers/FingerMaskDistances.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/PixelStatistics.h"

namespace quendal::bookscan {
namespace {

using fingers::distanceToMask;
using fingers::squareDilated;

// The model has six unknowns per channel; a fit on fewer pixels than this is refused.
constexpr int kMinimumDonors = 80;
constexpr int kWindow = 31;
constexpr int kHalfWindow = kWindow / 2;
// Twice (kWindow - 1), so that mirroring a 31-pixel patch repeats neither end row; it must change
// together with kWindow.
constexpr int kTilePeriod = 60;
// Keeps the cloned region away from the border of the cloned image even where the work window is
// cut off by the frame edge.
constexpr int kClonePadding = 48;
// Wide enough for the clone, the donors (55 pixels) and the Gaussian reach around the region.
constexpr int kWorkMargin = 64;

using Design = std::array<double, 6>;
// Six coefficients (rows) for each of the three channels.
using ColourCoefficients = std::array<std::array<double, 3>, 6>;

// The region's own frame for the quadratic colour model.
struct RegionFrame {
  double cx = 0, cy = 0, scale = 30;

  // The order of the terms is the row order of ColourCoefficients, so fit and evaluation must
  // share this function. With cx 100, cy 50 and scale 30, the point (115, 50) has u = 0.5, v = 0
  // and gives {1, 0.5, 0, 0.25, 0, 0}.
  Design design(int x, int y) const {
    const double u = (x - cx) / scale, v = (y - cy) / scale;
    return {1.0, u, v, u * u, u * v, v * v};
  }
};

// Centres the frame on the region's centroid and scales by the longer box side, at least 30, so u
// and v stay within -1 to 1 inside the box and the squared terms do not swamp the linear ones. The
// region needs at least one set pixel, because the centroid divides by their count.
RegionFrame regionFrame(const cv::Mat& region, const cv::Rect& box) {
  RegionFrame frame;
  frame.scale = std::max(30, std::max(box.width, box.height) - 1);
  double sx = 0, sy = 0, n = 0;
  for (int y = box.y; y < box.y + box.height; ++y) {
    const uint8_t* row = region.ptr<uint8_t>(y);
    for (int x = box.x; x < box.x + box.width; ++x) {
      if (row[x] == 0) continue;
      sx += x;
      sy += y;
      ++n;
    }
  }
  frame.cx = sx / n;
  frame.cy = sy / n;
  return frame;
}

struct ColourSample {
  Design d;
  std::array<double, 3> target;
  // Weight from distance alone; the robust rounds of the fit scale it afresh each time and never
  // overwrite it.
  double baseWeight;
};

// The smooth paper colour: six coefficients per channel and each channel's limits.
struct PaperModel {
  ColourCoefficients coefficients{};
  // Limits on the evaluated colour, because a quadratic carried from the surrounding paper into
  // the region can swing far beyond any paper tone.
  std::array<double, 3> lo{}, hi{};

  std::array<uint8_t, 3> colour(const Design& d) const {
    std::array<uint8_t, 3> out{};
    for (int c = 0; c < 3; ++c) {
      double value = 0;
      for (int k = 0; k < 6; ++k) value += d[k] * coefficients[k][c];
      out[c] = cv::saturate_cast<uint8_t>(std::nearbyint(std::clamp(value, lo[c], hi[c])));
    }
    return out;
  }
};

// The maps are those of the work window; positions are the frame's.
std::vector<ColourSample> collectDonors(const cv::Mat& rgb, const cv::Mat& gray,
                                        const cv::Mat& regionDistance, const cv::Mat& pageCore,
                                        const cv::Mat& nearFinger, const cv::Mat& content,
                                        const cv::Rect& work, const RegionFrame& frame) {
  std::vector<cv::Point> donors;
  for (int y = 0; y < work.height; ++y) {
    const int sy = work.y + y;
    const uint8_t* pixel = rgb.ptr<uint8_t>(sy) + 3 * work.x;
    const uint8_t* grey = gray.ptr<uint8_t>(sy) + work.x;
    const uint8_t* written = content.ptr<uint8_t>(sy) + work.x;
    const float* distances = regionDistance.ptr<float>(y);
    const uint8_t* core = pageCore.ptr<uint8_t>(y);
    const uint8_t* finger = nearFinger.ptr<uint8_t>(y);
    for (int x = 0; x < work.width; ++x) {
      const float distance = distances[x];
      // Skips the blurred rim of the region, paper too far away to share its lighting, the page
      // border, finger surroundings, protected content and dark pixels.
      if (distance < 3.0f || distance > 55.0f || core[x] == 0 || finger[x] != 0 ||
          written[x] != 0 || grey[x] <= 90)
        continue;
      const uint8_t* p = pixel + 3 * x;
      // Paper is nearly neutral: (210, 200, 180) has a spread of 30 and is kept, (210, 200, 170)
      // has 40 and is dropped.
      if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) >= 35) continue;
      donors.emplace_back(work.x + x, sy);
    }
  }
  if (static_cast<int>(donors.size()) < kMinimumDonors)
    throw std::runtime_error("Insufficient safe paper donors");
  // Thins large sets evenly to bound the cost of the fit: 40000 donors give step 2 and 20000
  // samples. The count stays below 32000.
  const size_t step = std::max<size_t>(1, donors.size() / 16000);
  std::vector<ColourSample> samples;
  for (size_t i = 0; i < donors.size(); i += step) {
    const cv::Point at = donors[i];
    const uint8_t* p = rgb.ptr<uint8_t>(at.y) + 3 * at.x;
    // Nearer paper counts more: the weight is 0.5 at 20 pixels and about 0.12 at 55. The distance
    // map starts at the work window's corner, hence the shift.
    const double distance = regionDistance.at<float>(at - work.tl()) / 20.0;
    samples.push_back({frame.design(at.x, at.y),
                       {1.0 * p[0], 1.0 * p[1], 1.0 * p[2]},
                       1.0 / (1.0 + distance * distance)});
  }
  return samples;
}

// Weighted least squares through the 6 x 6 normal equations.
ColourCoefficients solveWeighted(const std::vector<ColourSample>& samples,
                                 const std::vector<double>& w) {
  double normal[6][6] = {}, right[6][3] = {};
  for (size_t i = 0; i < samples.size(); ++i) {
    const Design& d = samples[i].d;
    for (int a = 0; a < 6; ++a) {
      for (int b = 0; b < 6; ++b) normal[a][b] += w[i] * d[a] * d[b];
      for (int c = 0; c < 3; ++c) right[a][c] += w[i] * d[a] * samples[i].target[c];
    }
  }
  cv::Mat solved;
  // The matrices wrap the local arrays without copying. SVD still yields a least-squares answer
  // when the donors leave the system singular, for example when they all lie along one line.
  cv::solve(cv::Mat(6, 6, CV_64F, normal), cv::Mat(6, 3, CV_64F, right), solved, cv::DECOMP_SVD);
  ColourCoefficients coefficients;
  for (int k = 0; k < 6; ++k)
    for (int c = 0; c < 3; ++c) coefficients[k][c] = solved.at<double>(k, c);
  return coefficients;
}

// Refits five times, reducing the weight of samples that the previous surface explains badly, so
// leftover ink or stains among the donors pull the colour less.
PaperModel fitPaperModel(const std::vector<ColourSample>& samples) {
  std::vector<double> weights(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) weights[i] = samples[i].baseWeight;
  PaperModel model;
  for (int round = 0; round < 5; ++round) {
    throwIfStopped();
    model.coefficients = solveWeighted(samples, weights);
    std::vector<double> sizes(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
      double squared = 0;
      for (int c = 0; c < 3; ++c) {
        double fitted = 0;
        for (int k = 0; k < 6; ++k) fitted += samples[i].d[k] * model.coefficients[k][c];
        squared += (samples[i].target[c] - fitted) * (samples[i].target[c] - fitted);
      }
      sizes[i] = std::sqrt(squared);
    }
    // With a median error of 4 the threshold is 6.8, and a sample off by 13.6 gets half its base
    // weight. The floor of 2 keeps a near-perfect fit from penalising ordinary noise. The sizes
    // must keep their order here, as the next loop pairs them with samples by index.
    const double t = std::max(2.0, 1.7 * percentile(sizes, 0.5));
    for (size_t i = 0; i < samples.size(); ++i)
      weights[i] = samples[i].baseWeight * std::min(1.0, t / std::max(1.0, sizes[i]));
  }
  for (int c = 0; c < 3; ++c) {
    std::vector<double> values(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) values[i] = samples[i].target[c];
    model.lo[c] = percentile(values, 0.03) - 10;
    model.hi[c] = percentile(std::move(values), 0.97) + 10;
  }
  return model;
}

// The centre of the calmest 31 x 31 window of pure reference paper (page, not content, not near
// the region), nearest the region on ties. The window sums are exact integers, kept per column
// over a band of 31 rows and slid along each row, so no frame-sized plane is made; a mean is
// the sum times 1/961 rounded to float, as the normalised box filter gives it.
cv::Point textureDonorCentre(const cv::Mat& gray, const cv::Mat& page, const cv::Mat& content,
                             const cv::Mat& nearRegion, const cv::Rect& work,
                             const RegionFrame& frame) {
  if (gray.rows <= 2 * kHalfWindow || gray.cols <= 2 * kHalfWindow)
    throw std::runtime_error("No clean paper texture donor");
  // The largest sum of squares, 961 * 255 * 255 = 62489025, fits in int32_t.
  constexpr int kWindowArea = kWindow * kWindow;
  constexpr double kWindowScale = 1.0 / kWindowArea;
  const int cols = gray.cols;
  std::vector<int32_t> paperCount(cols), greySum(cols), squareSum(cols);
  const int workEnd = work.x + work.width;
  // Adds row y to the column sums, or takes it away (sign -1).
  const auto addRow = [&](int y, int32_t sign) {
    const uint8_t* grey = gray.ptr<uint8_t>(y);
    const uint8_t* onPage = page.ptr<uint8_t>(y);
    const uint8_t* written = content.ptr<uint8_t>(y);
    for (int x = 0; x < cols; ++x) {
      const int32_t g = grey[x];
      greySum[x] += sign * g;
      squareSum[x] += sign * g * g;
      paperCount[x] += sign * ((onPage[x] != 0) & (written[x] == 0));
    }
    // The near-region map covers the work window alone; rows and columns outside it count as not
    // near. The subtraction repeats the page and content test so that a pixel is taken back only
    // if it was counted above.
    if (y < work.y || y >= work.y + work.height) return;
    const uint8_t* near = nearRegion.ptr<uint8_t>(y - work.y);
    for (int x = work.x; x < workEnd; ++x)
      paperCount[x] -= sign * ((onPage[x] != 0) & (written[x] == 0) & (near[x - work.x] != 0));
  };
  double bestScore = std::numeric_limits<double>::infinity();
  cv::Point best(-1, -1);
  // Loads 30 rows; each pass of the loop adds the 31st before scoring and removes the topmost
  // afterwards. The column loop slides in the same way.
  for (int y = 0; y < kWindow - 1; ++y) addRow(y, 1);
  for (int j = kHalfWindow; j < gray.rows - kHalfWindow; ++j) {
    addRow(j + kHalfWindow, 1);
    int32_t count = 0, sum = 0, squares = 0;
    for (int x = 0; x < kWindow - 1; ++x) {
      count += paperCount[x];
      sum += greySum[x];
      squares += squareSum[x];
    }
    for (int k = kHalfWindow; k < cols - kHalfWindow; ++k) {
      count += paperCount[k + kHalfWindow];
      sum += greySum[k + kHalfWindow];
      squares += squareSum[k + kHalfWindow];
      // One pixel that is off the page, written on or near the region disqualifies the window.
      if (count == kWindowArea) {
        const float mean = static_cast<float>(sum * kWindowScale);
        const float meanSquare = static_cast<float>(squares * kWindowScale);
        // Rounding to float can push the variance of a flat window slightly below zero.
        const double variance = std::max(0.0, static_cast<double>(meanSquare) - 1.0 * mean * mean);
        // Distance is a real cost, not just a tie-break: 100 pixels from the centroid adds 10. A
        // window of variance 4 there scores 14 and loses to one of variance 12 at 20 pixels, which
        // scores 12.4.
        const double score =
            variance + 0.001 * ((k - frame.cx) * (k - frame.cx) + (j - frame.cy) * (j - frame.cy));
        if (score < bestScore) {
          bestScore = score;
          best = {k, j};
        }
      }
      count -= paperCount[k - kHalfWindow];
      sum -= greySum[k - kHalfWindow];
      squares -= squareSum[k - kHalfWindow];
    }
    addRow(j - kHalfWindow, -1);
  }
  if (best.x < 0) throw std::runtime_error("No clean paper texture donor");
  return best;
}

// The patch mirrored and tiled with period 60.
int foldTile(int offset) {
  // The second remainder makes negative offsets positive: -1 becomes 59 and folds to 1, while 31
  // folds to 29. The result is always 0 to 30, a valid patch index.
  const int m = ((offset % kTilePeriod) + kTilePeriod) % kTilePeriod;
  return m <= kTilePeriod / 2 ? m : kTilePeriod - m;
}

}  // namespace

// All masks must have the size of rgb, since they are read at frame positions, and the region must
// not be empty.
cv::Mat refillPaperTexture(const cv::Mat& rgb, const cv::Mat& region, const cv::Mat& page,
                           const cv::Mat& content, const cv::Mat& fingers) {
  const cv::Rect box = cv::boundingRect(region);
  const cv::Rect image({0, 0}, rgb.size());
  const cv::Rect work =
      (box + cv::Point(-kWorkMargin, -kWorkMargin) + cv::Size(2 * kWorkMargin, 2 * kWorkMargin)) &
      image;
  const RegionFrame frame = regionFrame(region, box);

  // Everything but the texture search reads only the work window: the maps are made there.
  cv::Mat gray, pageCore;
  cv::cvtColor(rgb, gray, cv::COLOR_RGB2GRAY);
  cv::erode(page(work), pageCore, cv::getStructuringElement(cv::MORPH_RECT, {7, 7}));
  const cv::Mat regionDistance = distanceToMask(region(work));
  const cv::Mat nearFinger = squareDilated(fingers(work), 11);
  const PaperModel model = fitPaperModel(
      collectDonors(rgb, gray, regionDistance, pageCore, nearFinger, content, work, frame));

  const cv::Point donor =
      textureDonorCentre(gray, page, content, squareDilated(region(work), 31), work, frame);
  const cv::Mat patch =
      rgb(cv::Rect(donor.x - kHalfWindow, donor.y - kHalfWindow, kWindow, kWindow));
  // Subtracting the mean leaves grain that varies around zero, so the donor's own brightness does
  // not shift the model colour: model 200, grain 195 and mean 198 give 197.
  const cv::Scalar patchMean = cv::mean(patch);

  // Paper model M, textured paper T and the clone's destination over the work window only.
  const cv::Mat underFinger = squareDilated(fingers(work), 57);
  cv::Mat paper(work.size(), CV_8UC3), textured(work.size(), CV_8UC3);
  cv::Mat destination = rgb(work).clone();
  for (int y = 0; y < work.height; ++y) {
    const int sy = work.y + y;
    const int u = foldTile(sy - donor.y);
    for (int x = 0; x < work.width; ++x) {
      const int sx = work.x + x;
      const std::array<uint8_t, 3> m = model.colour(frame.design(sx, sy));
      const uint8_t* grain = patch.ptr<uint8_t>(u) + 3 * foldTile(sx - donor.x);
      uint8_t* p = paper.ptr<uint8_t>(y) + 3 * x;
      uint8_t* t = textured.ptr<uint8_t>(y) + 3 * x;
      for (int c = 0; c < 3; ++c) {
        p[c] = m[c];
        t[c] = cv::saturate_cast<uint8_t>(std::nearbyint(m[c] + grain[c] - patchMean[c]));
      }
      // The clone takes its boundary colours from the destination; with finger pixels left in
      // place, skin tone would bleed into the region.
      if (underFinger.at<uint8_t>(y, x) != 0)
        std::copy(m.begin(), m.end(), destination.ptr<uint8_t>(y) + 3 * x);
    }
  }
  throwIfStopped();

  cv::Mat paddedDestination, paddedTexture, paddedRegion, cloned;
  cv::copyMakeBorder(destination, paddedDestination, kClonePadding, kClonePadding, kClonePadding,
                     kClonePadding, cv::BORDER_REPLICATE);
  cv::copyMakeBorder(textured, paddedTexture, kClonePadding, kClonePadding, kClonePadding,
                     kClonePadding, cv::BORDER_REFLECT_101);
  cv::copyMakeBorder(region(work), paddedRegion, kClonePadding, kClonePadding, kClonePadding,
                     kClonePadding, cv::BORDER_CONSTANT, cv::Scalar(0));
  const cv::Rect cloneBox = cv::boundingRect(paddedRegion);
  // The clone centres the mask's bounding box on the given point, so passing the box's own centre
  // keeps the texture where it was laid out.
  cv::seamlessClone(paddedTexture, paddedDestination, paddedRegion,
                    {cloneBox.x + cloneBox.width / 2, cloneBox.y + cloneBox.height / 2}, cloned,
                    cv::NORMAL_CLONE);
  const cv::Mat blended = cloned(cv::Rect(kClonePadding, kClonePadding, work.width, work.height));

  // Fine detail of the blend, measured against its own local mean inside the region.
  cv::Mat alpha, alphaBlur, blendedFloat, weighted, weightedBlur;
  region(work).convertTo(alpha, CV_32F, 1.0 / 255.0);
  cv::GaussianBlur(alpha, alphaBlur, {0, 0}, 3, 3, cv::BORDER_REFLECT_101);
  blended.convertTo(blendedFloat, CV_32FC3);
  cv::Mat alpha3;
  cv::merge(std::vector<cv::Mat>{alpha, alpha, alpha}, alpha3);
  // Blurring colour times mask and later dividing by the blurred mask averages region pixels
  // alone. A plain blur would mix in colours from outside and produce false detail along the edge.
  weighted = blendedFloat.mul(alpha3);
  cv::GaussianBlur(weighted, weightedBlur, {0, 0}, 3, 3, cv::BORDER_REFLECT_101);

  cv::Mat inside;
  cv::distanceTransform(region(work), inside, cv::DIST_L2, cv::DIST_MASK_5, CV_32F);
  cv::Mat result = rgb.clone();
  for (int y = 0; y < work.height; ++y) {
    const int sy = work.y + y;
    const uint8_t* regionRow = region.ptr<uint8_t>(sy);
    for (int x = 0; x < work.width; ++x) {
      const int sx = work.x + x;
      if (regionRow[sx] == 0) continue;
      const uint8_t* m = paper.ptr<uint8_t>(y) + 3 * x;
      const uint8_t* original = rgb.ptr<uint8_t>(sy) + 3 * sx;
      const float* b = blendedFloat.ptr<float>(y) + 3 * x;
      const float* local = weightedBlur.ptr<float>(y) + 3 * x;
      const float a = std::max(alphaBlur.at<float>(y, x), 0.00001f);
      // Near a finger, or where a channel is more than 11 from the model, the original is replaced
      // outright, as fading would let finger colour or shadow show through.
      bool synthesise = nearFinger.at<uint8_t>(y, x) != 0;
      for (int c = 0; c < 3 && !synthesise; ++c) synthesise = std::abs(original[c] - m[c]) > 11;
      // Elsewhere the original fades out over the first 10 pixels inward, which hides the seam. At
      // depth 4, s is 0.4: model 204 with detail 1 over an original of 200 gives 205 * 0.4 + 200 *
      // 0.6 = 202.
      const double s = synthesise ? 1.0 : std::clamp(inside.at<float>(y, x) / 10.0, 0.0, 1.0);
      uint8_t* out = result.ptr<uint8_t>(sy) + 3 * sx;
      for (int c = 0; c < 3; ++c) {
        // The limit of 6 levels lets paper grain through but stops stronger structure in the blend
        // from leaving visible marks.
        const double detail = std::clamp(b[c] - local[c] / a, -6.0f, 6.0f);
        out[c] = cv::saturate_cast<uint8_t>(
            std::nearbyint((m[c] + detail) * s + original[c] * (1.0 - s)));
      }
    }
  }
  return result;
}

}  // namespace quendal::bookscan
