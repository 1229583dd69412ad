/*
 * Finds hands reaching over the page margins, fills their place with paper and returns a second
 * photo with the mask of what changed. Detection, refinement and a second check work on an RGB
 * copy at most 1024 pixels long, each stage passing a mask to the next, and an empty mask ends the
 * run early. Only the last stage returns to full size, where repaired pixels are copied through
 * the mask into a clone of the source and the result is validated against it.
 */
#include "bookscan/fingers/FingerRemoval.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <vector>

#include "bookscan/fingers/FingerMaskDistances.h"
#include "bookscan/fingers/PaperRepair.h"
#include "bookscan/fingers/PaperTextureRefill.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/FinishingPixels.h"

namespace quendal::bookscan {
namespace {

using finishing::Components;
using finishing::roundEven;

// Both pixel minimums are counted in the reduced analysis image, not in the photo.
constexpr int kMinimumCandidatePixels = 32;
constexpr int kMinimumZonePixels = 16;
constexpr int kAnalysisLongSide = 1024;

cv::Rect componentBox(const Components& components, int label) {
  return {components.stat(label, cv::CC_STAT_LEFT), components.stat(label, cv::CC_STAT_TOP),
          components.stat(label, cv::CC_STAT_WIDTH), components.stat(label, cv::CC_STAT_HEIGHT)};
}

// A group of margin components verified together, with the image borders all of them touch.
struct HandGroup {
  std::vector<int> labels;
  cv::Rect box;
  int edges = 0;  // 1 left, 2 top, 4 right, 8 bottom
};

int rectangleGap(const cv::Rect& a, const cv::Rect& b) {
  // The larger of the horizontal and vertical gaps, not the diagonal: boxes 20 apart in x and 5 in
  // y give 20, and overlapping or touching boxes give 0.
  return std::max({0, a.x - b.br().x, b.x - a.br().x, a.y - b.br().y, b.y - a.br().y});
}

std::vector<HandGroup> mergeHandGroups(std::vector<HandGroup> groups, double maximumGap) {
  bool merged = true;
  // A merge changes the box and the edges of its group, so the search starts over until no pair
  // fits. Edges shrink to the shared ones: left and bottom (9) joined with bottom (8) leaves 8,
  // and a group touching only the left no longer fits.
  while (merged) {
    merged = false;
    for (size_t a = 0; a < groups.size() && !merged; ++a) {
      for (size_t b = a + 1; b < groups.size() && !merged; ++b) {
        if ((groups[a].edges & groups[b].edges) == 0 ||
            rectangleGap(groups[a].box, groups[b].box) > maximumGap)
          continue;
        HandGroup& into = groups[a];
        into.labels.insert(into.labels.end(), groups[b].labels.begin(), groups[b].labels.end());
        into.box = into.box.empty()        ? groups[b].box
                   : groups[b].box.empty() ? into.box
                                           : (into.box | groups[b].box);
        into.edges &= groups[b].edges;
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(b));
        merged = true;
      }
    }
  }
  return groups;
}

bool validInput(const cv::Mat& source, const DetectionResult& detection,
                const cv::Mat& protection) {
  const bool protectionFits =
      protection.empty() || (protection.type() == CV_8UC1 && protection.size() == source.size());
  return !source.empty() && source.type() == CV_8UC3 && detection.valid &&
         detection.sourceWidth == source.cols && detection.sourceHeight == source.rows &&
         protectionFits;
}

}  // namespace

void applyValidatedReplacement(FinalSamplingSource& result, cv::Mat image, cv::Mat repairMask,
                               const cv::Mat& source) {
  // Validation runs on a temporary, so if it throws, result keeps its old images and status.
  FinalSamplingSource candidate;
  candidate.image = std::move(image);
  candidate.repairMask = std::move(repairMask);
  candidate.validateReplacement(source);
  result.image = std::move(candidate.image);
  result.repairMask = std::move(candidate.repairMask);
  result.status = "applied";
}

cv::Mat rasterizePageMask(const DetectionResult& detection, cv::Size size) {
  cv::Mat mask = cv::Mat::zeros(size, CV_8UC1);
  const float xScale = static_cast<float>(size.width) / static_cast<float>(detection.sourceWidth);
  const float yScale = static_cast<float>(size.height) / static_cast<float>(detection.sourceHeight);
  for (const PageGeometry& page : detection.pages) {
    if (page.outline.size() < 3) continue;
    std::vector<cv::Point> polygon;
    for (const cv::Point2f& p : page.outline)
      polygon.emplace_back(static_cast<int>(std::nearbyint(p.x * xScale)),
                           static_cast<int>(std::nearbyint(p.y * yScale)));
    // Each page is filled in its own call. Given both outlines at once, fillPoly would leave their
    // overlap empty.
    cv::fillPoly(mask, std::vector<std::vector<cv::Point>>{polygon}, cv::Scalar(255), cv::LINE_8);
  }
  return mask;
}

cv::Mat selectMarginCandidates(const cv::Mat& fingerMask, const cv::Mat& pageMask) {
  cv::Mat result = cv::Mat::zeros(fingerMask.size(), CV_8UC1);
  if (cv::countNonZero(pageMask) == 0) return result;
  const int m = std::min(pageMask.rows, pageMask.cols);
  // With a shorter side of 768, t is 61 and the depth limit about 169. The zone then reaches from
  // 61 pixels outside the page to 169 inside it; pixels outside have an inside distance of 0 and
  // so pass the depth test.
  const int t = std::max(16, roundEven(0.08 * m));
  cv::Mat shallow, zone;
  cv::compare(fingers::insideDistance(pageMask), 0.22 * m, shallow, cv::CMP_LE);
  cv::bitwise_and(fingers::squareDilated(pageMask, 2 * t + 1), shallow, zone);
  const Components components(fingerMask);
  std::vector<int> inZone(components.count, 0);
  for (int y = 0; y < zone.rows; ++y) {
    const int* labels = components.labels.ptr<int>(y);
    const uint8_t* z = zone.ptr<uint8_t>(y);
    for (int x = 0; x < zone.cols; ++x)
      if (labels[x] != 0 && z[x] != 0) ++inZone[labels[x]];
  }
  std::vector<uint8_t> keep(components.count, 0);
  // A component is kept or dropped whole: 16 pixels in the zone are enough to keep parts that
  // reach far beyond it.
  for (int label = 1; label < components.count; ++label)
    keep[label] =
        components.area(label) >= kMinimumCandidatePixels && inZone[label] >= kMinimumZonePixels;
  return finishing::maskOfLabels(components.labels, keep);
}

cv::Mat refineHandsWithSam(const detail::Models& models, const cv::Mat& rgb,
                           const cv::Mat& candidates) {
  cv::Mat result = cv::Mat::zeros(candidates.size(), CV_8UC1);
  const Components components(candidates);
  if (components.count <= 1) return result;
  const detail::FingerImageEmbedding embedding = detail::encodeFingerImage(models, rgb);
  const cv::Rect image({0, 0}, rgb.size());
  for (int label = 1; label < components.count; ++label) {
    throwIfStopped();
    const int area = components.area(label);
    if (area < kMinimumCandidatePixels) continue;
    cv::Mat own, depth;
    cv::compare(components.labels, label, own, cv::CMP_EQ);
    // The deepest pixel serves as the point prompt because it always lies on the component, which
    // the centre of a bent finger may not.
    cv::distanceTransform(own, depth, cv::DIST_L2, cv::DIST_MASK_5, CV_32F);
    cv::Point point;
    cv::minMaxLoc(depth, nullptr, nullptr, nullptr, &point);  // first maximum, row-major
    const cv::Rect box = componentBox(components, label);
    const int j = std::max(5, roundEven(0.07 * std::max(box.width, box.height)));
    const cv::Rect prompt =
        cv::Rect(box.x - j, box.y - j, box.width + 2 * j, box.height + 2 * j) & image;
    const cv::Mat logits = detail::decodeFingerMask(models, embedding, prompt, point);
    cv::Mat decoded = cv::Mat::zeros(rgb.size(), CV_8UC1);
    cv::Mat inBox;
    cv::compare(logits(prompt), 0.0, inBox, cv::CMP_GT);
    inBox.copyTo(decoded(prompt));
    cv::Mat decodedLabels;
    cv::connectedComponents(decoded, decodedLabels, 8, CV_32S);
    // Only the decoded piece that contains the prompt point counts; if the point itself was not
    // decoded, n stays 0 and the test below fails.
    const int pointLabel = decodedLabels.at<int>(point);
    cv::Mat shape;
    int n = 0;
    if (pointLabel != 0) {
      cv::compare(decodedLabels, pointLabel, shape, cv::CMP_EQ);
      n = cv::countNonZero(shape);
    }
    // A decoded shape replaces the detected one only at 0.25 to 2.5 times its area, so 250 to 2500
    // pixels for 1000, and under a quarter of the image. Otherwise the original component is used,
    // so refinement does not lose a candidate.
    const bool plausible = n >= 0.25 * area && n <= 2.5 * area && n < 0.25 * rgb.total();
    result.setTo(255, plausible ? shape : own);
  }
  return result;
}

cv::Mat verifyHandGroups(const detail::Models& models, const cv::Mat& rgb, const cv::Mat& refined,
                         const cv::Mat& pageMask) {
  // Refinement may have changed, joined or moved shapes, so the margin test is applied again
  // before grouping.
  const cv::Mat margin = selectMarginCandidates(refined, pageMask);
  cv::Mat result = cv::Mat::zeros(refined.size(), CV_8UC1);
  const Components components(margin);
  std::vector<HandGroup> groups;
  for (int label = 1; label < components.count; ++label) {
    const cv::Rect box = componentBox(components, label);
    const int edges = (box.x == 0 ? 1 : 0) | (box.y == 0 ? 2 : 0) |
                      (box.br().x == rgb.cols ? 4 : 0) | (box.br().y == rgb.rows ? 8 : 0);
    groups.push_back({{label}, box, edges});
  }
  const int shorter = std::min(rgb.rows, rgb.cols);
  groups = mergeHandGroups(std::move(groups), 0.25 * shorter);
  const int v = std::max(24, roundEven(0.08 * shorter));
  const cv::Rect image({0, 0}, rgb.size());
  std::vector<uint8_t> verified(components.count, 0);
  for (const HandGroup& group : groups) {
    throwIfStopped();
    // The detector sees the group a second time in a crop with at least 24 pixels of surroundings,
    // cut off at the image border.
    const cv::Rect crop = cv::Rect(group.box.x - v, group.box.y - v, group.box.width + 2 * v,
                                   group.box.height + 2 * v) &
                          image;
    const cv::Mat probability = detail::detectFingerProbability(models, rgb(crop));
    std::vector<uint8_t> member(components.count, 0);
    for (int label : group.labels) member[label] = 1;
    double count = 0, sum = 0, confident = 0;
    for (int y = 0; y < crop.height; ++y) {
      const int* labels = components.labels.ptr<int>(crop.y + y) + crop.x;
      const float* p = probability.ptr<float>(y);
      for (int x = 0; x < crop.width; ++x) {
        // Label 0 is never a member, so background pixels in the crop do not dilute the averages.
        if (!member[labels[x]]) continue;
        ++count;
        sum += p[x];
        confident += p[x] >= 0.5f;
      }
    }
    // Both the mean probability and the share of pixels at 0.5 or more must reach two thirds; of
    // 900 pixels, 600 have to be confident. The group passes or fails as a whole.
    if (count > 0 && sum / count >= 2.0 / 3.0 && confident / count >= 2.0 / 3.0)
      for (int label : group.labels) verified[label] = 1;
  }
  result = finishing::maskOfLabels(components.labels, verified);
  return result;
}

FinalSamplingSource removeFingers(const cv::Mat& source, const DetectionResult& detection,
                                  const cv::Mat& protection, const std::string& modelFolder) {
  const int64_t start = steadyNowNanoseconds();
  FinalSamplingSource result;
  reportStage("finger-page-candidates");
  if (!validInput(source, detection, protection))
    throw std::invalid_argument("Finger removal needs validated original page geometry");
  const std::shared_ptr<const detail::Models> models = detail::loadFingerRemovalModels(modelFolder);

  // Small photos are not enlarged. A photo of 4000 x 3000 gets a scale of 0.256 and is analysed at
  // 1024 x 768.
  const double scale =
      std::min(1.0, static_cast<double>(kAnalysisLongSide) / std::max(source.cols, source.rows));
  const cv::Size analysis(roundEven(source.cols * scale), roundEven(source.rows * scale));
  cv::Mat rgb;
  cv::resize(source, rgb, analysis, 0, 0, cv::INTER_AREA);
  cv::cvtColor(rgb, rgb, cv::COLOR_BGR2RGB);
  const cv::Mat page = rasterizePageMask(detection, analysis);
  cv::Mat analysisProtection = cv::Mat::zeros(analysis, CV_8UC1);
  if (!protection.empty())
    cv::resize(protection, analysisProtection, analysis, 0, 0, cv::INTER_NEAREST);

  const cv::Mat fingerMask = fingers::atLeast(detail::detectFingerProbability(*models, rgb), 0.5);
  const cv::Mat candidates = selectMarginCandidates(fingerMask, page);
  result.proposedWorkPixels = cv::countNonZero(candidates);
  // The regular returns go through here, so a pending stop is noticed and the duration filled in
  // whatever the status.
  const auto finish = [&] {
    throwIfStopped();
    result.durationMs = static_cast<double>(steadyNowNanoseconds() - start) / 1000000.0;
    return result;
  };
  if (result.proposedWorkPixels == 0) return finish();

  reportStage("finger-local-review");
  const cv::Mat refined = refineHandsWithSam(*models, rgb, candidates);
  const cv::Mat verified = verifyHandGroups(*models, rgb, refined, page);
  result.verifiedWorkPixels = cv::countNonZero(verified);
  if (result.verifiedWorkPixels == 0) {
    result.status = "local-hand-review-rejected";
    return finish();
  }

  const cv::Mat extendedPage = extendPageUnderFingers(page, verified);
  const RepairMask repair =
      buildStrictOrRelaxedRepairMask(rgb, verified, extendedPage, analysisProtection);
  if (cv::countNonZero(repair.repair) == 0) {
    result.status = "protected-content-or-unsafe-margin";
    return finish();
  }

  reportStage("finger-paper-repair");
  try {
    const cv::Mat refilled =
        refillPaperTexture(rgb, repair.repair, extendedPage, repair.content, verified);
    cv::Mat repaired;
    cv::resize(refilled, repaired, source.size(), 0, 0, cv::INTER_LINEAR);
    cv::cvtColor(repaired, repaired, cv::COLOR_RGB2BGR);
    cv::Mat mask;
    // Nearest-neighbour scaling keeps the mask free of in-between values, while the colours above
    // are interpolated.
    cv::resize(repair.repair, mask, source.size(), 0, 0, cv::INTER_NEAREST);
    guardFineInk(source, verified, extendedPage, mask);
    // The protection is applied again at full size, since the reduced copy used for the analysis
    // can miss thin marks. The count follows, so it covers only pixels that will really be
    // replaced.
    if (!protection.empty()) mask.setTo(0, protection);
    result.sourceMaskPixels = cv::countNonZero(mask);
    if (result.sourceMaskPixels > 0) {
      cv::Mat image = source.clone();
      repaired.copyTo(image, mask);
      applyValidatedReplacement(result, std::move(image), std::move(mask), source);
    } else {
      result.status = "protected-content-or-unsafe-margin";
    }
  } catch (const ProcessingStopped&) {
    // Rethrown ahead of the general handler, which would otherwise be able to turn a stop into an
    // ordinary status.
    throw;
  } catch (const std::exception&) {
    // A failed refill or a replacement that did not validate leaves the photo as it was.
    result.status = "insufficient-safe-paper";
  }
  return finish();
}

}  // namespace quendal::bookscan
