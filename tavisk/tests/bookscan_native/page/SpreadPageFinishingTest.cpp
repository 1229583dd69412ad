/*
 * Checks the steps that turn a sampled page into a finished one, each on small synthetic images
 * whose expected pixels can be counted by hand. The link between photo and page is a map that
 * holds, for each page pixel, the photo position it samples; masks, label planes and crease
 * repairs are judged through it. Steps that alter a page in place are compared with deep copies
 * taken beforehand, and grey images are held to the grey of the finished colour page. The last
 * tests need no pixels: they fill in a page state and read back its row count or status text.
 */
#include <gtest/gtest.h>

#include <array>
#include <opencv2/imgproc.hpp>
#include <string>

#include "bookscan/native/page/SpreadPageFinishing.h"

namespace quendal::bookscan::native_spread {
namespace {

// Counts differing channel values, not pixels: countNonZero takes a single channel, so reshape(1)
// lays the channels side by side, and one colour pixel can add up to 3. Both images must have the
// same size and type, or absdiff throws.
int differing(const cv::Mat& a, const cv::Mat& b) {
  cv::Mat difference;
  cv::absdiff(a, b, difference);
  return cv::countNonZero(difference.reshape(1));
}

// Output pixel (x, y) samples source position (x + dx, y + dy).
cv::Mat shiftedMap(cv::Size size, float dx, float dy) {
  cv::Mat map(size, CV_32FC2);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) map.at<cv::Vec2f>(y, x) = {x + dx, y + dy};
  return map;
}

// A finger-stage result counts only when the stage ran and left an image; a default source, whose
// image is empty, means that nothing was repaired. Otherwise the external source is passed on,
// null included.
TEST(FinalSamplingReplacement, PrefersTheRunsOwnRepair) {
  FinalSamplingSource repaired;
  repaired.image = cv::Mat(4, 4, CV_8UC3, cv::Scalar::all(9));
  const FinalSamplingSource nothingReplaced;
  const FinalSamplingSource external;
  struct Case {
    const char* name;
    bool stageRuns;
    // References and pointers, not copies, because the test compares addresses: the answer must be
    // the very object that was handed in.
    const FinalSamplingSource& finger;
    const FinalSamplingSource* external;
    const FinalSamplingSource* chosen;
  } cases[] = {
      {"repaired by the run", true, repaired, &external, &repaired},
      {"run repaired nothing", true, nothingReplaced, &external, &external},
      {"no finger stage", false, repaired, &external, &external},
      {"no finger stage, nothing given", false, repaired, nullptr, nullptr},
      {"run repaired nothing, nothing given", true, nothingReplaced, nullptr, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(finalSamplingReplacement(c.stageRuns, c.finger, c.external), c.chosen) << c.name;
}

TEST(GutterCreaseMask, LeavesPicturesAndStampsAlone) {
  const cv::Mat crease(6, 8, CV_8U, cv::Scalar(255));
  cv::Mat pictures = cv::Mat::zeros(6, 8, CV_8U);
  // The value 7 shows that any non-zero picture label shields its pixels, not just 255.
  pictures(cv::Rect(0, 0, 2, 6)).setTo(7);
  cv::Mat stamps = cv::Mat::zeros(6, 8, CV_8U);
  stamps(cv::Rect(6, 4, 2, 2)).setTo(255);

  const cv::Mat band = gutterCreaseMask(crease, pictures, stamps);
  // Of the 6 x 8 = 48 crease pixels, the picture takes 2 x 6 = 12 and the stamp 2 x 2 = 4, which
  // leaves 32.
  EXPECT_EQ(cv::countNonZero(band), 48 - 12 - 4);
  EXPECT_EQ(cv::countNonZero(band(cv::Rect(0, 0, 2, 6))), 0);
  EXPECT_EQ(cv::countNonZero(band(cv::Rect(6, 4, 2, 2))), 0);
  // A const cv::Mat does not protect its pixels, since copies share them, so the input is counted
  // again after the call.
  EXPECT_EQ(cv::countNonZero(crease), 48) << "the run's crease mask stays whole";
  // Empty masks stand for no pictures and no stamps, and shield nothing.
  EXPECT_EQ(cv::countNonZero(gutterCreaseMask(crease, {}, {})), 48);
}

TEST(ChangedPixels, AnyChannelCounts) {
  const cv::Mat before(3, 4, CV_8UC3, cv::Scalar(10, 20, 30));
  cv::Mat after = before.clone();
  // A step of 1 in a single channel is enough; there is no tolerance.
  after.at<cv::Vec3b>(0, 1)[2] = 31;  // red only
  after.at<cv::Vec3b>(2, 3)[0] = 0;   // blue only
  const cv::Mat changed = changedPixelMask(before, after);
  ASSERT_EQ(changed.type(), CV_8UC1);
  ASSERT_EQ(changed.size(), before.size());
  EXPECT_EQ(cv::countNonZero(changed), 2);
  EXPECT_EQ(changed.at<uint8_t>(0, 1), 255);
  EXPECT_EQ(changed.at<uint8_t>(2, 3), 255);

  const cv::Mat gray(2, 2, CV_8U, cv::Scalar(5));
  cv::Mat grayAfter = gray.clone();
  grayAfter.at<uint8_t>(1, 0) = 6;
  EXPECT_EQ(cv::countNonZero(changedPixelMask(gray, grayAfter)), 1);
}

TEST(ChangedPixels, GrayFollowsOnlyTheRepairedPixels) {
  const cv::Mat before(3, 3, CV_8UC3, cv::Scalar(200, 200, 200));
  cv::Mat page = before.clone();
  page.at<cv::Vec3b>(1, 2) = {0, 0, 255};
  // The page's own grey is 200 at the untouched pixels, so a refresh of the whole image would
  // change nine pixels and not just the one at (1, 2).
  cv::Mat gray(3, 3, CV_8U, cv::Scalar(123));  // differs from the page's own grey everywhere
  refreshChangedGray(gray, page, before);

  cv::Mat pageGray;
  cv::cvtColor(page, pageGray, cv::COLOR_BGR2GRAY);
  EXPECT_EQ(gray.at<uint8_t>(1, 2), pageGray.at<uint8_t>(1, 2));
  EXPECT_EQ(cv::countNonZero(gray != 123), 1);
}

TEST(PlaneOnPage, NearestThroughTheMapWithinCoverage) {
  cv::Mat plane(5, 5, CV_8U);
  // Values run from 1 to 25, so a 0 on the page can only mean that nothing was sampled there.
  for (int i = 0; i < 25; ++i) plane.data[i] = static_cast<uint8_t>(i + 1);
  cv::Mat coverage(3, 4, CV_8U, cv::Scalar(255));
  // The two sides of the coverage threshold: 127 is left out and 128 is sampled. Without the
  // threshold, page pixel (0, 0) would take the plane's value at (2, 2), which is 13.
  coverage.at<uint8_t>(0, 0) = 127;
  coverage.at<uint8_t>(0, 1) = 128;
  const cv::Mat onPage = planeOnPage(plane, shiftedMap({4, 3}, 2.4f, 1.6f), coverage);

  ASSERT_EQ(onPage.size(), cv::Size(4, 3));
  EXPECT_EQ(onPage.at<uint8_t>(0, 0), 0) << "coverage below 128";
  EXPECT_EQ(onPage.at<uint8_t>(0, 1), plane.at<uint8_t>(2, 3)) << "(3.4, 1.6) is nearest (3, 2)";
  // Row 1, column 2 samples x = 4.4, y = 2.6, nearest column 4 and row 3, the last column that is
  // still inside the plane.
  EXPECT_EQ(onPage.at<uint8_t>(1, 2), plane.at<uint8_t>(3, 4));
  EXPECT_EQ(onPage.at<uint8_t>(2, 3), 0) << "(5.4, 3.6) lies off the photo";
  // Coverage must have the map's size, as the two are read pixel by pixel together.
  EXPECT_THROW(planeOnPage(plane, shiftedMap({4, 3}, 0, 0), cv::Mat(2, 2, CV_8U)), cv::Exception);
}

// Label n on the page belongs to box n - 1 of the run. A box's place and size are measured again
// from its labelled pixels, while confidence and the enhanced mark are carried over from the run.
TEST(StampsOnPage, KeepsTheBoxesThatStayedOnThePage) {
  StampSupport run;
  run.elapsed_ms = 42;
  for (int k = 0; k < 3; ++k) {
    StampBox box;
    // These places are in the run's own coordinates, mostly far outside the 12 x 10 page, so a box
    // copied over unmeasured would not match below.
    box.x = 100 * k;
    box.width = box.height = 50;
    box.confidence = 0.5f + 0.1f * k;
    box.enhanced = k == 2;
    run.boxes.push_back(box);
  }
  cv::Mat labels = cv::Mat::zeros(10, 12, CV_8U);
  labels(cv::Rect(2, 3, 4, 2)).setTo(1);
  labels.at<uint8_t>(9, 11) = 3;
  labels.at<uint8_t>(0, 0) = 9;  // a label beyond the boxes: marked, but no box
  const StampSupport page = stampsOnPage(labels, run);

  EXPECT_EQ(page.elapsed_ms, 42);
  // 4 x 2 = 8 pixels of label 1, one of label 3 and one of label 9.
  EXPECT_EQ(cv::countNonZero(page.mask), 10);
  EXPECT_EQ(page.mask.at<uint8_t>(3, 2), 255);
  ASSERT_EQ(page.boxes.size(), 2u) << "box 2 left the page";
  EXPECT_EQ(cv::Rect(page.boxes[0].x, page.boxes[0].y, page.boxes[0].width, page.boxes[0].height),
            cv::Rect(2, 3, 4, 2));
  EXPECT_FLOAT_EQ(page.boxes[0].confidence, 0.5f);
  EXPECT_EQ(cv::Rect(page.boxes[1].x, page.boxes[1].y, page.boxes[1].width, page.boxes[1].height),
            cv::Rect(11, 9, 1, 1));
  // The second box kept is the run's third: the boxes close up when one is dropped, so each must
  // bring its own attributes along.
  EXPECT_TRUE(page.boxes[1].enhanced);
  EXPECT_FLOAT_EQ(page.boxes[1].confidence, 0.7f);
}

// A page with straight edges of 65 points between its corners, clockwise from the top-left.
PageGeometry straightPage(const std::array<cv::Point2f, 4>& corners) {
  PageGeometry geometry;
  geometry.quad = corners;
  for (int i = 0; i < 4; ++i) {
    const cv::Point2f a = corners[i], b = corners[(i + 1) % 4];
    // Dividing by 64 puts point 0 on the edge's first corner and point 64 on its last, so
    // neighbouring edges share their corner.
    for (int k = 0; k < 65; ++k) geometry.boundaries[i].push_back(a + (b - a) * (k / 64.0f));
  }
  return geometry;
}

// A 400 x 300 photo whose page runs from (20, 20) to (200, 280), its last 11 columns a dark
// crease, sampled onto the page one to one.
class GutterSampling : public ::testing::Test {
 protected:
  // The crease covers photo columns 190 to 200, which are page columns 170 to 180 after the shift
  // by 20. The map and the crop must use the same offset and size, or the sampled page would not
  // be what the map says it is.
  void SetUp() override {
    photo = cv::Mat(300, 400, CV_8UC3, cv::Scalar::all(40));
    photo(cv::Rect(20, 20, 181, 261)).setTo(cv::Scalar(200, 210, 220));
    photo(cv::Rect(190, 20, 11, 261)).setTo(cv::Scalar(90, 95, 100));
    band = cv::Mat::zeros(photo.size(), CV_8U);
    band(cv::Rect(190, 20, 11, 261)).setTo(255);
    geometry = straightPage({cv::Point2f(20, 20), {200, 20}, {200, 280}, {20, 280}});
    // Edge 1 runs from (200, 20) to (200, 280): the right edge, where the crease lies.
    geometry.analysisInnerEdgeIndex = 1;
    finalMap = shiftedMap({181, 261}, 20, 20);
    // Cloned because the cleaning writes into the page, which would otherwise share its pixels
    // with the photo.
    sample.page = photo(cv::Rect(20, 20, 181, 261)).clone();
    cv::cvtColor(sample.page, sample.gray, cv::COLOR_BGR2GRAY);
    sample.coverage = cv::Mat(sample.page.size(), CV_8U, cv::Scalar(255));
    // A value that is neither 0 nor 255, so a coverage rebuilt as a plain mask would be noticed.
    sample.coverage.col(0).setTo(77);
  }

  cv::Mat photo, band, finalMap;
  PageGeometry geometry;
  SampledPage sample;
};

TEST_F(GutterSampling, TheCreaseTakesThePaperBesideIt) {
  // Deep copies, since the call changes the sample in place.
  const SampledPage before{sample.page.clone(), sample.gray.clone(), sample.coverage.clone()};
  const std::string text = cleanGutterSampling(sample, finalMap, photo, band, geometry);

  EXPECT_NE(text.find("; verified crease sampled from adjacent ink-free paper"), std::string::npos)
      << text;
  const cv::Mat changed = changedPixelMask(before.page, sample.page);
  // The crease is 11 columns by 261 rows; more than nine columns' worth must change, which leaves
  // room for some pixels at its borders.
  EXPECT_GT(cv::countNonZero(changed(cv::Rect(170, 0, 11, 261))), 9 * 261) << "the crease";
  cv::Mat pageGray;
  cv::cvtColor(sample.page, pageGray, cv::COLOR_BGR2GRAY);
  EXPECT_EQ(differing(sample.gray, pageGray), 0) << "the grey follows every changed pixel";
  // Pixels filled from the paper beside them no longer show their own spot of the photo, so their
  // coverage drops to 0.
  EXPECT_GT(cv::countNonZero(sample.coverage(cv::Rect(170, 0, 11, 261)) == 0), 9 * 261);
  EXPECT_EQ(differing(sample.coverage.col(0), before.coverage.col(0)), 0)
      << "coverage survives its round trip through the grid-model result";
}

TEST_F(GutterSampling, ABandOffThePageChangesNothing) {
  band.setTo(0);
  // Columns 350 to 359 are inside the 400-wide photo but well beyond the page's right edge at 200,
  // so the band is not empty and yet meets no page pixel.
  band(cv::Rect(350, 20, 10, 261)).setTo(255);
  const SampledPage before{sample.page.clone(), sample.gray.clone(), sample.coverage.clone()};
  sample.gray.at<uint8_t>(5, 5) = 3;  // a grey that is not the page's own stays

  // An empty text reports that nothing was done, and then even the grey must not be recomputed.
  EXPECT_EQ(cleanGutterSampling(sample, finalMap, photo, band, geometry), "");
  EXPECT_EQ(differing(sample.page, before.page), 0);
  EXPECT_EQ(differing(sample.coverage, before.coverage), 0);
  EXPECT_EQ(sample.gray.at<uint8_t>(5, 5), 3);
}

TEST(PictureTone, PicturesKeepTheirGrey) {
  const cv::Mat page(4, 4, CV_8UC3, cv::Scalar(40, 80, 120));
  cv::Mat tone(4, 4, CV_8U, cv::Scalar(255));
  cv::Mat support = cv::Mat::zeros(4, 4, CV_8U);
  // Support is marked with 1: non-zero is what counts. The tone starts at 255 and the page's grey
  // is about 87, so painted pixels cannot be mistaken for untouched ones; 16 - 4 = 12 stay white.
  support(cv::Rect(1, 1, 2, 2)).setTo(1);
  paintPictureTone(tone, page, support);

  cv::Mat pageGray;
  cv::cvtColor(page, pageGray, cv::COLOR_BGR2GRAY);
  EXPECT_EQ(differing(tone(cv::Rect(1, 1, 2, 2)), pageGray(cv::Rect(1, 1, 2, 2))), 0);
  EXPECT_EQ(cv::countNonZero(tone == 255), 12);
}

// observedRows is 17 in each case, so the expected number tells which source was used. A mixed
// page counts those rows if either field was kept, while a text page reads its surface document
// and gives 0 when there is none.
TEST(PageTextRows, MixedPagesCountKeptFieldsTextPagesTheirSurface) {
  struct Case {
    const char* name;
    bool mixed;
    bool xApplied;
    bool yApplied;
    const char* surface;  // empty: no surface document
    int rows;
  } cases[] = {
      {"mixed, vertical field kept", true, false, true, "", 17},
      {"mixed, horizontal field kept", true, true, false, "", 17},
      {"mixed, no field kept", true, false, false, "", 0},
      {"text page", false, true, true, R"({"layout": {"text_rows": 31}})", 31},
      {"text page without a surface", false, false, false, "", 0},
  };
  for (const Case& c : cases) {
    SpreadPageState state;
    state.mixedPage = c.mixed;
    state.xApplied = c.xApplied;
    state.yApplied = c.yApplied;
    state.observedRows = 17;
    // The MEMORY flag makes OpenCV parse the string itself as the document and not as a file name.
    if (*c.surface) state.surface.open(c.surface, cv::FileStorage::READ | cv::FileStorage::MEMORY);
    EXPECT_EQ(pageTextRows(state), c.rows) << c.name;
  }
}

// Numbers are printed with six decimals, so 0.98765432 appears as 0.987654. The UVDoc weight is
// named only when that candidate was applied, the GCS weight in each case, and the edge note comes
// last.
TEST(PictureStatusText, NamesTheGeometryAndItsRefinements) {
  struct Case {
    bool uvdoc;
    bool textField;
    bool edge;
    double coverage;
    const char* text;
  } cases[] = {
      {false, false, false, 1.0,
       "gcs-picture-boundary-v2: physical page anchored; GCS weight=0.500000; picture "
       "coverage=1.000000; protected text refinement not applied"},
      {true, true, false, 0.98765432,
       "uvdoc-picture-candidate-v1: physical page anchored; UVDoc weight=0.750000; GCS "
       "weight=0.500000; picture coverage=0.987654; protected text refinement applied"},
      {false, true, true, 0,
       "gcs-picture-boundary-v2: physical page anchored; GCS weight=0.500000; picture "
       "coverage=0.000000; protected text refinement applied; verified local illustration-edge "
       "residual applied"},
  };
  for (const Case& c : cases) {
    SpreadPageState state;
    state.hasPictures = state.mixedPage = true;
    state.gcsWeight = 0.5;
    state.uvdocApplied = c.uvdoc;
    state.uvdocWeight = c.uvdoc ? 0.75 : 0;
    // The vertical field alone is enough for the text refinement to be reported as applied;
    // xApplied is left untouched here.
    state.yApplied = c.textField;
    state.edgeApplied = c.edge;
    EXPECT_EQ(pictureStatusText(state, c.coverage), c.text);
  }
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
