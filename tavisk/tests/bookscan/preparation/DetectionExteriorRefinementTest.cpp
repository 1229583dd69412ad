/*
 * Tests the refinement of a detection's outer paper boundary on scripted stages. The
 * unsupportedExterior gate is asked about pages, exteriorRefinement then proposes new labels on a
 * reduced photo, and the proposal is taken or rejected by the share of paper it adds. Since a
 * rejection only returns false, the reason is read from the profile line on std::clog.
 * bendPolylineEnd, which moves one end of an edge, is tested on its own at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "ScriptedBookStages.h"
#include "bookscan/preparation/DetectionExteriorRefinement.h"

namespace quendal::bookscan {
namespace {

using testing::ScriptedBookStages;
using testing::scriptedSpread;
using testing::straightEdge;

// Collects the profile lines written while it lives.
class ExteriorProfileCapture {
 public:
  // Redirects std::clog into lines and sets the environment variable that turns profiling on. Both
  // are process-wide, so a capture should span just the call under test.
  ExteriorProfileCapture() : previous(std::clog.rdbuf(lines.rdbuf())) {
    setenv("QUENDAL_BOOKSCAN_PROFILE", "1", 1);
  }
  ~ExteriorProfileCapture() {
    unsetenv("QUENDAL_BOOKSCAN_PROFILE");
    // Must be put back here: lines is destroyed right after, and std::clog would go on writing to
    // a dead buffer.
    std::clog.rdbuf(previous);
  }
  std::string text() const { return lines.str(); }

 private:
  // Declared before previous because members are initialised in this order and the initialiser of
  // previous uses the buffer of lines.
  std::ostringstream lines;
  std::streambuf* previous;
};

// A spread under the method name that the refinement acts on; with the page and spine name it
// returns at once.
DetectionResult partitionSpread() {
  DetectionResult detection = scriptedSpread();
  detection.method = "onnx-paper-spine-partition-experimental";
  return detection;
}

TEST(DetectionExteriorRefinement, UnsuitableDetectionsAreLeftAtOnce) {
  struct Case {
    const char* name;
    DetectionResult detection;
  };
  DetectionResult pageSpine = partitionSpread();
  pageSpine.method = "onnx-page-spine";
  DetectionResult partial = partitionSpread();
  partial.partial = true;
  DetectionResult single = partitionSpread();
  single.pages.pop_back();
  const Case cases[] = {{"page and spine method", pageSpine}, {"partial", partial}, {"single", single}};
  const cv::Mat photo(300, 400, CV_8UC3, cv::Scalar::all(200));
  for (const Case& c : cases) {
    ScriptedBookStages stages;
    int gateCalls = 0;
    // Answers true whenever it is asked, so a count of zero proves that the call returned before
    // reaching the gate.
    stages.unsupportedExterior = [&gateCalls](int) { return ++gateCalls > 0; };
    DetectionResult detection = c.detection;
    EXPECT_FALSE(tryRefineDetectionExterior(stages, photo, detection)) << c.name;
    EXPECT_EQ(gateCalls, 0) << c.name;
    EXPECT_EQ(detection.method, c.detection.method) << c.name;
  }
}

TEST(DetectionExteriorRefinement, AddedPaperOutsideItsRangeIsRejected) {
  struct Case {
    double added;
  } cases[] = {{0.005}, {0.07}};
  // The two fractions lie on either side of the accepted range, one too small and one too large.
  const cv::Mat photo(300, 400, CV_8UC3, cv::Scalar::all(200));
  for (const Case& c : cases) {
    ScriptedBookStages stages;
    // Only one of the two pages lacks support here, which is enough for the refinement to be
    // tried.
    stages.unsupportedExterior = [](int page) { return page != 1; };
    stages.exteriorRefinement = [&c](const cv::Mat&, const cv::Mat& labels) {
      SourceExteriorRefinement refinement;
      // The labels come back unchanged, so the added fraction is all that differs between the
      // cases.
      refinement.labels = labels.clone();
      refinement.reason = "source_color_boundary";
      refinement.added_fraction = c.added;
      return refinement;
    };
    DetectionResult detection = partitionSpread();
    const ExteriorProfileCapture profile;
    EXPECT_FALSE(tryRefineDetectionExterior(stages, photo, detection));
    std::ostringstream expected;
    expected << "BOOKSCAN_SOURCE_EXTERIOR source_check=source_color_boundary added_fraction="
             << c.added << " removed_fraction=0\n";
    EXPECT_EQ(profile.text(), expected.str());
    EXPECT_EQ(detection.method, "onnx-paper-spine-partition-experimental");
  }
}

TEST(DetectionExteriorRefinement, AnalysisIsAtMost960PixelsLong) {
  struct Case {
    int cols, rows;
    // 960 / 4000 = 0.24 and 3000 x 0.24 = 720. The smaller photo keeps its size, as the analysis
    // never enlarges.
    cv::Size analysis;
  } cases[] = {{4000, 3000, {960, 720}}, {800, 600, {800, 600}}};
  for (const Case& c : cases) {
    ScriptedBookStages stages;
    stages.unsupportedExterior = [](int) { return true; };
    cv::Size seen;
    stages.exteriorRefinement = [&seen](const cv::Mat& small, const cv::Mat& labels) {
      EXPECT_EQ(small.size(), labels.size());
      seen = small.size();
      // A default result is no usable refinement, so the call returns false; seen would stay empty
      // if the stage were not reached.
      return SourceExteriorRefinement{};
    };
    const cv::Mat photo(c.rows, c.cols, CV_8UC3, cv::Scalar::all(200));
    DetectionResult detection = partitionSpread();
    EXPECT_FALSE(tryRefineDetectionExterior(stages, photo, detection));
    EXPECT_EQ(seen, c.analysis);
  }
}

TEST(DetectionExteriorRefinement, StopIsThrown) {
  ScriptedBookStages stages;
  // The return type is spelled out because a body that only throws would deduce void.
  stages.unsupportedExterior = [](int) -> bool { throw ProcessingStopped(kCancelledMessage); };
  const cv::Mat photo(300, 400, CV_8UC3, cv::Scalar::all(200));
  DetectionResult detection = partitionSpread();
  EXPECT_THROW(tryRefineDetectionExterior(stages, photo, detection), ProcessingStopped);
  // The detecting flag must be off again after the exception has unwound the call.
  EXPECT_FALSE(inDetection());
}

TEST(DetectionExteriorRefinement, BentEndFadesOverAFifthOfThePoints) {
  struct Case {
    int points;
    bool fromStart;
    std::vector<float> expectedShift;  // from the bent end inward
  } cases[] = {
      {10, false, {1.0f, 0.5f, 0.0f}},
      {10, true, {1.0f, 0.5f, 0.0f}},
      {3, false, {1.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    Polyline line = straightEdge({0, 0}, {90, 0}, c.points);
    const Polyline before = line;
    const cv::Point2f end = c.fromStart ? line.front() : line.back();
    bendPolylineEnd(line, end + cv::Point2f(0, 4), c.fromStart);
    for (std::size_t k = 0; k < c.expectedShift.size(); ++k) {
      // k counts inward from the bent end, whichever end that is.
      const std::size_t i = c.fromStart ? k : line.size() - 1 - k;
      EXPECT_FLOAT_EQ(line[i].y - before[i].y, 4 * c.expectedShift[k]) << c.points << " " << k;
    }
  }
}

}  // namespace
}  // namespace quendal::bookscan
