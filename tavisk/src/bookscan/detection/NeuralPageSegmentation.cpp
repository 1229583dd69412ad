/*
 * Runs the segmentation model on a letterboxed copy of the photograph and turns its two maps into
 * page geometry. The maps are either handed to the experimental partition on the model's own grid,
 * or cropped to the photograph, resized to the analysis size and reduced to one contour for each
 * page class. Layout and contours then select a spread, a single page or a refusal. Refusals on
 * this path are results with a message and without the valid flag, while a model of the wrong
 * shape throws. Geometry stays in analysis pixels until the page and spine points are multiplied
 * by `scale`.
 */
#include "bookscan/detection/NeuralPageSegmentation.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <vector>

#include "bookscan/detection/ExperimentalPartition.h"
#include "bookscan/detection/SpinePath.h"
#include "core/onnx/Session.h"

namespace quendal::bookscan {
namespace {

using tavisk::onnx::Session;
using tavisk::onnx::Tensor;
using tavisk::onnx::TensorInfo;

constexpr int kSide = kDetectorCanvasSide;
constexpr size_t kPlane = size_t(kSide) * kSide;
constexpr uint8_t kPadding = 114;

constexpr const char* kInputCount = "Detector model must have exactly one RGB image input.";
constexpr const char* kInputShape = "Detector input must be float32 [1,3,384,384] RGB in [0,1].";
constexpr const char* kOutputs =
    "Detector requires page_logits [1,3,384,384] and spine_logits [1,1,384,384].";
constexpr const char* kInsufficient =
    "Segmentation has insufficient supported page pixels; retain the original.";
constexpr const char* kBothClasses =
    "Both page classes were detected; choose one page or use spread mode.";
constexpr const char* kSpreadMissing =
    "Spread requested but segmentation did not find both active pages.";
constexpr const char* kSpreadBorder =
    "Detected spread reaches the photo border; no automatic clipping was applied.";
constexpr const char* kInconsistent =
    "Left and right page geometry is inconsistent; select or correct the page boundaries.";
constexpr const char* kDiscontinuous =
    "Page masks were detected but the learned spine has insufficient continuity; correct it "
    "manually.";
constexpr const char* kModelSpread =
    "Local ONNX page masks and continuous spine; inspect the detected geometry before "
    "acceptance.";
constexpr const char* kPageBorder =
    "Detected page reaches the photo border; review missing edges before cropping.";
constexpr const char* kPage = "Local segmentation page candidate; boundary review is available.";

// A side length of zero or less counts as a dynamic dimension and is accepted, as is such a batch
// size; the channel count has to be exactly 3.
void checkInput(const Session& session) {
  if (session.inputCount() != 1) throw std::runtime_error(kInputCount);
  const TensorInfo input = session.inputInfo(0);
  const std::vector<int64_t>& shape = input.shape;
  const auto sideFits = [](int64_t side) { return side == kSide || side <= 0; };
  if (!input.isFloatTensor() || shape.size() != 4 || shape[0] > 1 || shape[1] != 3 ||
      !sideFits(shape[2]) || !sideFits(shape[3]))
    throw std::runtime_error(kInputShape);
}

// The model canvas (R, G, B) and its planar input in 0..1.
cv::Mat letterboxCanvas(const cv::Mat& photograph, const cv::Rect& box) {
  cv::Mat canvas(kSide, kSide, CV_8UC3, cv::Scalar::all(kPadding));
  cv::Mat resized;
  // Bilinear resizing treats the channels alike, so turning BGR into RGB after it is the same.
  cv::resize(photograph, resized, box.size(), 0, 0, cv::INTER_LINEAR);
  // The box view already has the size and type of the conversion's result, so the pixels land
  // inside the canvas. With any mismatch OpenCV would allocate a separate image and the canvas
  // would keep nothing but padding.
  cv::cvtColor(resized, canvas(box), cv::COLOR_BGR2RGB);
  return canvas;
}

// Turns interleaved pixels into three consecutive planes, the [1,3,384,384] order the model takes.
// The second channel of the pixel at x = 2, y = 1 goes to 147456 + 386 = 147842.
std::vector<float> inputPlanes(const cv::Mat& canvas) {
  std::vector<float> planes(3 * kPlane);
  for (int y = 0; y < kSide; ++y) {
    const cv::Vec3b* row = canvas.ptr<cv::Vec3b>(y);
    for (int x = 0; x < kSide; ++x) {
      const size_t at = size_t(y) * kSide + size_t(x);
      for (size_t c = 0; c < 3; ++c) planes[c * kPlane + at] = row[x][c] / 255.0f;
    }
  }
  return planes;
}

// Per-pixel results on the model grid. The two confidence fields cover pixels that kept label 1 or
// 2, so their quotient is the mean probability of accepted page pixels; it has no value while
// `confident` is 0.
struct ModelMaps {
  cv::Mat labels;              // CV_8U, 0..2
  cv::Mat spine;               // CV_32F probability
  cv::Mat classProbabilities;  // CV_32FC3, only for the experimental partition
  int confident = 0;
  double confidenceSum = 0;
};

ModelMaps runModel(Session& session, const cv::Mat& canvas, bool withProbabilities) {
  std::vector<float> planes = inputPlanes(canvas);
  const std::array<int64_t, 4> inputShape = {1, 3, kSide, kSide};
  const Tensor input = Tensor::overFloats(planes, inputShape);
  const std::string inputName = session.inputName(0);
  std::vector<std::string> names;
  for (size_t i = 0; i < session.outputCount(); ++i) names.push_back(session.outputName(i));
  std::vector<const char*> outputNames;
  // The pointers are taken in a second loop, once `names` has stopped growing. Taken during the
  // first one, they could dangle when the vector moves its strings.
  for (const std::string& name : names) outputNames.push_back(name.c_str());
  const char* inputNames[] = {inputName.c_str()};
  const Tensor* inputs[] = {&input};
  const std::vector<Tensor> outputs = session.run(inputNames, inputs, outputNames);

  const Tensor* pageLogits = nullptr;
  const Tensor* spineLogits = nullptr;
  // Outputs are recognised by type and shape, not by name or position: three channels are the page
  // logits, one channel the spine. Other outputs are skipped, and if two share a shape the later
  // one is used.
  for (const Tensor& output : outputs) {
    const TensorInfo info = output.info();
    if (!info.isFloatTensor() || info.shape.size() != 4 || info.shape[0] != 1 ||
        info.shape[2] != kSide || info.shape[3] != kSide)
      continue;
    if (info.shape[1] == 3) pageLogits = &output;
    if (info.shape[1] == 1) spineLogits = &output;
  }
  if (pageLogits == nullptr || spineLogits == nullptr) throw std::runtime_error(kOutputs);

  ModelMaps maps;
  maps.labels.create(kSide, kSide, CV_8U);
  maps.spine.create(kSide, kSide, CV_32F);
  if (withProbabilities) maps.classProbabilities.create(kSide, kSide, CV_32FC3);
  const float* logits = pageLogits->floatData();
  const float* spine = spineLogits->floatData();
  for (int y = 0; y < kSide; ++y) {
    uint8_t* labelRow = maps.labels.ptr<uint8_t>(y);
    float* spineRow = maps.spine.ptr<float>(y);
    for (int x = 0; x < kSide; ++x) {
      const size_t at = size_t(y) * kSide + size_t(x);
      const float l0 = logits[at], l1 = logits[kPlane + at], l2 = logits[2 * kPlane + at];
      const detail::PixelClass pixel = detail::classifyPixel(l0, l1, l2);
      // A winner below 0.55 becomes background, so doubtful pixels belong to neither page. Logits
      // 0, 1, 0 give about 0.58 and keep label 1; logits 0, 0.5, 0 give about 0.45 and become 0.
      const bool sure = pixel.probability >= 0.55f;
      labelRow[x] = sure ? uint8_t(pixel.label) : 0;
      if (sure && pixel.label != 0) {
        ++maps.confident;
        maps.confidenceSum += pixel.probability;
      }
      if (withProbabilities) {
        // Subtracting the largest logit leaves the softmax unchanged and keeps the exponents at or
        // below zero, so large logits cannot overflow.
        const float m = std::max({l0, l1, l2});
        const float e0 = std::exp(l0 - m), e1 = std::exp(l1 - m), e2 = std::exp(l2 - m);
        const float sum = e0 + e1 + e2;
        maps.classProbabilities.at<cv::Vec3f>(y, x) = {e0 / sum, e1 / sum, e2 / sum};
      }
      const float v = spine[at];
      // Both forms are the same sigmoid. Choosing by sign keeps the exponent from being positive,
      // so neither end overflows; -2 gives 0.135 / 1.135, about 0.12.
      spineRow[x] = v >= 0 ? 1.0f / (1.0f + std::exp(-v)) : std::exp(v) / (1.0f + std::exp(v));
    }
  }
  return maps;
}

// Divides by the contour's area, so that must not be zero. Contours from largestMaskContour exceed
// its minimum area and meet this.
cv::Point2d centroid(const Contour& contour) {
  const cv::Moments m = cv::moments(contour);
  return {m.m10 / m.m00, m.m01 / m.m00};
}

// Two rectangles of the rectified spread, overlapping by a margin around the spine.
void splitSpreadAlongSpine(DetectionResult& result, const Quad& quad,
                           const std::vector<cv::Point2f>& spine, double scale) {
  // The spine points must be in the rectangle this size describes, which is why the caller
  // rectifies with the same quadOutputSize and quadToRectangle. `back` returns them to analysis
  // pixels.
  const cv::Size size = quadOutputSize(quad);
  const cv::Matx33d back = quadToRectangle(quad, size).inv();
  result.spine.clear();
  for (const cv::Point2f& point : transformPoints(spine, back))
    result.spine.emplace_back(float(point.x * scale), float(point.y * scale));
  const float w = float(size.width), h = float(size.height);
  const float margin = std::max(2.0f, 0.004f * w);
  float minX = w, maxX = 0;
  for (const cv::Point2f& point : spine) {
    minX = std::min(minX, point.x);
    maxX = std::max(maxX, point.x);
  }
  // The left page reaches past the spine's rightmost point and the right page starts before its
  // leftmost, so a leaning or curved spine lies in both. With w = 1000 and a spine between 490 and
  // 505 the margin is 4: the left page ends at 509 and the right one begins at 486.
  const float a = std::min(w - 1, maxX + margin);
  const float b = std::max(0.0f, minX - margin);
  const Quad leftPage = {cv::Point2f(0, 0), {a, 0}, {a, h - 1}, {0, h - 1}};
  const Quad rightPage = {cv::Point2f(b, 0), {w - 1, 0}, {w - 1, h - 1}, {b, h - 1}};
  // Left is pushed before right, and the caller attaches the outlines by index, so the order
  // matters.
  result.pages.push_back(makePageGeometry(transformQuad(leftPage, back), {}, scale));
  result.pages.push_back(makePageGeometry(transformQuad(rightPage, back), {}, scale));
}

Polyline scaledOutline(const Contour& contour, double scale) {
  Polyline outline;
  for (const cv::Point& p : contour) outline.emplace_back(float(p.x * scale), float(p.y * scale));
  return outline;
}

// Fits one quad around both regions, finds the rotation that puts `first` left of `second`, traces
// the spine in that rectified view and splits there. The result becomes valid only after the trace
// is accepted; earlier exits leave a message and no pages.
DetectionResult spread(DetectionResult result, const Contour& first, const Contour& second,
                       const cv::Mat& spine, cv::Size analysis, double scale) {
  Contour both = first;
  both.insert(both.end(), second.begin(), second.end());
  if (detail::touchesImageBorder(cv::boundingRect(both), analysis)) {
    result.partial = true;
    result.message = kSpreadBorder;
    return result;
  }
  const Quad quad = fitPageQuad(both);
  const cv::Point2d c1 = centroid(first), c2 = centroid(second);
  double bestScore = -HUGE_VAL;
  Quad bestQuad{};
  cv::Matx33d bestTransform;
  cv::Size bestSize;
  for (int k = 0; k < 4; ++k) {
    const Quad rotated = rotateQuad(quad, k);
    const cv::Size size = quadOutputSize(rotated);
    const cv::Matx33d m = quadToRectangle(rotated, size);
    const cv::Point2f p1 = transformPoint(m, c1.x, c1.y), p2 = transformPoint(m, c2.x, c2.y);
    // Rewards class centroids that lie apart horizontally and penalises vertical offset, both as
    // shares of the rectangle. Centroids at (250, 300) and (750, 310) in 1000 x 600 score 0.5 -
    // 0.017 = 0.483, while the half-turned view scores about -0.517.
    const double score =
        (double(p2.x) - p1.x) / size.width - std::abs(double(p2.y) - p1.y) / size.height;
    if (score > bestScore) {
      bestScore = score;
      bestQuad = rotated;
      bestTransform = m;
      bestSize = size;
    }
  }
  // Below 0.15 no rotation places the two classes clearly side by side, so left and right cannot
  // be told apart.
  if (bestScore < 0.15) {
    result.message = kInconsistent;
    return result;
  }
  cv::Mat rectified;
  cv::warpPerspective(spine, rectified, bestTransform, bestSize, cv::INTER_LINEAR,
                      cv::BORDER_CONSTANT, 0);
  const SpinePath path = traceSpinePath(rectified, SpineTraceMode::probability);
  if (!path.accepted) {
    result.message = kDiscontinuous;
    return result;
  }
  splitSpreadAlongSpine(result, bestQuad, path.points, scale);
  // The split's pages carry no outline, so the observed contours are added here. Index 0 is the
  // left page and belongs to `first`, as the chosen rotation guarantees.
  result.pages[0].outline = scaledOutline(first, scale);
  result.pages[1].outline = scaledOutline(second, scale);
  result.valid = true;
  result.message = kModelSpread;
  return result;
}

// A contour at the image border yields a partial result without a page, since the part beyond the
// photograph cannot be fitted.
DetectionResult singlePage(DetectionResult result, const Contour& contour, cv::Size analysis,
                           double scale) {
  if (detail::touchesImageBorder(cv::boundingRect(contour), analysis)) {
    result.partial = true;
    result.message = kPageBorder;
    return result;
  }
  result.pages = {makePageGeometry(fitPageQuad(contour), toPolyline(contour), scale)};
  result.valid = true;
  result.message = kPage;
  return result;
}

}  // namespace

namespace detail {

// Scales by the tighter side and centres the rest. A 4000 x 3000 photograph has t = 0.096 and
// becomes 384 x 288 at (0, 48). The lower bound of 1 keeps a very thin strip from rounding to an
// empty box.
cv::Rect letterboxRect(cv::Size photograph) {
  const double t = std::min(double(kSide) / photograph.height, double(kSide) / photograph.width);
  const int width = std::max(1, int(std::lround(photograph.width * t)));
  const int height = std::max(1, int(std::lround(photograph.height * t)));
  return {(kSide - width) / 2, (kSide - height) / 2, width, height};
}

PixelClass classifyPixel(float l0, float l1, float l2) {
  int label = 0;
  float best = l0;
  if (l1 > best) {
    label = 1;
    best = l1;
  }
  if (l2 > best) {
    label = 2;
    best = l2;
  }
  // Measured from the best logit, the winner's term is 1 and the others are at most 1, so the
  // share lies between 1/3 and 1 and the sum cannot overflow.
  const float sum = std::exp(l0 - best) + std::exp(l1 - best) + std::exp(l2 - best);
  return {label, 1.0f / sum};
}

// A Rect's right and bottom ends lie one past its last pixel. In an image 800 wide, a box at x =
// 700 with width 100 covers column 799 and therefore touches.
bool touchesImageBorder(const cv::Rect& bounds, cv::Size image) {
  return bounds.x <= 0 || bounds.y <= 0 || bounds.x + bounds.width >= image.width ||
         bounds.y + bounds.height >= image.height;
}

// The offcut is printed as left, top, right, bottom, with the last two exclusive. The buffer's
// size is passed to snprintf, so overlong figures are cut off instead of overrunning it.
std::string dominantPageFailure(double areaRatio, double aspect, const cv::Rect& offcut,
                                cv::Size analysisSize) {
  char figures[160];
  std::snprintf(figures, sizeof figures, "areaRatio=%.6f aspect=%.6f offcutBounds=%d,%d,%d,%d",
                areaRatio, aspect, offcut.x, offcut.y, offcut.x + offcut.width,
                offcut.y + offcut.height);
  return std::string(
             "No complete dominant page plus border offcut; retain the original or choose the "
             "page manually. ") +
         figures + " analysisSize=" + std::to_string(analysisSize.width) + "," +
         std::to_string(analysisSize.height);
}

int chooseDominantPage(const Contour& first, const Contour& second, cv::Size analysisSize,
                       std::string& failure) {
  const double a1 = std::abs(cv::contourArea(first));
  const double a2 = std::abs(cv::contourArea(second));
  const bool firstLarger = a2 <= a1;
  const double large = firstLarger ? a1 : a2;
  const double small = firstLarger ? a2 : a1;
  const cv::Rect largeBounds = cv::boundingRect(firstLarger ? first : second);
  const cv::Rect offcut = cv::boundingRect(firstLarger ? second : first);
  const double aspect = double(std::min(largeBounds.width, largeBounds.height)) /
                        std::max(largeBounds.width, largeBounds.height);
  // The larger region must have at least 1.8 times the other's area and not be a narrow strip, and
  // the smaller one must reach the border. Areas 90000 and 45000 pass with ratio 2; 90000 and
  // 60000 fail with 1.5. Whether the larger region itself touches the border is checked later by
  // singlePage.
  if (large >= 1.8 * small && aspect >= 0.3 && touchesImageBorder(offcut, analysisSize))
    return firstLarger ? 1 : 2;
  failure = dominantPageFailure(large / std::max(small, 1.0), aspect, offcut, analysisSize);
  return 0;
}

}  // namespace detail

DetectionResult segmentPagesAndSpine(const cv::Mat& photograph, cv::Size analysisSize,
                                     Layout layout, double scale, Session& session,
                                     bool experimentalPartition) {
  checkInput(session);
  const cv::Rect box = detail::letterboxRect(photograph.size());
  const cv::Mat canvas = letterboxCanvas(photograph, box);
  ModelMaps maps = runModel(session, canvas, experimentalPartition);
  // The experimental partition takes the maps before cropping and resizing, because it works on
  // the model grid and receives the letterbox to find the photograph in it.
  if (experimentalPartition)
    return detail::detectExperimentalPartition(maps.classProbabilities, maps.spine, box,
                                               analysisSize, layout, scale, canvas, photograph);

  cv::Mat labels, spine;
  // Labels need nearest-neighbour sampling: blending classes 0 and 2 could produce a false 1.
  // Spine probabilities can be interpolated. Cropping to the box first keeps the padding out of
  // both.
  cv::resize(maps.labels(box), labels, analysisSize, 0, 0, cv::INTER_NEAREST);
  cv::resize(maps.spine(box), spine, analysisSize, 0, 0, cv::INTER_LINEAR);
  // A region must cover more than 3.5 percent of the analysis image to count as a page, which is
  // 28000 pixels at 1000 x 800.
  const double minimumArea = double(analysisSize.width) * analysisSize.height * 0.035;
  const Contour first = largestMaskContour(labels == 1, minimumArea);
  const Contour second = largestMaskContour(labels == 2, minimumArea);

  DetectionResult result;
  result.method = "onnx-page-spine";
  result.needsReview = true;
  // The zero test comes first because it protects the division. The mean is taken over the whole
  // canvas, before the crop, so it does not depend on the analysis size.
  if (maps.confident == 0 || maps.confidenceSum / maps.confident < 0.65 ||
      (first.empty() && second.empty())) {
    result.message = kInsufficient;
    return result;
  }
  const bool both = !first.empty() && !second.empty();
  if (!both) {
    if (layout == Layout::TwoPageSpread) {
      result.message = kSpreadMissing;
      return result;
    }
    return singlePage(std::move(result), first.empty() ? second : first, analysisSize, scale);
  }
  switch (layout) {
    case Layout::SinglePage:
      result.message = kBothClasses;
      return result;
    case Layout::DominantPage: {
      // The failure text goes directly into the result's message; when a page is chosen,
      // singlePage sets the message instead.
      const int kept = detail::chooseDominantPage(first, second, analysisSize, result.message);
      if (kept == 0) return result;
      result.method += kept == 1 ? "-dominant-left" : "-dominant-right";
      return singlePage(std::move(result), kept == 1 ? first : second, analysisSize, scale);
    }
    default:
      return spread(std::move(result), first, second, spine, analysisSize, scale);
  }
}

}  // namespace quendal::bookscan
