// The SDK's book pipeline, spread engine and run control as the application tests see them.
// The linker redirects the application's calls here (see FakeSdk.h): a scripted answer is
// given when one is queued, else the call reaches the real SDK. Pipelines are always built by
// the real SDK; the fake only records their settings. Every function may be called from any
// thread; scripts are answered in the order they were queued.
#pragma once

#include <QImage>
#include <QPolygonF>
#include <QSize>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tavisk/tavisk_bookscan_pipeline.hpp"
#include "tavisk/tavisk_bookscan_stamp_support.hpp"

namespace folivox::testing {

// One page of a scripted spread result.
struct FakeSpreadPage {
  QImage colour;    // null: the page has no image
  QImage gray;      // Grayscale8
  QImage coverage;  // Grayscale8
  QImage binary;    // Mono, 1 = paper
  std::string status;
  double minJacobian = 0;
  int textRows = 0;
  QPolygonF quad;  // four corners
  QSize outputSize;
  QPolygonF outline;
  std::vector<QPolygonF> boundaries;  // top, right, bottom, left
  cv::Mat outerCells;
  int cellCount = 0;
  cv::Mat pictureSupport;
  bool pictureSupportAnswers = true;
  std::optional<quendal::bookscan::StampSupport> stamps;
};

// One scripted spread call.
struct FakeSpreadRun {
  // Runs inside the call on the caller's thread; its answer, when given, replaces `status`.
  std::function<std::optional<int>()> during;
  int status = 0;
  std::string error;
  bool valid = true;
  bool needsReview = false;
  bool partial = false;
  std::string method = "fake-spread";
  std::string message;
  std::vector<FakeSpreadPage> pages;
  std::vector<quendal::bookscan::Polyline> regions;
  QPolygonF spine;
  std::string fingerDiagnostics;  // empty: none
};

// What one spread call received.
struct FakeSpreadCall {
  bool fingers = false;
  std::string modelDirectory;
  std::string recogniser;
  std::optional<std::string> stampModel;  // nullopt: null
  int binaryScale = 0;
  std::string detectorModel;
  std::vector<quendal::bookscan::Polyline> regions;
  bool useRegions = false;
  std::optional<quendal::bookscan::DetectionResult> detection;
  std::string fingerModel;
  int fingerStructSize = 0;
};

class FakeBookScan {
 public:
  static FakeBookScan& instance();
  // Forgets every script and record.
  void reset();

  // Pipelines.
  std::vector<quendal::bookscan::PipelineConfig> pipelinesBuilt() const;
  void queueDetection(quendal::bookscan::DetectionResult detection);
  void queueDetectionFailure(std::string what);
  std::vector<quendal::bookscan::Layout> detectLayouts() const;
  void queueProcess(quendal::bookscan::ProcessResult result);
  void queueProcessFailure(std::string what);
  // The detections given to process, in call order (nullopt for none).
  std::vector<std::optional<quendal::bookscan::DetectionResult>> processCalls() const;
  void queueGutterPreflight(bool trusted, std::string reason);
  int gutterPreflights() const;

  // Pictures: answers of qd_bookscan_refine_picture_geometry and qd_bookscan_detect_pictures.
  void queuePictureRefinement(int status, std::vector<quendal::bookscan::Polyline> regions);
  void queuePictureDetection(int status, std::vector<quendal::bookscan::Polyline> regions,
                             std::string error = {});

  // The spread engine.
  void queueSpread(FakeSpreadRun run);
  std::vector<FakeSpreadCall> spreadCalls() const;

  // Run control: the time limit of every installation, in order, and the number of controls in
  // force on the calling thread.
  std::vector<int> controlLimits() const;
  int controlDepth() const;
  // Calls the progress callback of the calling thread's innermost control, as a stage report
  // of the SDK does. False when no control is installed.
  bool reportStage(const char* stage) const;

  struct State;
  State& state();

 private:
  FakeBookScan();
  State* state_;
};

}  // namespace folivox::testing
