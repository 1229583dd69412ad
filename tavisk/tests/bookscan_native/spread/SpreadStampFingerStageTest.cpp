// The stamp stage's label image and the finger stage's single run over scripted neighbours:
// labels by box order, the page area, the protection handed to finger removal, and failures
// carried through the finger stage's promise.

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <stdexcept>

#include "Refusal.h"
#include "ScriptedSpreadStageServices.h"
#include "bookscan/native/spread/SpreadFingerStage.h"
#include "bookscan/native/spread/SpreadStampStage.h"

namespace quendal::bookscan::native_spread {
namespace {

using tavisk::testing::failure;

const cv::Size kStampPhoto(120, 80);

StampBox stampBox(int x, int y, int width, int height) {
  StampBox box;
  box.x = x;
  box.y = y;
  box.width = width;
  box.height = height;
  box.confidence = 0.75f;
  box.enhanced = true;
  return box;
}

TEST(SpreadStampStage, NoStampGivesNoBoxesAndZeroLabels) {
  ScriptedSpreadStageServices services;
  services.stamps.elapsed_ms = 3.5;
  StampSupport support;
  cv::Mat labels;
  runStampStage(services, cv::Mat(kStampPhoto, CV_8U, cv::Scalar(255)), support,
                cv::Mat(kStampPhoto, CV_8UC3, cv::Scalar::all(255)), "seal.onnx", labels);
  EXPECT_TRUE(support.boxes.empty());
  EXPECT_GT(support.elapsed_ms, 0);
  // A zero count alone would also hold for an image of the wrong size, so size and type are
  // checked as well.
  ASSERT_EQ(labels.size(), kStampPhoto);
  EXPECT_EQ(labels.type(), CV_8U);
  EXPECT_EQ(cv::countNonZero(labels), 0);
}

TEST(SpreadStampStage, TheLibrarysDetectorFindsNoStampOnPlainPaper) {
  cv::Mat photo(480, 640, CV_8UC3, cv::Scalar(236, 240, 244));
  // Fifteen dark rules, at y = 60, 84 up to 396, stand in for rows of print.
  for (int y = 60; y < 420; y += 24) cv::line(photo, {60, y}, {580, y}, cv::Scalar::all(40), 3);
  StampSupport support;
  cv::Mat labels;
  const std::string model =
      (std::filesystem::path(TAVISK_TEST_MODEL_DIR) / "seal_empty.onnx").string();
  runStampStage(landedSpreadStageServices(), cv::Mat(photo.size(), CV_8U, cv::Scalar(255)), support,
                photo, model, labels);
  EXPECT_TRUE(support.boxes.empty());
  EXPECT_GT(support.elapsed_ms, 0);
  ASSERT_EQ(labels.size(), photo.size());
  EXPECT_EQ(labels.type(), CV_8U);
  EXPECT_EQ(cv::countNonZero(labels), 0);
}

TEST(SpreadStampStage, LaterBoxesWinAndLabelsStopAtTheEdgeOfThePageArea) {
  ScriptedSpreadStageServices services;
  // Boxes 1 and 2 overlap in x 30 to 39, y 20 to 29; box 3 runs past the photo's right and bottom
  // edges (120 by 80).
  services.stamps.boxes = {stampBox(10, 10, 30, 20), stampBox(30, 20, 30, 20),
                           stampBox(90, 50, 40, 40)};
  cv::Mat pageArea = cv::Mat::zeros(kStampPhoto, CV_8U);
  pageArea(cv::Rect(0, 0, 100, 80)).setTo(200);
  // Must follow the 200 fill, which it partly overwrites: 127 counts as outside the page and 200
  // as inside.
  pageArea(cv::Rect(0, 0, 15, 80)).setTo(127);
  StampSupport support;
  cv::Mat labels;
  runStampStage(services, pageArea, support, cv::Mat(kStampPhoto, CV_8UC3, cv::Scalar::all(255)),
                "seal.onnx", labels);
  ASSERT_EQ(support.boxes.size(), 3u);
  EXPECT_EQ(support.boxes[0].confidence, 0.75f);
  EXPECT_TRUE(support.boxes[0].enhanced);
  // (35, 25) lies in boxes 1 and 2 and gets 2; (12, 15) is in box 1 but on the 127 strip, and
  // (105, 60) in box 3 but beyond column 99, so both get 0.
  const struct {
    cv::Point at;
    int label;
  } cases[] = {{{20, 15}, 1},  {{35, 25}, 2}, {{12, 15}, 0}, {{95, 60}, 3},
               {{105, 60}, 0}, {{50, 5}, 0},  {{45, 35}, 2}};
  for (const auto& c : cases) EXPECT_EQ(labels.at<uchar>(c.at), c.label) << c.at;

  // Reuses the filled support and labels, so old results must be replaced. at(row, column) below
  // names the points (12, 15) and (105, 60), which were 0 before.
  runStampStage(services, cv::Mat(), support, cv::Mat(kStampPhoto, CV_8UC3, cv::Scalar::all(255)),
                "seal.onnx", labels);
  EXPECT_EQ(labels.at<uchar>(15, 12), 1) << "an empty page area is the whole photo";
  EXPECT_EQ(labels.at<uchar>(60, 105), 3) << "an empty page area is the whole photo";
}

TEST(SpreadStampStage, LabelsSaturateAtTheirEightBits) {
  ScriptedSpreadStageServices services;
  // Box k is one pixel in row 0 and asks for label k + 1, so labels beyond 255 are requested.
  for (int k = 0; k < 300; ++k) services.stamps.boxes.push_back(stampBox(k % 100, 0, 1, 1));
  StampSupport support;
  cv::Mat labels;
  runStampStage(services, cv::Mat(kStampPhoto, CV_8U, cv::Scalar(255)), support,
                cv::Mat(kStampPhoto, CV_8UC3, cv::Scalar::all(255)), "seal.onnx", labels);
  // Column x carries boxes x, x + 100 and x + 200: the last of them wins.
  EXPECT_EQ(labels.at<uchar>(0, 0), 201);
  EXPECT_EQ(labels.at<uchar>(0, 53), 254);
  // Box 254 asks for exactly 255, the last label that fits.
  EXPECT_EQ(labels.at<uchar>(0, 54), 255);
  // Box 299 asks for 300, which is clipped to 255; wrapping would give 44.
  EXPECT_EQ(labels.at<uchar>(0, 99), 255);
  EXPECT_EQ(labels.at<uchar>(1, 0), 0);
}

// The run's data of one finger stage.
struct FingerRun {
  std::shared_future<void> fingerDone;
  bool fingerRan = false;
  // Stays without a state unless a test sets it, and the stage then runs without waiting for
  // stamps.
  std::shared_future<void> stampsDone;
  cv::Mat image = cv::Mat(kStampPhoto, CV_8UC3, cv::Scalar::all(255));
  cv::Mat pictureMask;
  cv::Mat stampMask;
  SpreadResult result;
  std::string fingerModel = "fingers";
  std::promise<void> fingerPromise;
  // Refers to the members above, so masks and futures a test assigns later reach the stage, and
  // its results show in the fixture.
  FingerStageContext context{fingerDone, fingerRan, stampsDone,  image,        pictureMask,
                             stampMask,  result,    fingerModel, fingerPromise};

  // A promise gives out its future once; sharing it lets get() be called repeatedly.
  FingerRun() { fingerDone = fingerPromise.get_future().share(); }
};

TEST(SpreadFingerStage, RunsOnceWithPicturesAndStampsProtected) {
  const struct {
    bool pictures;
    bool stamps;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pictures << c.stamps);
    ScriptedSpreadStageServices services;
    FingerRun run;
    // With neither mask the stage must still hand over a full-size zero image, as cv::norm below
    // needs equal size and type.
    cv::Mat expected = cv::Mat::zeros(kStampPhoto, CV_8U);
    if (c.pictures) {
      run.pictureMask = cv::Mat::zeros(kStampPhoto, CV_8U);
      run.pictureMask(cv::Rect(5, 5, 20, 20)).setTo(255);
      expected |= run.pictureMask;
    }
    if (c.stamps) {
      run.stampMask = cv::Mat::zeros(kStampPhoto, CV_8U);
      // Overlaps the picture square in x and y 15 to 24, so the protection must be a union.
      run.stampMask(cv::Rect(15, 15, 30, 10)).setTo(255);
      expected |= run.stampMask;
    }
    runFingerStage(services, run.context);
    // The second call must leave the count at one and not fulfil the promise again, which would
    // throw.
    runFingerStage(services, run.context);
    EXPECT_EQ(services.calls.fingers, 1);
    EXPECT_TRUE(run.fingerRan);
    EXPECT_EQ(run.result.fingerSource.status, "applied");
    EXPECT_EQ(run.result.fingerSource.durationMs, 7);
    // Checked before get(), which would block forever on an unfulfilled promise.
    ASSERT_EQ(run.fingerDone.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_NO_THROW(run.fingerDone.get());
    EXPECT_EQ(cv::norm(services.calls.protection, expected, cv::NORM_INF), 0);
  }
}

TEST(SpreadFingerStage, DoesNothingWithoutAutomaticRepair) {
  ScriptedSpreadStageServices services;
  FingerRun run;
  // A future without a state is how the context says that no automatic repair is wanted.
  run.fingerDone = {};
  runFingerStage(services, run.context);
  EXPECT_EQ(services.calls.fingers, 0);
  EXPECT_FALSE(run.fingerRan);
}

TEST(SpreadFingerStage, RethrowsAStampFailureAndHandsItToThePromise) {
  ScriptedSpreadStageServices services;
  services.stampFailure = "Seal detection requires BGR8 input";
  FingerRun run;
  StampSupport support;
  cv::Mat labels;
  // The exception is kept in the future and surfaces when the finger stage waits on it.
  run.stampsDone = std::async(std::launch::async, [&] {
                     runStampStage(services, cv::Mat(kStampPhoto, CV_8U, cv::Scalar(255)), support,
                                   run.image, "seal.onnx", labels);
                   }).share();
  EXPECT_EQ(failure([&] { runFingerStage(services, run.context); }),
            "Seal detection requires BGR8 input");
  // Set even on failure, which is what makes the last call return instead of throwing again.
  EXPECT_TRUE(run.fingerRan);
  EXPECT_EQ(services.calls.fingers, 0);
  EXPECT_EQ(failure([&] { run.fingerDone.get(); }), "Seal detection requires BGR8 input");
  runFingerStage(services, run.context);  // has run: returns at once
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
