#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "bookscan/detection/SourceExteriorRefinement.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan {
namespace {

const cv::Rect kPaper(40, 30, 320, 240);

// A bright page on a darker, slightly noisy table.
cv::Mat tablePhoto() {
  cv::Mat photo(300, 400, CV_8UC3);
  cv::RNG noise(7);
  noise.fill(photo, cv::RNG::UNIFORM, cv::Scalar::all(50), cv::Scalar::all(70));
  photo(kPaper).setTo(cv::Scalar(225, 230, 232));
  return photo;
}

// Two pages over `area`, split at column `split`.
cv::Mat pageLabels(cv::Rect area, int split = 200) {
  cv::Mat labels = cv::Mat::zeros(300, 400, CV_8U);
  labels(cv::Range(area.y, area.br().y), cv::Range(area.x, split)).setTo(1);
  labels(cv::Range(area.y, area.br().y), cv::Range(split, area.br().x)).setTo(2);
  return labels;
}

// The paper's pages down to row `bottom` (exclusive).
cv::Mat pageLabels(int bottom, int split = 200) {
  return pageLabels({kPaper.x, kPaper.y, kPaper.width, bottom - kPaper.y}, split);
}

TEST(SourceExteriorRefinement, RecoversMissingPaperFromTheColourBoundary) {
  const cv::Mat labels = pageLabels(250);  // 20 rows of the paper's bottom are missing
  const uint64_t before = cv::theRNG().state;
  const SourceExteriorRefinement first = refineSourceExteriorBoundary(tablePhoto(), labels);
  EXPECT_EQ(cv::theRNG().state, before);
  ASSERT_EQ(first.reason, "source_color_boundary");
  ASSERT_FALSE(first.labels.empty());
  EXPECT_NEAR(first.added_fraction, 20.0 / 220.0, 0.02);
  EXPECT_LT(first.removed_fraction, 0.025);
  EXPECT_EQ(first.labels.at<uint8_t>(262, 100), 1);  // added below page 1
  EXPECT_EQ(first.labels.at<uint8_t>(262, 300), 2);  // added below page 2
  EXPECT_EQ(first.labels.at<uint8_t>(290, 100), 0);

  const SourceExteriorRefinement second = refineSourceExteriorBoundary(tablePhoto(), labels);
  EXPECT_EQ(cv::countNonZero(first.labels != second.labels), 0);
}

TEST(SourceExteriorRefinement, Refusals) {
  struct Case {
    const char* name;
    cv::Mat source;
    cv::Mat labels;
    const char* reason;
  };
  const cv::Mat photo = tablePhoto();
  cv::Mat grey;
  cv::cvtColor(photo, grey, cv::COLOR_BGR2GRAY);
  const Case cases[] = {
      {"grey source", grey, pageLabels(250), "invalid_source"},
      {"wide labels", photo, cv::Mat(300, 400, CV_16U, cv::Scalar(1)), "invalid_source"},
      {"sizes differ", photo, pageLabels(250)(cv::Rect(0, 0, 399, 300)).clone(), "invalid_source"},
      {"shorter side 159", photo(cv::Rect(0, 0, 400, 159)).clone(),
       pageLabels(250)(cv::Rect(0, 0, 400, 159)).clone(), "invalid_source"},
      // Page 1 holds 14 % of the paper.
      {"one page too small", photo, pageLabels(250, 40 + 45), "insufficient_paired_support"},
      {"too little paper", photo, pageLabels(kPaper.y + 20), "insufficient_paired_support"},
  };
  for (const Case& c : cases) {
    const SourceExteriorRefinement result = refineSourceExteriorBoundary(c.source, c.labels);
    EXPECT_EQ(result.reason, c.reason) << c.name;
    EXPECT_TRUE(result.labels.empty()) << c.name;
    EXPECT_EQ(result.added_fraction, 0) << c.name;
  }
}

TEST(SourceExteriorRefinement, ALargeChangeIsRefusedWithItsFigures) {
  // The labels miss a 16 pixel frame of the paper all round: more than 12 % to add.
  const SourceExteriorRefinement result =
      refineSourceExteriorBoundary(tablePhoto(), pageLabels(cv::Rect(56, 46, 288, 208)));
  EXPECT_EQ(result.reason, "excessive_source_change");
  EXPECT_TRUE(result.labels.empty());
  EXPECT_GT(result.added_fraction, 0.12);
}

TEST(SourceExteriorRefinement, AStopPassesThroughAndTheGeneratorIsRestored) {
  const uint64_t before = cv::theRNG().state;
  const uint8_t cancel = 1;
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  EXPECT_THROW(refineSourceExteriorBoundary(tablePhoto(), pageLabels(250)), ProcessingStopped);
  removeProcessingControl();
  EXPECT_EQ(cv::theRNG().state, before);
}

// A two-page partition whose page 0 has a bottom boundary running at row `row`.
DetectionResult partitionWithBottomAt(float row, float length) {
  DetectionResult detection;
  detection.method = "onnx-paper-spine-partition-experimental";
  detection.pages.resize(2);
  Polyline& bottom = detection.pages[0].boundaries[2];
  for (float x = 150; x >= 150 - length; x -= 2) bottom.emplace_back(x, row);
  return detection;
}

TEST(SourceExteriorRefinement, UnsupportedExteriorGate) {
  const cv::Mat photo = tablePhoto();  // e = max(3, 0.008 x 400) = 3.2: a run of 9.6 counts
  // Running right to left at row 150, inside and outside of the curve are paper alike.
  EXPECT_TRUE(hasUnsupportedSourceExterior(photo, partitionWithBottomAt(150, 40), -1));
  EXPECT_TRUE(hasUnsupportedSourceExterior(photo, partitionWithBottomAt(150, 40), 0));
  EXPECT_FALSE(hasUnsupportedSourceExterior(photo, partitionWithBottomAt(150, 40), 1));
  EXPECT_FALSE(hasUnsupportedSourceExterior(photo, partitionWithBottomAt(150, 8), -1));
  // Along the paper's real bottom edge the outside is table.
  EXPECT_FALSE(hasUnsupportedSourceExterior(photo, partitionWithBottomAt(268, 40), -1));

  DetectionResult refined = partitionWithBottomAt(150, 40);
  refined.method += "-source-exterior-refinement";
  EXPECT_FALSE(hasUnsupportedSourceExterior(photo, refined, -1));
  DetectionResult classical = partitionWithBottomAt(150, 40);
  classical.method = "classical-opencv-shadow-supported-spine";
  EXPECT_FALSE(hasUnsupportedSourceExterior(photo, classical, -1));
  DetectionResult partial = partitionWithBottomAt(150, 40);
  partial.partial = true;
  EXPECT_FALSE(hasUnsupportedSourceExterior(photo, partial, -1));

  // The inner edge (page 0's right curve) is never tested; a repeated point restarts the run.
  DetectionResult inner;
  inner.method = "onnx-paper-spine-partition-experimental";
  inner.pages.resize(2);
  for (float y = 60; y <= 200; y += 2) inner.pages[0].boundaries[1].emplace_back(150, y);
  EXPECT_FALSE(hasUnsupportedSourceExterior(photo, inner, -1));
  DetectionResult stuttering = partitionWithBottomAt(150, 0);
  Polyline& bottom = stuttering.pages[0].boundaries[2];
  for (int segment = 0; segment < 8; ++segment) {
    const float x = bottom.back().x;
    for (int step = 1; step <= 4; ++step) bottom.emplace_back(x - step, 150);
    bottom.emplace_back(x - 3, 150);  // one step back: the point between has no tangent
    bottom.emplace_back(x - 4, 150);
  }
  EXPECT_FALSE(hasUnsupportedSourceExterior(photo, stuttering, -1));
}

}  // namespace
}  // namespace quendal::bookscan
