#pragma once

// A blank page on a dark table for the grid pass, engines over the generated identity grid model
// (tools/make_uvdoc_models.py), and a stage table whose stages decline by default: each test
// scripts only the outcomes it needs.

#include <atomic>
#include <filesystem>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <string>

#include "PageShapes.h"
#include "SurfacePages.h"
#include "bookscan/gridpass/UVDoc.h"
#include "bookscan/gridpass/UVDocPassStages.h"
#include "core/onnx/OnnxRuntimeLoader.h"

namespace quendal::bookscan::testing {

inline std::string gridTestModel(const std::string& name) {
  return (std::filesystem::path(TAVISK_TEST_MODEL_DIR) / (name + ".onnx")).string();
}

inline bool onnxRuntimeReady() {
  std::string why;
  return tavisk::ensureOnnxRuntime(why);
}

inline UVDocConfig gridPassConfig(bool textGeometry = false) {
  UVDocConfig config;
  config.modelPath = gridTestModel("uvdoc_v1");
  config.threads = 1;
  config.textGeometry = textGeometry;
  return config;
}

// 640 x 480 photo: paper from (80, 60) to (559, 419) on a dark table.
inline cv::Mat gridPassPhoto() {
  cv::Mat photo(480, 640, CV_8UC3, cv::Scalar(60, 60, 60));
  photo(cv::Rect(80, 60, 480, 360)).setTo(cv::Scalar(225, 230, 235));
  return photo;
}

inline PageGeometry gridPassPage(int outputWidth, int outputHeight) {
  PageGeometry page = explicitPage({cv::Point2f(80, 60), {559, 60}, {559, 419}, {80, 419}});
  page.outline.assign(page.quad.begin(), page.quad.end());
  page.outputWidth = outputWidth;
  page.outputHeight = outputHeight;
  return page;
}

// A 2 x 2 correction that leaves every position where it is.
inline cv::Mat identityCorrection() {
  cv::Mat grid(2, 2, CV_32FC2);
  grid.at<cv::Point2f>(0, 0) = {-1, -1};
  grid.at<cv::Point2f>(0, 1) = {1, -1};
  grid.at<cv::Point2f>(1, 0) = {-1, 1};
  grid.at<cv::Point2f>(1, 1) = {1, 1};
  return grid;
}

inline TextGeometryCorrection adoptedCorrection(const std::string& reason,
                                                double maxDisplacement = 1.0) {
  TextGeometryCorrection correction;
  correction.applied = true;
  correction.correction = identityCorrection();
  correction.maxDisplacement = maxDisplacement;
  correction.localCorrectedRows = 2;
  correction.localValidationMode = "scripted-mode";
  correction.reason = reason;
  return correction;
}

inline TextGeometryCorrection declined(const std::string& reason) {
  TextGeometryCorrection correction;
  correction.reason = reason;
  return correction;
}

// Every stage declines; the page sampler fills white pages with full support, and a final
// sampling may be scripted to come out with too little support.
struct ScriptedPassStages {
  UVDocPassStages table;
  std::atomic<int> finalSamplings{0};
  std::atomic<int> failingFinalSamplings{0};  // the first this many final samplings fail
  double failingInvalidFraction = 0.02;

  ScriptedPassStages() {
    table.compareTextGeometry = [](const cv::Mat&, const cv::Mat&, const cv::Mat&, const cv::Mat&) {
      TextGeometryComparison verdict;
      verdict.reason = "scripted comparison declined";
      return verdict;
    };
    table.correctTextLineResidual = [](const cv::Mat&) { return declined("residual declined"); };
    table.fitJointTextSurface = [](const cv::Mat&) { return declined("joint declined"); };
    table.applyRigidTextBands = [](const cv::Mat&) { return declined("rigid declined"); };
    table.refineGlyphGeometry = [](const cv::Mat&, int) { return declined("glyph declined"); };
    table.repairNativeEnvelopeRows = [](const cv::Mat&) { return declined("native declined"); };
    table.selectEstablishedSourceRows = [](const cv::Mat&, const cv::Mat&, const cv::Mat&) {
      return EstablishedRowSelection{12, 0, "rows kept"};
    };
    table.samplePageImage = [this](const cv::Mat&, const BookPageSurface&, const cv::Mat&,
                                   const cv::Matx33d&, cv::Size, cv::Size size, UVDocResult& result,
                                   bool finalQuality) {
      result.image = cv::Mat(size, CV_8UC3, cv::Scalar::all(255));
      result.coverage = cv::Mat(size, CV_32F, cv::Scalar(1.0f));
      result.invalidFraction = 0;
      if (finalQuality && finalSamplings++ < failingFinalSamplings)
        result.invalidFraction = failingInvalidFraction;
    };
    table.hardwareThreads = 1;
  }
};

}  // namespace quendal::bookscan::testing
