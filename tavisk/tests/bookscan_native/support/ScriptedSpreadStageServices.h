#pragma once

// The spread engine's neighbours played from a script: detections, checks, surfaces drawn from
// the page outlines, stamps and finger removal, with every call counted.

#include <memory>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "bookscan/native/spread/SpreadStageServices.h"

namespace quendal::bookscan::native_spread {

// A page whose outline is the rectangle, clockwise from its top-left corner, with straight
// boundary curves of `points` points each.
inline PageGeometry rectanglePage(const cv::Rect2f& area, int points = 10) {
  PageGeometry page;
  const cv::Point2f corners[4] = {
      area.tl(), {area.x + area.width, area.y}, area.br(), {area.x, area.y + area.height}};
  for (int side = 0; side < 4; ++side) {
    const cv::Point2f from = corners[side], to = corners[(side + 1) % 4];
    page.quad[side] = from;
    for (int i = 0; i < points; ++i)
      page.boundaries[side].push_back(from + (to - from) * (static_cast<float>(i) / (points - 1)));
    page.outline.insert(page.outline.end(), page.boundaries[side].begin(),
                        page.boundaries[side].end() - 1);
  }
  page.outputWidth = static_cast<int>(area.width);
  page.outputHeight = static_cast<int>(area.height);
  return page;
}

inline cv::Mat filledPolygon(cv::Size size, const Polyline& polygon) {
  std::vector<cv::Point> points;
  for (const cv::Point2f& point : polygon) points.emplace_back(cvRound(point.x), cvRound(point.y));
  cv::Mat mask = cv::Mat::zeros(size, CV_8U);
  cv::fillPoly(mask, std::vector<std::vector<cv::Point>>{points}, 255, cv::LINE_8);
  return mask;
}

class ScriptedSpreadStageServices : public SpreadStageServices {
 public:
  struct Calls {
    int detect = 0;
    int preflight = 0;
    int refine = 0;
    int prepare = 0;
    int surface = 0;
    int fingers = 0;
    int pipeline = 0;                               // book pipeline runs of the text fallback
    const DetectionResult* reviewedSeen = nullptr;  // by the last of them
    std::vector<cv::Mat> creaseMasksSeen;           // the page's crease slot at each surface call
    cv::Mat protection;                             // of the last finger removal
  };

  DetectionResult automatic;
  bool preflightPasses = true;
  std::string preflightReason = "gutter failed its pass";
  std::string validationFailure;  // not empty: every validation fails with it
  std::string prepareFailure;     // not empty: page preparation fails with it
  std::string composeFailure;     // not empty: composition throws it
  SpreadCreaseEvidence crease;
  std::vector<cv::Mat> supports;  // per page; empty: the page's outline filled
  SourceInkAudit audit{0.25, 0.125, 0};
  StampSupport stamps;
  std::string stampFailure;  // not empty: stamp detection throws it
  // The book pipeline's flattening of the photo: by default a failure that says so.
  ProcessResult pipeline = [] {
    ProcessResult failed;
    failed.message = "scripted book pipeline failed";
    return failed;
  }();
  mutable Calls calls;

  class Detector final : public SpreadDetector {
   public:
    explicit Detector(const ScriptedSpreadStageServices& script) : script_(script) {}
    DetectionResult detect(const cv::Mat&, Layout layout) override {
      if (layout != Layout::TwoPageSpread) throw std::logic_error("spread layout expected");
      ++script_.calls.detect;
      return script_.automatic;
    }
    bool preflightAutomaticGutter(const cv::Mat&, DetectionResult&, std::string& reason) override {
      ++script_.calls.preflight;
      if (!script_.preflightPasses) reason = script_.preflightReason;
      return script_.preflightPasses;
    }
    ProcessResult process(const cv::Mat&, Layout, const DetectionResult* reviewed) override {
      ++script_.calls.pipeline;
      script_.calls.reviewedSeen = reviewed;
      ProcessResult copy;
      copy.detection = script_.pipeline.detection;
      copy.success = script_.pipeline.success;
      copy.message = script_.pipeline.message;
      for (const UVDocResult& page : script_.pipeline.pages) copy.pages.push_back(page);
      return copy;
    }

   private:
    const ScriptedSpreadStageServices& script_;
  };

  std::unique_ptr<SpreadDetector> openDetector(const PipelineConfig& config) const override {
    if (!config.textRefinement || config.automaticProcessing)
      throw std::logic_error("unexpected pipeline settings");
    return std::make_unique<Detector>(*this);
  }
  bool validateGeometry(const DetectionResult&, cv::Size, std::string& message) const override {
    if (validationFailure.empty()) return true;
    message = validationFailure;
    return false;
  }
  // Quads and straight boundaries around each outline's bounding box.
  bool preparePageGeometry(const cv::Mat&, DetectionResult& detection,
                           std::string& message) const override {
    ++calls.prepare;
    if (!prepareFailure.empty()) {
      message = prepareFailure;
      return false;
    }
    for (PageGeometry& page : detection.pages) {
      PageGeometry rebuilt = rectanglePage(cv::boundingRect(page.outline));
      rebuilt.outline = page.outline;
      page = rebuilt;
    }
    return true;
  }
  bool refineDetectionExterior(const cv::Mat&, DetectionResult&) const override {
    ++calls.refine;
    return false;
  }
  SpreadCreaseEvidence analyzeSpreadCrease(const cv::Mat&, const DetectionResult&) const override {
    SpreadCreaseEvidence evidence = crease;
    evidence.creaseMask = crease.creaseMask.clone();
    return evidence;
  }
  BookPageSurface buildPageSurface(const cv::Mat& photo, const PageGeometry& page) const override {
    calls.creaseMasksSeen.push_back(page.creaseMask.clone());
    const size_t index = static_cast<size_t>(calls.surface++);
    BookPageSurface surface;
    surface.edges = page.boundaries;
    surface.supportMask = index < supports.size() ? supports[index].clone()
                                                  : filledPolygon(photo.size(), page.outline);
    return surface;
  }
  SourceInkAudit auditSourceInk(const cv::Mat&, const PageGeometry&,
                                const BookPageSurface&) const override {
    return audit;
  }
  void composeBoundarySurface(cv::Size, const BookPageSurface&) const override {
    if (!composeFailure.empty()) throw std::runtime_error(composeFailure);
  }
  StampSupport detectStamps(const cv::Mat&, const cv::Mat&, const std::string&) const override {
    if (!stampFailure.empty()) throw std::runtime_error(stampFailure);
    return stamps;
  }
  FinalSamplingSource removeFingers(const cv::Mat&, const DetectionResult&,
                                    const cv::Mat& protection, const std::string&) const override {
    ++calls.fingers;
    calls.protection = protection.clone();
    FinalSamplingSource source;
    source.status = "applied";
    source.durationMs = 7;
    return source;
  }
};

}  // namespace quendal::bookscan::native_spread
