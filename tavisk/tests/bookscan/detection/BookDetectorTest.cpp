// The detector's entry checks, the fallback rules, the mapping back to the photo and the
// neural path through the colour-coded model.

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "ColourModelScenes.h"
#include "PageShapes.h"
#include "bookscan/detection/BookDetector.h"
#include "bookscan/detection/ClassicalPageDetection.h"
#include "bookscan/detection/NeuralPageSegmentation.h"

namespace quendal::bookscan {
namespace {

using testing::colourSpread;
using testing::detectorModel;
using testing::kClassOne;
using testing::kClassTwo;
using testing::quadCentre;

// The detector appends the model's error after this text when there is one, which is why the
// string ends in a space; without a model it stands alone.
constexpr const char* kDominantUnavailable =
    "Dominant-page retry requires local segmentation; original image retained. ";

// An empty model path leaves the detector without a session, so its answers come from the
// classical path. The fields are the analysis size, the model path, the thread count and the
// experimental switch.
BookDetector noModel() { return BookDetector(BookDetectorConfig{960, "", 1, false}); }
// The same settings with a named test model. With experimental set, detect takes the paper and
// spine partition instead of the ordinary neural path.
BookDetector withModel(const std::string& name, bool experimental = false) {
  return BookDetector(BookDetectorConfig{960, detectorModel(name), 1, experimental});
}

// The checks run before any detection. A refusal comes back as an ordinary result, not as an
// exception, so callers have to test valid and can show the message.
TEST(BookDetector, RefusesImagesItCannotMeasure) {
  const BookDetector detector = noModel();
  struct Case {
    cv::Mat image;
    const char* message;
  };
  // The first three cases fail on content (empty, 16-bit, two channels), the last two on size. The
  // 79 pixel side is the width in one and the height in the other, so the limit holds for both,
  // however long the other side is.
  const Case cases[] = {
      {cv::Mat(), "Detection requires a nonempty 8-bit gray, BGR, or BGRA image."},
      {cv::Mat(300, 300, CV_16UC3, cv::Scalar::all(0)),
       "Detection requires a nonempty 8-bit gray, BGR, or BGRA image."},
      {cv::Mat(300, 300, CV_8UC2, cv::Scalar::all(0)),
       "Detection requires a nonempty 8-bit gray, BGR, or BGRA image."},
      {cv::Mat(1000, 79, CV_8UC3, cv::Scalar::all(0)),
       "Image is too small for reliable page geometry."},
      {cv::Mat(79, 1000, CV_8UC1, cv::Scalar::all(0)),
       "Image is too small for reliable page geometry."},
  };
  for (const Case& c : cases) {
    const DetectionResult result = detector.detect(c.image, Layout::Automatic);
    EXPECT_FALSE(result.valid);
    EXPECT_TRUE(result.needsReview);
    EXPECT_EQ(result.message, c.message);
    // The source size is filled in even for a refused image; for the empty one it is 0 by 0.
    EXPECT_EQ(result.sourceWidth, c.image.cols);
    EXPECT_EQ(result.sourceHeight, c.image.rows);
    EXPECT_GE(result.elapsedMs, 0);
  }
  // 80 by 80 is the smallest size that gets through, and four channels are accepted. The black
  // image then reaches the classical path, whose message shows that the refusal came from there
  // and not from the entry checks.
  const DetectionResult smallest =
      detector.detect(cv::Mat(80, 80, CV_8UC4, cv::Scalar::all(0)), Layout::Automatic);
  EXPECT_EQ(smallest.message,
            "No reliable page boundary: retain the original and adjust the boundary manually.");
}

// Out-of-range settings are pulled to the nearest limit rather than refused: the analysis size to
// 256 .. 2048, the threads to 1 .. 16. config() returns the values after this, not those passed
// in.
TEST(BookDetector, ClampsItsSettings) {
  EXPECT_EQ(BookDetector(BookDetectorConfig{100, "", 0, false}).config().analysisSize, 256);
  EXPECT_EQ(BookDetector(BookDetectorConfig{5000, "", 99, false}).config().analysisSize, 2048);
  EXPECT_EQ(BookDetector(BookDetectorConfig{960, "", 0, false}).config().threads, 1);
  EXPECT_EQ(BookDetector(BookDetectorConfig{960, "", -3, false}).config().threads, 1);
  EXPECT_EQ(BookDetector(BookDetectorConfig{960, "", 99, false}).config().threads, 16);
  const BookDetector empty = noModel();
  // Having no model is a normal state and not a load failure, so the error text stays empty. Code
  // that wants to know whether the neural path can run must ask hasSession().
  EXPECT_FALSE(empty.hasSession());
  EXPECT_TRUE(empty.loadError().empty());
}

TEST(BookDetector, AnalysisAndCanvasSizes) {
  // The longer side becomes 960 and the other follows: 960 / 4000 = 0.24, and 3000 * 0.24 = 720.
  EXPECT_EQ(analysisImageSize({4000, 3000}, 960), cv::Size(960, 720));
  EXPECT_EQ(analysisImageSize({800, 600}, 960), cv::Size(800, 600));  // never enlarged
  EXPECT_EQ(analysisImageSize({1001, 100}, 500), cv::Size(500, 50));  // 49.95 rounds up
  // The photo is scaled to fit the 384 by 384 model canvas and centred: 384 / 4000 = 0.096 gives a
  // height of 288, and the 96 rows left over are shared as 48 above and 48 below. Geometry read
  // from the canvas has to have this offset removed before it is scaled back.
  EXPECT_EQ(detail::letterboxRect({4000, 3000}), cv::Rect(0, 48, 384, 288));
  EXPECT_EQ(detail::letterboxRect({600, 600}), cv::Rect(0, 0, 384, 384));
}

TEST(BookDetector, WithoutAModelOnlyTheClassicalLayoutsAnswer) {
  const cv::Mat photo(400, 400, CV_8UC3, cv::Scalar::all(90));
  // The dominant-page rule needs the model's page classes, so this layout has no classical
  // substitute and says so in its method.
  const DetectionResult dominant = noModel().detect(photo, Layout::DominantPage);
  EXPECT_EQ(dominant.method, "onnx-dominant-page-unavailable");
  EXPECT_EQ(dominant.message, kDominantUnavailable);

  // The experimental switch also rules out a classical answer: even Layout::Automatic ends as
  // unavailable, with the reason in partitionReason for code and in message for people.
  const BookDetector experimental(BookDetectorConfig{960, "", 1, true});
  const DetectionResult partition = experimental.detect(photo, Layout::Automatic);
  EXPECT_TRUE(partition.experimentalPartition);
  EXPECT_FALSE(partition.valid);
  EXPECT_EQ(partition.method, "onnx-paper-spine-partition-experimental-unavailable");
  EXPECT_EQ(partition.partitionReason, "neural_model_unavailable");
  // The load error goes between the colon and the semicolon. Nothing failed to load here, so that
  // place is blank.
  EXPECT_EQ(partition.message,
            "Experimental neural partition unavailable: ; original image retained.");

  const DetectionResult classical = noModel().detect(photo, Layout::Automatic);
  EXPECT_EQ(classical.method, "classical-opencv");
}

// These models load, but their inputs or outputs do not have the required form. The same error
// text then shows up in three ways: before a classical result, after the dominant-page refusal,
// and inside the experimental refusal.
TEST(BookDetector, ModelsThatBreakTheContractFallBack) {
  struct Case {
    const char* model;
    const char* error;
  };
  const Case cases[] = {
      {"book_two_inputs", "Detector model must have exactly one RGB image input."},
      {"book_input_512", "Detector input must be float32 [1,3,384,384] RGB in [0,1]."},
      {"book_outputs_192",
       "Detector requires page_logits [1,3,384,384] and spine_logits [1,1,384,384]."},
  };
  const cv::Mat photo = colourSpread();
  // Running the classical path directly supplies the expected end of the fallback message, so this
  // test keeps working when the classical outcome for the photo changes.
  const std::string classical = detectClassical(photo, Layout::Automatic, 1.0).message;
  for (const Case& c : cases) {
    const BookDetector detector = withModel(c.model);
    // The session must exist, otherwise the messages below would carry a load error instead of the
    // contract error this test is about.
    ASSERT_TRUE(detector.hasSession()) << c.model << ": " << detector.loadError();
    const DetectionResult fallback = detector.detect(photo, Layout::Automatic);
    // The first 16 characters are exactly "classical-opencv". Between them and the ending checked
    // next the method may carry a further part, such as the shadow-supported spine.
    EXPECT_EQ(fallback.method.substr(0, 16), "classical-opencv") << c.model;
    EXPECT_TRUE(fallback.method.ends_with("-model-unavailable")) << fallback.method;
    EXPECT_EQ(fallback.message, std::string("Local detector unavailable: ") + c.error +
                                    " Classical fallback: " + classical);
    EXPECT_EQ(detector.detect(photo, Layout::DominantPage).message,
              std::string(kDominantUnavailable) + c.error);
    const DetectionResult experimental =
        withModel(c.model, true).detect(photo, Layout::TwoPageSpread);
    EXPECT_EQ(experimental.message, std::string("Experimental neural partition unavailable: ") +
                                        c.error + "; original image retained.");
  }
}

// A file that cannot be opened does not make the constructor throw. The error is kept, and detect
// still answers through the classical path with that error placed at the front of its message.
TEST(BookDetector, AMissingModelFileBecomesTheLoadError) {
  const BookDetector detector = withModel("no_such_detector");
  EXPECT_FALSE(detector.hasSession());
  ASSERT_FALSE(detector.loadError().empty());
  const DetectionResult result = detector.detect(colourSpread(), Layout::SinglePage);
  EXPECT_TRUE(result.method.ends_with("-model-unavailable"));
  // rfind with position 0 can match only at the start, so this is a prefix check. The text of the
  // load error itself is left open.
  EXPECT_EQ(result.message.rfind("Local detector unavailable: " + detector.loadError(), 0), 0u);
}

TEST(BookDetector, CopiesShareOneSession) {
  const BookDetector detector = withModel("book_colour");
  const BookDetector copy = detector;  // NOLINT(performance-unnecessary-copy-initialization)
  // Equal addresses prove that both detectors refer to one shared state; comparing the strings
  // would also pass for two separately loaded sessions.
  EXPECT_EQ(&copy.loadError(), &detector.loadError());
  const DetectionResult a = detector.detect(colourSpread(), Layout::Automatic);
  const DetectionResult b = copy.detect(colourSpread(), Layout::Automatic);
  ASSERT_TRUE(a.valid) << a.message;
  EXPECT_EQ(a.pages[0].quad, b.pages[0].quad);
  EXPECT_EQ(a.spine, b.spine);
}

// The expected corners are the outer ones of the spread: corner 0 of page 0 is its top left,
// corner 2 of page 1 its bottom right. The photo's middle, x = 480, separates the pages.
TEST(NeuralSegmentation, SplitsASpreadAtTheLearnedSpine) {
  const DetectionResult result = withModel("book_colour").detect(colourSpread(), Layout::Automatic);
  ASSERT_TRUE(result.valid) << result.message;
  EXPECT_TRUE(result.needsReview);
  EXPECT_EQ(result.method, "onnx-page-spine");
  EXPECT_EQ(result.message,
            "Local ONNX page masks and continuous spine; inspect the detected geometry before "
            "acceptance.");
  ASSERT_EQ(result.pages.size(), 2u);
  EXPECT_LT(quadCentre(result.pages[0]).x, 480);
  EXPECT_GT(quadCentre(result.pages[1]).x, 480);
  // The 960 pixel width is analysed on a canvas 384 wide, so one canvas pixel covers 2.5 photo
  // pixels. The tolerance of 4 is little more than one and a half of them.
  EXPECT_NEAR(result.pages[0].quad[0].x, 100, 4);
  EXPECT_NEAR(result.pages[0].quad[0].y, 100, 4);
  EXPECT_NEAR(result.pages[1].quad[2].x, 859, 4);
  EXPECT_NEAR(result.pages[1].quad[2].y, 619, 4);
  ASSERT_FALSE(result.spine.empty());
  for (const cv::Point2f& p : result.spine) EXPECT_NEAR(p.x, 480, 13);  // on the blue band
  EXPECT_FALSE(result.pages[0].outline.empty());
  EXPECT_EQ(result.pages[0].analysisInnerEdgeIndex, -1);
}

TEST(NeuralSegmentation, TheLastMapOfAShapeCounts) {
  // Only success is asserted here; the positions for this scene are checked with the plain model
  // in the test above.
  const DetectionResult result =
      withModel("book_colour_decoy").detect(colourSpread(), Layout::Automatic);
  EXPECT_TRUE(result.valid) << result.message;
}

// Page order follows the model's classes, not the position in the photo. Code that takes pages[0]
// for the left page would be wrong on a photo turned by 180 degrees.
TEST(NeuralSegmentation, AnUpsideDownSpreadKeepsClassOneFirst) {
  cv::Mat photo;
  cv::rotate(colourSpread(), photo, cv::ROTATE_180);
  const DetectionResult result = withModel("book_colour").detect(photo, Layout::Automatic);
  ASSERT_TRUE(result.valid) << result.message;
  // Class 1 (red) now lies on the right of the photo and is still page 0.
  EXPECT_GT(quadCentre(result.pages[0]).x, 480);
  EXPECT_LT(quadCentre(result.pages[1]).x, 480);
  // The whole outline, not just the centre, has to stay on its own side; 10 pixels of slack are
  // left around the spine at 480.
  for (const cv::Point2f& p : result.pages[0].outline) EXPECT_GT(p.x, 470);
}

TEST(NeuralSegmentation, MapsItsGeometryBackToTheFullPhoto) {
  cv::Mat photo;
  // Nearest-neighbour scaling keeps the flat colours. Blended colours along the edges would give
  // the colour-coded model pixels that belong to no clear class.
  cv::resize(colourSpread(), photo, {4000, 3000}, 0, 0, cv::INTER_NEAREST);
  const DetectionResult result = withModel("book_colour").detect(photo, Layout::Automatic);
  ASSERT_TRUE(result.valid) << result.message;
  EXPECT_EQ(result.sourceWidth, 4000);
  // One analysis pixel is 4000 / 960 = 4.17 photo pixels, so x = 100 should come back near 417 and
  // y = 620 near 2583. The tolerance of 16 is about 4 analysis pixels.
  EXPECT_NEAR(result.pages[0].quad[0].x, 100 * 4000 / 960.0, 16);
  EXPECT_NEAR(result.pages[1].quad[2].y, 620 * 3000 / 720.0, 16);
  // A page about 380 analysis pixels wide gives roughly 1583 here. A width left in analysis pixels
  // would fall far below the limit.
  EXPECT_GT(result.pages[0].outputWidth, 1400);
}

TEST(NeuralSegmentation, LayoutRules) {
  const BookDetector detector = withModel("book_colour");
  // With two pages present a single-page request is refused rather than answered with a page of
  // the detector's own choice.
  EXPECT_EQ(detector.detect(colourSpread(), Layout::SinglePage).message,
            "Both page classes were detected; choose one page or use spread mode.");

  // One page of class two, clear of all four borders. The same photo is refused as a spread and
  // accepted under Automatic, so the requested layout decides and not the mask.
  cv::Mat single = testing::blackPhoto({960, 720});
  cv::rectangle(single, cv::Rect(200, 100, 500, 520), kClassTwo, cv::FILLED);
  EXPECT_EQ(detector.detect(single, Layout::TwoPageSpread).message,
            "Spread requested but segmentation did not find both active pages.");
  const DetectionResult page = detector.detect(single, Layout::Automatic);
  ASSERT_TRUE(page.valid);
  EXPECT_EQ(page.pages.size(), 1u);
  EXPECT_EQ(page.message, "Local segmentation page candidate; boundary review is available.");

  // The page starts at x = 0, so its real left edge may lie outside the photo. The result is
  // marked partial and stays invalid, which keeps it from being cropped unseen.
  cv::Mat atBorder = testing::blackPhoto({960, 720});
  cv::rectangle(atBorder, cv::Rect(0, 100, 500, 520), kClassOne, cv::FILLED);
  const DetectionResult partial = detector.detect(atBorder, Layout::Automatic);
  EXPECT_FALSE(partial.valid);
  EXPECT_TRUE(partial.partial);
  EXPECT_EQ(partial.message,
            "Detected page reaches the photo border; review missing edges before cropping.");

  const DetectionResult empty = detector.detect(testing::blackPhoto({960, 720}), Layout::Automatic);
  EXPECT_EQ(empty.message,
            "Segmentation has insufficient supported page pixels; retain the original.");
}

// The large page spans x = 150 .. 709 and the offcut runs into the right border, in both rounds.
// What changes is the class each one is painted in.
TEST(NeuralSegmentation, DominantPageBesideABorderOffcut) {
  const BookDetector detector = withModel("book_colour");
  for (const bool leftDominant : {true, false}) {
    cv::Mat photo = testing::blackPhoto({960, 720});
    cv::rectangle(photo, cv::Rect(150, 100, 560, 520), leftDominant ? kClassOne : kClassTwo,
                  cv::FILLED);
    cv::rectangle(photo, cv::Rect(860, 100, 100, 520), leftDominant ? kClassTwo : kClassOne,
                  cv::FILLED);
    const DetectionResult result = detector.detect(photo, Layout::DominantPage);
    ASSERT_TRUE(result.valid) << result.message;
    // Left and right in the method name stand for class one and class two. The dominant page lies
    // at the same place in both rounds, yet the name changes with its colour.
    EXPECT_EQ(result.method,
              leftDominant ? "onnx-page-spine-dominant-left" : "onnx-page-spine-dominant-right");
    ASSERT_EQ(result.pages.size(), 1u);
    // The middle of columns 150 .. 709 is 429.5. A centre pulled towards the offcut would miss the
    // tolerance of 6.
    EXPECT_NEAR(quadCentre(result.pages[0]).x, 430, 6);
  }
  // The same spread without the offcut at the border keeps the photo.
  const DetectionResult spread = detector.detect(colourSpread(), Layout::DominantPage);
  EXPECT_FALSE(spread.valid);
  // The measured figures follow this prefix, so the test fixes the wording before them and the
  // analysis size at the end.
  EXPECT_EQ(spread.message.rfind("No complete dominant page plus border offcut; retain the "
                                 "original or choose the page manually. areaRatio=",
                                 0),
            0u);
  EXPECT_TRUE(spread.message.ends_with(" analysisSize=960,720")) << spread.message;
}

// The return value is 0 for no choice, 1 for the first contour and 2 for the second. The larger
// page must have enough area compared with the other, and the other must lie at the photo's
// border.
TEST(NeuralSegmentation, DominantPageRule) {
  const Contour page = {{100, 100}, {140, 100}, {140, 125}, {100, 125}};  // area 1000
  const Contour over = {{0, 0}, {4, 0}, {4, 139}, {0, 139}};              // area 556
  const Contour under = {{0, 0}, {5, 0}, {5, 111}, {0, 111}};             // area 555
  std::string failure;
  // The limit lies between these two ratios: 1000 / 556 = 1.799 is refused and 1000 / 555 = 1.802
  // is accepted. Both small contours touch x = 0, so the area alone decides.
  EXPECT_EQ(detail::chooseDominantPage(page, over, {960, 720}, failure), 0);
  EXPECT_FALSE(failure.empty());
  EXPECT_EQ(detail::chooseDominantPage(page, under, {960, 720}, failure), 1);
  EXPECT_EQ(detail::chooseDominantPage(under, page, {960, 720}, failure), 2);
  // The same 5 by 111 shape as the accepted offcut, moved away from the borders. The area ratio
  // still suffices, so the refusal comes from the missing border contact.
  const Contour inside = {{300, 300}, {305, 300}, {305, 411}, {300, 411}};
  EXPECT_EQ(detail::chooseDominantPage(page, inside, {960, 720}, failure), 0);

  // The rectangle goes in as x, y, width, height but is printed by its corners: 10 + 290 = 300 is
  // the bottom row bound.
  EXPECT_EQ(detail::dominantPageFailure(2.5, 0.7, {0, 10, 40, 290}, {960, 720}),
            "No complete dominant page plus border offcut; retain the original or choose the "
            "page manually. areaRatio=2.500000 aspect=0.700000 offcutBounds=0,10,40,300 "
            "analysisSize=960,720");
}

TEST(NeuralSegmentation, PixelClasses) {
  struct Case {
    float l0, l1, l2;
    int label;
  };
  // The label is the index of the largest value, and on a tie the lowest index wins: 0, 0, 0 gives
  // 0 and 0, 1, 1 gives 1.
  const Case cases[] = {{0, 0, 0, 0}, {0, 1, 1, 1}, {0, 1, 2, 2}, {3, 1, 2, 0}, {0, 2, 1, 1}};
  for (const Case& c : cases) EXPECT_EQ(detail::classifyPixel(c.l0, c.l1, c.l2).label, c.label);
  // The probability is the softmax share of the chosen class, so three equal values give one
  // third.
  EXPECT_FLOAT_EQ(detail::classifyPixel(0, 0, 0).probability, 1.0f / 3);
}

// A page and spine that fit a 100 by 100 photo. The tests spoil one thing at a time; the caller's
// corner goes into both the quad and the outline, so the two start out in agreement.
DetectionResult oneValidPage(cv::Point2f firstCorner) {
  DetectionResult result;
  result.valid = true;
  PageGeometry page;
  page.quad = {firstCorner, cv::Point2f(90, 10), cv::Point2f(90, 90), cv::Point2f(10, 90)};
  page.outline = {page.quad.begin(), page.quad.end()};
  result.pages = {page};
  result.spine = {{50, 10}, {50, 90}};
  return result;
}

TEST(BookDetector, ClampsGeometryIntoThePhoto) {
  // An overshoot of 0.0005, the size of a rounding error, is moved onto the border in the quad and
  // in the outline alike. The 0.01 below is already too far and makes the whole result fail.
  DetectionResult nearly = oneValidPage({-0.0005f, 10});
  EXPECT_TRUE(clampDetectionToImage(nearly, 100, 100));
  EXPECT_EQ(nearly.pages[0].quad[0].x, 0.0f);
  EXPECT_EQ(nearly.pages[0].outline[0].x, 0.0f);

  DetectionResult outside = oneValidPage({-0.01f, 10});
  EXPECT_FALSE(clampDetectionToImage(outside, 100, 100));

  DetectionResult counterClockwise = oneValidPage({10, 10});
  // Swapping corners 1 and 3 keeps the same four points but reverses the direction around the
  // quad, which must be clockwise on the image.
  std::swap(counterClockwise.pages[0].quad[1], counterClockwise.pages[0].quad[3]);
  EXPECT_FALSE(clampDetectionToImage(counterClockwise, 100, 100));

  DetectionResult tiny = oneValidPage({10, 10});
  // Only the quad shrinks; the outline keeps its full size, so the quad's own area is what gets
  // tested.
  tiny.pages[0].quad = {cv::Point2f(10, 10), {13, 10}, {13, 13}, {10, 13}};  // 9 square pixels
  EXPECT_FALSE(clampDetectionToImage(tiny, 100, 100));

  DetectionResult spineOutside = oneValidPage({10, 10});
  // The spine is held to the photo as strictly as the pages: one point at y = 101 in a photo 100
  // high is enough to fail.
  spineOutside.spine.back().y = 101;
  EXPECT_FALSE(clampDetectionToImage(spineOutside, 100, 100));

  // A result without pages fails too, so true also means that there is something to crop.
  DetectionResult none;
  EXPECT_FALSE(clampDetectionToImage(none, 100, 100));
}

TEST(BookDetector, GeometryOutsideThePhotoIsRemoved) {
  // A page region at the photo's corner: the classical fallback keeps it as a partial page, the
  // neural single page reaches the border; both stay invalid with nothing to crop.
  cv::Mat photo = testing::blackPhoto({960, 720});
  cv::rectangle(photo, cv::Rect(0, 0, 400, 400), kClassOne, cv::FILLED);
  const DetectionResult result = withModel("book_colour").detect(photo, Layout::Automatic);
  EXPECT_FALSE(result.valid);
  EXPECT_TRUE(result.pages.empty());
  EXPECT_TRUE(result.spine.empty());
}

}  // namespace
}  // namespace quendal::bookscan
