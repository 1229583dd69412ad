/*
 * Tests the step that fits the edges of each page, tries repairs to them and settles the gutter
 * before a detection is used. Repairs are proposed only while detecting and for complete spreads,
 * and a proposal that fails a guard makes the step fit the original pair again. On failure the
 * detection stays as it was and the message holds the reason; on success the message is emptied
 * and notes are added to the detection's own message. Stops are thrown, not returned. The scripted
 * stages inject the proposals, ink loss and errors.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ScriptedBookStages.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/preparation/PageGeometryPreparation.h"

namespace quendal::bookscan {
namespace {

using testing::ScriptedBookStages;
using testing::scriptedSpread;

// The text of the guard that failed follows this prefix.
constexpr const char* kRetainedOriginal = " Automatic source bottom proposal retained original pair: ";

class PageGeometryPreparationTest : public ::testing::Test {
 protected:
  cv::Mat source{300, 400, CV_8UC3, cv::Scalar::all(200)};
  ScriptedBookStages stages;
  // Preset so that a test can see success clear it.
  std::string message = "earlier";

  // Lowers the fitted bottom edge of the first page to row 296.
  void proposeLowerBottom() {
    stages.proposal = [](const PageGeometry& page, BookPageSurface& surface) {
      // Only the first page starts at x 10; the second gets no proposal.
      if (page.quad[0].x != 10) return false;
      for (cv::Point2f& p : surface.edges[2]) p.y = 296;
      // The right edge ends and the left edge begins at the bottom, so both ends move along with
      // it and the corners stay closed.
      surface.edges[1].back().y = 296;
      surface.edges[3].front().y = 296;
      return true;
    };
  }
};

TEST_F(PageGeometryPreparationTest, SinglePageGetsFittedEdgesAndAnEmptyMessage) {
  DetectionResult detection = scriptedSpread();
  detection.pages.pop_back();
  // Repairs depend on this flag, which holds until the scope ends.
  const InDetectionScope detecting(true);
  ASSERT_TRUE(prepareBookPageGeometry(stages, source, detection, message));
  EXPECT_EQ(message, "");
  EXPECT_EQ(detection.pages[0].boundaries[0].front(), cv::Point2f(10, 10));
  EXPECT_EQ(detection.message, "Found.");
}

TEST_F(PageGeometryPreparationTest, RepairsAreProposedOnlyWhileDetecting) {
  struct Case {
    const char* name;
    bool detecting;
    bool partial;
    int expectedProposals;
  } cases[] = {
      {"during detection", true, false, 2},
      {"from processing", false, false, 0},
      {"partial detection", true, true, 0},
  };
  for (const Case& c : cases) {
    ScriptedBookStages counting;
    DetectionResult detection = scriptedSpread();
    detection.partial = c.partial;
    const InDetectionScope detecting(c.detecting);
    ASSERT_TRUE(prepareBookPageGeometry(counting, source, detection, message)) << message;
    EXPECT_EQ(counting.proposals, c.expectedProposals) << c.name;
    // Proposals are made once per page, the paired repair once per spread: 2 / 2 = 1.
    EXPECT_EQ(counting.pairedBottomRepairs, c.expectedProposals / 2) << c.name;
  }
}

TEST_F(PageGeometryPreparationTest, AppliedProposalIsKeptWhenItPassesTheGuards) {
  proposeLowerBottom();
  DetectionResult detection = scriptedSpread();
  const InDetectionScope detecting(true);
  ASSERT_TRUE(prepareBookPageGeometry(stages, source, detection, message));
  // The bottom edge runs from right to left, so its front is the bottom right corner, moved here
  // from 290 to 296.
  EXPECT_EQ(detection.pages[0].boundaries[2].front().y, 296);
  EXPECT_NE(detection.message.find(
                " Page 1 automatic fitted bottom repaired from original paper-edge evidence."),
            std::string::npos);
}

TEST_F(PageGeometryPreparationTest, ProposalThatLosesInkRestoresTheOriginalPair) {
  proposeLowerBottom();
  stages.inkLoss = [](const PageGeometry& page) {
    // Loss is reported only for the lowered edge, so the original pair passes the same guard when
    // it is fitted again.
    return page.boundaries[2].front().y == 296 ? 0.003 : 0.0;
  };
  DetectionResult detection = scriptedSpread();
  const InDetectionScope detecting(true);
  ASSERT_TRUE(prepareBookPageGeometry(stages, source, detection, message));
  EXPECT_EQ(message, "");
  const std::string ending =
      std::string(kRetainedOriginal) + "Changed source edge excludes credible ink";
  // Checked first, as the unsigned subtraction below would wrap around for a shorter message.
  ASSERT_GE(detection.message.size(), ending.size());
  EXPECT_EQ(detection.message.substr(detection.message.size() - ending.size()), ending);
  EXPECT_EQ(detection.pages[0].boundaries[2].front(), cv::Point2f(200, 290));
  // Restoring runs with the detecting flag off, and the flag must be back on for the caller.
  EXPECT_TRUE(inDetection());
}

TEST_F(PageGeometryPreparationTest, FailedRestorationLeavesTheDetectionAlone) {
  proposeLowerBottom();
  stages.inkLoss = [](const PageGeometry& page) {
    return page.boundaries[2].front().y == 296 ? 0.003 : 0.0;
  };
  stages.beforeSurface = [](const PageGeometry&) {
    // The flag is on for the first fit and off while the original pair is restored, so only the
    // restoration fails.
    if (!inDetection()) throw std::runtime_error("Surface expects BGR8 source");
  };
  DetectionResult detection = scriptedSpread();
  const InDetectionScope detecting(true);
  EXPECT_FALSE(prepareBookPageGeometry(stages, source, detection, message));
  EXPECT_EQ(message, "Original pair restoration failed: Surface expects BGR8 source");
  // Nothing half-prepared is written back: the edges are still empty and the message is unchanged.
  EXPECT_TRUE(detection.pages[0].boundaries[0].empty());
  EXPECT_EQ(detection.message, "Found.");
}

TEST_F(PageGeometryPreparationTest, FailuresBeforeAnyRepairReturnTheirText) {
  stages.beforeSurface = [](const PageGeometry&) {
    throw std::runtime_error("All four physical edges are required together");
  };
  DetectionResult detection = scriptedSpread();
  EXPECT_FALSE(prepareBookPageGeometry(stages, source, detection, message));
  // With no repair tried, the text is passed on without the restoration prefix.
  EXPECT_EQ(message, "All four physical edges are required together");
  DetectionResult invalid = scriptedSpread();
  invalid.sourceWidth = 401;
  EXPECT_FALSE(prepareBookPageGeometry(stages, source, invalid, message));
  EXPECT_EQ(message, "Missing page geometry or source image dimensions do not match.");
}

TEST_F(PageGeometryPreparationTest, StopDuringARepairIsThrownNotRestored) {
  uint8_t cancel = 0;
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  // The real repair swallows the stop and leaves it in force.
  stages.proposal = [&cancel](const PageGeometry&, BookPageSurface&) {
    cancel = 1;
    // To the caller this looks like an ordinary page without a proposal, so the stop is noticed
    // only by checking for it after the repair.
    return false;
  };
  DetectionResult detection = scriptedSpread();
  const InDetectionScope detecting(true);
  EXPECT_THROW(prepareBookPageGeometry(stages, source, detection, message), ProcessingStopped);
  EXPECT_TRUE(detection.pages[0].boundaries[0].empty());
  removeProcessingControl();
}

TEST_F(PageGeometryPreparationTest, RefusedGutterRefinementIsFlaggedWithoutEarlierChanges) {
  stages.crease = [](const DetectionResult& d) {
    SpreadCreaseEvidence evidence;
    evidence.found = true;
    evidence.firstInnerEdge = testing::straightEdge({201, 10}, {201, 290});
    // Both pages get the same crease line at x 201, one pixel from the earlier inner edges at 200.
    evidence.secondInnerEdge = evidence.firstInnerEdge;
    evidence.creaseMask = cv::Mat(d.sourceHeight, d.sourceWidth, CV_8U, cv::Scalar(0));
    evidence.message = "Crease verified.";
    return evidence;
  };
  stages.gutterRefinement = [](PageGeometry& page, std::string& reason) {
    reason = "print on the gutter";
    // A reason is written for both pages, but only the second, whose inner edge is number 3, is
    // refused.
    return page.analysisInnerEdgeIndex != 3;
  };
  DetectionResult detection = scriptedSpread();
  detection.spine.clear();
  ASSERT_TRUE(prepareBookPageGeometry(stages, source, detection, message)) << message;
  EXPECT_TRUE(detection.needsReview && detection.boundaryRisk);
  // The notes follow page order, with the crease message last.
  EXPECT_EQ(detection.message,
            "Found. Page 1: print on the gutter. Page 2 source-supported crease retained protected"
            " original intervals: print on the gutter. Crease verified.");
  // The accepted page moves to the crease at 201. The refused one goes back to 200 and loses its
  // analysis index.
  EXPECT_EQ(detection.pages[0].boundaries[1].front().x, 201);
  EXPECT_EQ(detection.pages[1].boundaries[3].front().x, 200);
  EXPECT_EQ(detection.pages[1].analysisInnerEdgeIndex, -1);
}

}  // namespace
}  // namespace quendal::bookscan
