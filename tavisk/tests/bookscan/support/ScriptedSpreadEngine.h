#pragma once

// The spread engine scripted at its one call: the entry points it hands out run it instead of
// processSpread. It records what the request handed the engine and fills the engine's result as
// the script says (by default a valid two-page spread).

#include <functional>
#include <memory>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "bookscan/pipeline/SpreadEntryPoints.h"
#include "bookscan/pipeline/SpreadRequest.h"

namespace quendal::bookscan::testing {

struct SpreadEngineCall {
  cv::Mat image;  // a copy of the BGR8 photo the engine saw
  std::string modelDirectory;
  std::string recognizerModel;
  int binaryScale = -1;
  bool quiet = false;  // no source path, no process folder, no intermediate files
  bool timed = false;  // a started timer handed over
  std::string sealModel;
  bool pictureOptionsGiven = false;
  qd_bookscan_picture_options pictures;  // a copy, when given
  std::string fingerModel;
};

// A page of `size` as the engine leaves it: BGR8 page, GRAY8 tone and coverage, a packed
// bi-level plane of `binaryScale` times the page (none at 0), support masks, texts, numbers.
inline native_spread::SpreadPage scriptedSpreadPage(cv::Size size, int binaryScale, int index) {
  native_spread::SpreadPage page;
  page.pageImage = cv::Mat(size, CV_8UC3, cv::Scalar(200 + index, 210, 220));
  page.tone = cv::Mat(size, CV_8UC1, cv::Scalar(230));
  page.coverage = cv::Mat(size, CV_8UC1, cv::Scalar(255));
  if (binaryScale > 0) {
    page.bilevel = cv::Mat(size.height * binaryScale, (size.width * binaryScale + 7) / 8, CV_8UC1,
                           cv::Scalar(0xff));
    // Ink: the first pixel of every row and a checker byte on the row's second byte.
    for (int y = 0; y < page.bilevel.rows; ++y) {
      page.bilevel.at<uint8_t>(y, 0) = 0x7f;
      if (page.bilevel.cols > 1) page.bilevel.at<uint8_t>(y, 1) = (y % 2) != 0 ? 0xaa : 0x55;
    }
  }
  page.statusText = "scripted-page-" + std::to_string(index);
  page.minimumJacobian = 0.5 + index;
  page.textRows = 12 + index;
  page.pictureSupport = cv::Mat(size, CV_8UC1, cv::Scalar(index));
  page.outerPaperEdgeMask = cv::Mat(4, 6, CV_8UC1, cv::Scalar(1 + index));
  page.outerBandX = 7 + index;
  return page;
}

// A valid detection of `pageCount` pages side by side on a 400 x 300 photo, with its pages.
inline native_spread::SpreadResult scriptedSpread(int pageCount = 2, int binaryScale = 8,
                                                  cv::Size pageSize = {20, 12}) {
  native_spread::SpreadResult result;
  DetectionResult& detection = result.detection;
  detection.valid = true;
  detection.needsReview = false;
  detection.sourceWidth = 400;
  detection.sourceHeight = 300;
  detection.method = "scripted-detection";
  detection.message = "scripted message";
  detection.spine = {{200, 20}, {201, 150}, {200, 280}};
  for (int index = 0; index < pageCount; ++index) {
    const float left = 20.0f + 180.0f * static_cast<float>(index);
    const float right = left + 170.0f;
    PageGeometry page;
    page.quad = {cv::Point2f(left, 20), cv::Point2f(right, 20), cv::Point2f(right, 280),
                 cv::Point2f(left, 280)};
    page.outline = {page.quad[0], page.quad[1], page.quad[2], page.quad[3]};
    page.boundaries = {Polyline{page.quad[0], {left + 85, 22}, page.quad[1]},
                       Polyline{page.quad[1], page.quad[2]},
                       Polyline{page.quad[2], {left + 85, 278}, page.quad[3]},
                       Polyline{page.quad[3], {left - 1, 150}, page.quad[0]}};
    page.outputWidth = 600 + index;
    page.outputHeight = 900 + index;
    detection.pages.push_back(page);
    result.outputPages[static_cast<size_t>(index)] =
        scriptedSpreadPage(pageSize, binaryScale, index);
  }
  result.pictureRegions = {{{30, 40}, {60, 40}, {60, 70}, {30, 70}}};
  return result;
}

class ScriptedSpreadEngine {
 public:
  // Fills the engine's result; throwing from it is the engine throwing.
  using Script = std::function<void(native_spread::SpreadResult&, const SpreadEngineCall&)>;

  explicit ScriptedSpreadEngine(Script script = {})
      : state_(std::make_shared<State>()), entries_(engine_) {
    state_->script = script
                         ? std::move(script)
                         : [](native_spread::SpreadResult& result, const SpreadEngineCall& call) {
                             result = scriptedSpread(2, call.binaryScale);
                           };
    std::shared_ptr<State> state = state_;
    engine_ = [state](native_spread::SpreadResult& result, const cv::Mat& image,
                      const std::filesystem::path& models, const std::filesystem::path& recognizer,
                      int scale, const std::filesystem::path& source,
                      const std::filesystem::path& process, bool intermediate,
                      std::unique_ptr<native_spread::StageTimer> timer, const std::string& seal,
                      const qd_bookscan_picture_options* pictures,
                      const FinalSamplingSource* fingerSource, const std::string& fingers) {
      SpreadEngineCall call;
      call.image = image.clone();
      call.modelDirectory = models.string();
      call.recognizerModel = recognizer.string();
      call.binaryScale = scale;
      call.quiet = source.empty() && process.empty() && !intermediate && fingerSource == nullptr;
      call.timed = timer != nullptr;
      call.sealModel = seal;
      call.pictureOptionsGiven = pictures != nullptr;
      if (pictures != nullptr) call.pictures = *pictures;
      call.fingerModel = fingers;
      state->calls.push_back(call);
      state->script(result, state->calls.back());
    };
  }
  ScriptedSpreadEngine(const ScriptedSpreadEngine&) = delete;
  ScriptedSpreadEngine& operator=(const ScriptedSpreadEngine&) = delete;

  const std::vector<SpreadEngineCall>& calls() const { return state_->calls; }
  // The five entry points over this engine.
  const SpreadEntryPoints& entries() const { return entries_; }

 private:
  struct State {
    Script script;
    std::vector<SpreadEngineCall> calls;
  };
  std::shared_ptr<State> state_;
  SpreadEngine engine_;
  SpreadEntryPoints entries_;
};

}  // namespace quendal::bookscan::testing
