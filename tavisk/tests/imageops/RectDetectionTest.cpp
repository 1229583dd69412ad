/*
 * Exercises rectangle detection from the public C call down to its single steps, on drawn desk
 * scenes whose sheet corners are known. The RectDetection tests go through the C interface and
 * check corners, counts, refusals and log lines. The LegacyDetector tests call the inner stages
 * directly: the analysis images, then the merging, suppression, ordering and fitting of candidates
 * built by hand. Stage tests that use pixel positions work on 1280 x 720 scenes, which the
 * analysis does not reduce, so scene and analysis coordinates are the same.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DeskScene.h"
#include "LogCapture.h"
#include "TestImages.h"
#include "imageops/LegacyAnalysis.h"
#include "imageops/LegacyQuadCandidate.h"
#include "imageops/LegacyQuadDetector.h"
#include "imageops/LegacyQuadFilters.h"
#include "imageops/QuadRefinement.h"
#include "tavisk/tavisk_imageops.h"

namespace {

using namespace tavisk::testing;

// Lets a unique_ptr release results through the library's own free function, also when a failed
// ASSERT leaves the test early.
struct DetectionResultFree {
  void operator()(tavisk_detection_result* result) const { tavisk_free_detection_result(result); }
};
using DetectionResultPtr = std::unique_ptr<tavisk_detection_result, DetectionResultFree>;

// The image is released on return while the caller goes on reading the result, so a result must
// not depend on the image it came from.
DetectionResultPtr detect(const cv::Mat& scene, const tavisk_rect_detect_config& config,
                          int32_t format = 0) {
  ImagePtr image = imageOf(scene, format);
  return DetectionResultPtr(tavisk_detect_rects(image.get(), &config));
}

tavisk_rect_detect_config defaults() { return tavisk_create_default_rect_detect_config(); }

// Distance in pixels of the worst corner, matched index by index: a corner off by 3 across and 4
// down gives 5. A correct outline whose corners start elsewhere or run the other way scores badly,
// so this checks the order too.
double cornerError(const tavisk_detected_quad& quad, const Corners& truth) {
  double worst = 0;
  for (int i = 0; i < 4; ++i) {
    worst = std::max(
        worst, std::hypot(double{quad.corners[i].x} - truth[i].x, quad.corners[i].y - truth[i].y));
  }
  return worst;
}

// Pins the defaults because the other tests build on them: a max_results of 1 selects the
// single-sheet path, and canny_limit caps the lower edge threshold in the plain chain below.
TEST(RectDetection, DefaultSettings) {
  const tavisk_rect_detect_config c = defaults();
  EXPECT_EQ(c.canny_limit, 35);
  EXPECT_EQ(c.close_kernel, 3);
  EXPECT_FLOAT_EQ(c.min_area_ratio, 0.01f);
  EXPECT_FLOAT_EQ(c.max_corner_cosine, 0.3f);
  EXPECT_EQ(c.max_results, 1);
  EXPECT_EQ(c.refine_edges, 0);
  EXPECT_EQ(c.color_r, 0);
  EXPECT_EQ(c.color_g, 255);
  EXPECT_EQ(c.color_b, 0);
  EXPECT_EQ(c.thickness, 3);
}

TEST(RectDetection, FindsSheetOnDeskWithOrderedCorners) {
  struct Case {
    const char* what;
    cv::Size size;
    Corners sheet;
    int refine;
    // In pixels of the full frame. A 4000x3000 frame is analysed at a scale of 720 / 3000 = 0.24,
    // so one reduced pixel spans about 4 full ones and a tolerance of 12 is roughly three reduced
    // pixels. At 1080p one spans 1.5.
    double tolerance;
    bool wooden = false;  // a grained desk under a lamp instead of the plain one
  } cases[] = {
      {"upright 1080p", {1920, 1080}, sheetCorners({960, 540}, 700, 900, 0), 0, 6},
      {"tilted 1080p", {1920, 1080}, sheetCorners({900, 560}, 640, 860, 12), 0, 8},
      {"tilted 1080p refined", {1920, 1080}, sheetCorners({900, 560}, 640, 860, 12), 1, 6},
      {"upright 4000x3000", {4000, 3000}, sheetCorners({2000, 1500}, 1900, 2500, 0), 0, 12},
      {"tilted 4000x3000 refined", {4000, 3000}, sheetCorners({2100, 1450}, 1800, 2400, -8), 1, 14},
      {"tilted 1080p, wooden desk",
       {1920, 1080},
       sheetCorners({960, 540}, 670, 885, 7),
       0,
       4,
       true},
      {"tilted 4000x3000, wooden desk",
       {4000, 3000},
       sheetCorners({2000, 1500}, 1860, 2460, 7),
       0,
       8,
       true},
  };
  for (const Case& c : cases) {
    tavisk_rect_detect_config config = defaults();
    config.refine_edges = c.refine;
    const cv::Mat scene =
        c.wooden ? texturedDeskScene(c.size, {c.sheet}) : deskScene(c.size, {c.sheet});
    DetectionResultPtr result = detect(scene, config);
    ASSERT_TRUE(result) << c.what;
    ASSERT_EQ(result->count, 1) << c.what;
    const tavisk_detected_quad& quad = result->quads[0];
    EXPECT_EQ(quad.point_count, 4) << c.what;
    EXPECT_LT(cornerError(quad, c.sheet), c.tolerance) << c.what;
    // The expected angle is that of the side from the first corner to the last, top left to bottom
    // left. With y pointing down, an upright sheet gives 90 degrees, not 0.
    const double truthAngle =
        std::atan2(c.sheet[3].y - c.sheet[0].y, c.sheet[3].x - c.sheet[0].x) * 180 / M_PI;
    EXPECT_NEAR(quad.angle, truthAngle, 2.0) << c.what;
  }
}

TEST(RectDetection, TwoSheetsAndResultLimits) {
  const Corners left = sheetCorners({500, 540}, 600, 800, 0);
  const Corners right = sheetCorners({1400, 540}, 500, 700, 5);
  const cv::Mat scene = deskScene({1920, 1080}, {left, right});
  // A limit of zero or below is not an error: the call still returns a result, with a count of 0
  // and a null quads pointer. Limits above the number of sheets add nothing.
  struct Case {
    int maxResults;
    int count;
  } cases[] = {{1, 1}, {64, 2}, {100, 2}, {0, 0}, {-3, 0}};
  for (const Case& c : cases) {
    tavisk_rect_detect_config config = defaults();
    config.max_results = c.maxResults;
    DetectionResultPtr result = detect(scene, config);
    ASSERT_TRUE(result) << c.maxResults;
    ASSERT_EQ(result->count, c.count) << c.maxResults;
    EXPECT_EQ(result->quads == nullptr, c.count == 0);
    for (int i = 0; i < result->count; ++i) {
      // The order of the two sheets in the result is left open, so each quad is measured against
      // the nearer one.
      const double error =
          std::min(cornerError(result->quads[i], left), cornerError(result->quads[i], right));
      EXPECT_LT(error, 8) << c.maxResults << " quad " << i;
    }
  }
}

// The reduced image is at most 1280 pixels wide: any closing square beyond twice that closes
// it alike, so a huge one answers as that one does (and as quickly).
TEST(RectDetection, HugeClosingSquareActsAsTheLargestUsefulOne) {
  const cv::Mat scene = deskScene({1920, 1080}, {sheetCorners({960, 540}, 700, 900, 0)});
  tavisk_rect_detect_config config = defaults();
  // A square of side 2561 reaches 1280 pixels to either side of its centre, which spans the
  // reduced image from any column.
  config.close_kernel = 2 * 1280 + 1;
  DetectionResultPtr largest = detect(scene, config);
  ASSERT_TRUE(largest);
  config.close_kernel = INT32_MAX;
  DetectionResultPtr huge = detect(scene, config);
  ASSERT_TRUE(huge);
  // The counts must agree before the loop, which indexes both results with the same i.
  ASSERT_EQ(huge->count, largest->count);
  for (int i = 0; i < huge->count; ++i) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(huge->quads[i].corners[k].x, largest->quads[i].corners[k].x);
      EXPECT_EQ(huge->quads[i].corners[k].y, largest->quads[i].corners[k].y);
    }
  }
}

// Swapping the channel order loses nothing, so RGB and BGR must agree exactly. Grey input has lost
// its colour, so it is held only to the true corners within a tolerance.
TEST(RectDetection, RgbInputGivesTheSameCorners) {
  const Corners sheet = sheetCorners({640, 540}, 560, 800, 12);
  const cv::Mat scene = deskScene({1280, 1080}, {sheet});
  cv::Mat rgb;
  cv::cvtColor(scene, rgb, cv::COLOR_BGR2RGB);
  DetectionResultPtr fromBgr = detect(scene, defaults());
  DetectionResultPtr fromRgb = detect(rgb, defaults(), TAVISK_IMAGE_RGB);
  cv::Mat grey;
  cv::cvtColor(scene, grey, cv::COLOR_BGR2GRAY);
  DetectionResultPtr fromGrey = detect(grey, defaults());
  ASSERT_TRUE(fromBgr && fromRgb && fromGrey);
  ASSERT_EQ(fromBgr->count, 1);
  ASSERT_EQ(fromRgb->count, 1);
  ASSERT_EQ(fromGrey->count, 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(fromRgb->quads[0].corners[i].x, fromBgr->quads[0].corners[i].x);
    EXPECT_EQ(fromRgb->quads[0].corners[i].y, fromBgr->quads[0].corners[i].y);
  }
  EXPECT_LT(cornerError(fromGrey->quads[0], sheet), 8);
}

// Refused input yields a null result, unlike a usable image without a sheet, which yields a result
// with a count of 0. The capture has to exist before the calls to show that they log nothing.
TEST(RectDetection, RefusesUnusableInputSilently) {
  LogCapture log;
  const tavisk_rect_detect_config config = defaults();
  ImagePtr image = imageOf(cv::Mat(64, 64, CV_8UC3, cv::Scalar::all(0)));
  ImagePtr bitonal(tavisk::createBitonalImage(64, 64));
  EXPECT_EQ(tavisk_detect_rects(nullptr, &config), nullptr);
  EXPECT_EQ(tavisk_detect_rects(image.get(), nullptr), nullptr);
  EXPECT_EQ(tavisk_detect_rects(bitonal.get(), &config), nullptr);
  EXPECT_TRUE(log.lines().empty());
  tavisk_free_detection_result(nullptr);
}

// One result requested logs the single_summary form, 64 the multi form. Both expected lines end in
// model-file-missing, so the test needs to run where no model file is present. The first scene has
// one sheet and counts one fallback; the second is a uniform grey frame, so it has no candidate
// and no fallback.
TEST(RectDetection, SummaryLineNamesTheClassicalFallback) {
  LogCapture log;
  tavisk_rect_detect_config config = defaults();
  DetectionResultPtr single =
      detect(deskScene({640, 480}, {sheetCorners({320, 240}, 250, 330, 0)}), config);
  ASSERT_TRUE(single);
  config.max_results = 64;
  DetectionResultPtr multi = detect(cv::Mat(480, 640, CV_8UC3, cv::Scalar::all(30)), config);
  ASSERT_TRUE(multi);
  EXPECT_EQ(multi->count, 0);
  // The first probe of a process also warns once that the model is missing.
  std::vector<tavisk::testing::LogLine> summaries;
  // Only messages starting with "mode=" are kept; rfind with position 0 tests the prefix without
  // searching further.
  for (const auto& line : log.lines()) {
    if (line.message.rfind("mode=", 0) == 0) summaries.push_back(line);
  }
  // Has to stop the test on a mismatch, since the checks after it index both entries.
  ASSERT_EQ(summaries.size(), 2u);
  EXPECT_EQ(summaries[0].level, TAVISK_LOG_INFO);
  EXPECT_EQ(summaries[0].module, "DocAligner");
  EXPECT_EQ(summaries[0].message,
            "mode=single_summary legacy_candidates=1 ROI_model_calls=0 model_inferred=0 "
            "model_accepted=0 accepted_count=0 rejected_count=0 duplicate_count=0 "
            "fallback_count=1 legacy_fallback=1 result_count=1 reason=model-file-missing");
  EXPECT_EQ(summaries[1].message,
            "mode=multi legacy_candidates=0 ROI_model_calls=0 model_inferred=0 "
            "model_accepted=0 accepted_count=0 rejected_count=0 duplicate_count=0 "
            "fallback_count=0 legacy_fallback=1 result_count=0 reason=model-file-missing");
}

TEST(LegacyDetector, SaturatedPosterGivesNoEdgesInside) {
  cv::Mat scene = deskScene({1280, 720}, {});
  const cv::Rect poster(300, 150, 600, 400);
  // Stripes of strong colours: plenty of brightness edges, all inside saturated paint.
  const cv::Scalar colours[] = {{0, 0, 230}, {0, 200, 0}, {220, 0, 0}, {0, 220, 220}};
  // Twelve stripes of 50 pixels fill the 600-pixel poster. Each colour has a channel at 0, so its
  // HSV saturation is 255, far above the limit of 120 used in the plain chain below.
  for (int i = 0; i < 12; ++i) {
    scene(cv::Rect(poster.x + i * 50, poster.y, 50, poster.height)).setTo(colours[i % 4]);
  }
  const tavisk::LegacyAnalysis analysis = tavisk::prepareLegacyAnalysis(scene, defaults());
  // Stays 10 pixels clear of the poster's border, where the outline against the desk may leave
  // edges.
  const cv::Rect inside(poster.x + 10, poster.y + 10, poster.width - 20, poster.height - 20);
  EXPECT_EQ(cv::countNonZero(analysis.edges(inside)), 0);
  // The same stripes in grey do give edges.
  cv::Mat grey = scene.clone();
  // The greys are 60, 110, 160 and 210 with saturation 0. This shows that the empty result above
  // comes from the colour and not from stripes too faint to detect.
  for (int i = 0; i < 12; ++i) {
    grey(cv::Rect(poster.x + i * 50, poster.y, 50, poster.height))
        .setTo(cv::Scalar::all(60 + 50 * (i % 4)));
  }
  EXPECT_GT(cv::countNonZero(tavisk::prepareLegacyAnalysis(grey, defaults()).edges(inside)), 0);
}

TEST(LegacyDetector, FrameFillingSheetIsOnlyAProposal) {
  // A sheet running off the left, top and right of the frame, covering nearly all of it.
  const cv::Mat scene = deskScene({1280, 720}, {{cv::Point2f(-20, -20), cv::Point2f(1300, -20),
                                                 cv::Point2f(1300, 700), cv::Point2f(-20, 700)}});
  ImagePtr image = imageOf(scene);
  tavisk_rect_detect_config config = defaults();
  // Leaves room for many quads, so a frame-filling one cannot go missing just because another took
  // the only place.
  config.max_results = 64;
  // The threshold of 0.85 * 1280 * 720 is 783360 pixels. The visible part of the sheet is 1280 x
  // 700 = 896000, about 97% of the frame, so its outline passes clearly.
  const auto hasFrameFillingQuad = [&](bool proposal) {
    tavisk::DetectionResultPtr result = tavisk::detectLegacyQuads(image.get(), &config, proposal);
    EXPECT_TRUE(result);
    // EXPECT_TRUE does not stop the lambda, so the loop condition guards against a null result
    // itself.
    for (int i = 0; result && i < result->count; ++i) {
      std::vector<cv::Point2f> corners;
      for (const tavisk_point& p : result->quads[i].corners) corners.emplace_back(p.x, p.y);
      if (cv::contourArea(corners) > 0.85 * 1280 * 720) return true;
    }
    return false;
  };
  EXPECT_TRUE(hasFrameFillingQuad(true));
  EXPECT_FALSE(hasFrameFillingQuad(false));
}

// The analysis as plain OpenCV calls would make it, one whole image after another.
struct PlainAnalysis {
  // The images share the reduced frame's size, except plainSum: cv::integral adds a leading row
  // and column of zeros.
  cv::Mat colour, plain, plainSum, otsu, gradient, edges;
};

// Slow but plain reference for prepareLegacyAnalysis. From config it reads only canny_limit; the
// closing square is fixed at 3, the default close_kernel, so the comparison is meant for default
// settings.
PlainAnalysis plainAnalysis(const cv::Mat& frame, const tavisk_rect_detect_config& config) {
  PlainAnalysis a;
  cv::Mat reduced = frame;
  if (frame.cols > 1280 || frame.rows > 720) {
    // The smaller factor keeps both limits: 4000x3000 gives min(0.32, 0.24) = 0.24 and so 960x720.
    // Smaller frames are never enlarged.
    const double s = std::min(1280.0 / frame.cols, 720.0 / frame.rows);
    cv::resize(frame, reduced, cv::Size(), s, s, cv::INTER_AREA);
  }
  if (reduced.channels() == 1) {
    cv::cvtColor(reduced, a.colour, cv::COLOR_GRAY2BGR);
  } else if (reduced.channels() == 4) {
    cv::cvtColor(reduced, a.colour, cv::COLOR_BGRA2BGR);
  } else {
    // Shares pixels with the input when nothing was reduced, which is fine as long as no later
    // step writes to colour.
    a.colour = reduced;
  }
  cv::cvtColor(a.colour, a.plain, cv::COLOR_BGR2GRAY);
  cv::Mat background;
  // The empty size lets OpenCV derive the kernel from the sigma of 25, wide enough to follow the
  // lighting instead of print.
  cv::GaussianBlur(a.plain, background, cv::Size(), 25);
  cv::Mat flattened(a.plain.size(), CV_8U);
  for (int y = 0; y < a.plain.rows; ++y) {
    for (int x = 0; x < a.plain.cols; ++x) {
      // Divides out the lighting: a pixel equal to its background becomes 128, a grey of 100 on
      // 200 becomes 128 * 101 / 201, about 64, and 255 on 100 saturates at 255. Adding 1 keeps a
      // black background from dividing by zero.
      flattened.at<uint8_t>(y, x) = cv::saturate_cast<uint8_t>(
          128.0f * (a.plain.at<uint8_t>(y, x) + 1.0f) / (background.at<uint8_t>(y, x) + 1.0f));
    }
  }
  cv::normalize(flattened, flattened, 0, 255, cv::NORM_MINMAX);
  cv::createCLAHE(3.0, cv::Size(8, 8))->apply(flattened, flattened);
  cv::integral(a.plain, a.plainSum, CV_32S);  // the same sums as doubles
  cv::threshold(a.plain, a.otsu, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  cv::Mat smooth;
  cv::GaussianBlur(flattened, smooth, cv::Size(5, 5), 0);
  cv::Mat dx;
  cv::Mat dy;
  // Signed 16-bit output keeps negative slopes, which 8 bits would clip to 0; the 3x3 Sobel stays
  // within 4 * 255 = 1020 either way.
  cv::Sobel(smooth, dx, CV_16S, 1, 0, 3);
  cv::Sobel(smooth, dy, CV_16S, 0, 1, 3);
  cv::Mat fx;
  cv::Mat fy;
  dx.convertTo(fx, CV_32F);
  dy.convertTo(fy, CV_32F);
  cv::magnitude(fx, fy, a.gradient);
  // Half the mean gradient, at least 5 and at most canny_limit. With the default limit of 35, a
  // mean of 40 gives 20 and an upper threshold of 60, while a mean of 100 gives 50, cut to 35 and
  // 105. The cap comes last, so a limit below 5 wins over the floor.
  int lower = std::max(static_cast<int>(cv::mean(a.gradient)[0] * 0.5), 5);
  lower = std::min(lower, config.canny_limit);
  cv::Canny(smooth, a.edges, lower, 3.0 * lower, 3, false);
  cv::Mat hsv;
  cv::cvtColor(a.colour, hsv, cv::COLOR_BGR2HSV);
  cv::Mat saturated;
  cv::extractChannel(hsv, saturated, 1);
  saturated = saturated > 120;
  const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
  // Two passes widen the mask by two pixels, so it also covers edges lying just outside the paint.
  cv::dilate(saturated, saturated, square, cv::Point(-1, -1), 2);
  // Has to come before the dilation and closing; afterwards the edges would already have thickened
  // and joined beyond the mask.
  a.edges.setTo(0, saturated);
  cv::dilate(a.edges, a.edges, square);
  cv::morphologyEx(a.edges, a.edges, cv::MORPH_CLOSE, square);
  return a;
}

// Every image of the analysis is the plain chain's, pixel for pixel, whatever the frame size,
// channel count or desk: the faster steps change no result.
TEST(LegacyDetector, AnalysisEqualsThePlainOpenCvChain) {
  // The scenes reach the different branches: reduced and unreduced frames, one, three and four
  // channels, and a red area that triggers the saturation mask. The small frame's 150 rows do not
  // divide evenly among the 8 CLAHE tiles.
  const Corners sheet = sheetCorners({640, 360}, 420, 560, 9);
  cv::Mat poster = texturedDeskScene({1280, 720}, {sheet});
  poster(cv::Rect(900, 100, 200, 150)).setTo(cv::Scalar(0, 0, 220));
  cv::Mat bgra;
  cv::cvtColor(texturedDeskScene({1920, 1080}, {sheetCorners({960, 540}, 600, 800, -5)}), bgra,
               cv::COLOR_BGR2BGRA);
  cv::Mat grey;
  cv::cvtColor(deskScene({1920, 1080}, {sheetCorners({960, 540}, 600, 800, 4)}), grey,
               cv::COLOR_BGR2GRAY);
  struct Case {
    const char* what;
    cv::Mat frame;
  } cases[] = {
      {"plain desk 1080p", deskScene({1920, 1080}, {sheetCorners({900, 560}, 640, 860, 12)})},
      {"wooden desk 4000 x 3000",
       texturedDeskScene({4000, 3000}, {sheetCorners({2000, 1500}, 1860, 2460, 7)})},
      {"wooden desk with a red poster, not reduced", poster},
      {"BGRA 1080p", bgra},
      {"grey 1080p", grey},
      {"small frame", deskScene({200, 150}, {sheetCorners({100, 75}, 80, 100, 3)})},
  };
  for (const Case& c : cases) {
    const PlainAnalysis expected = plainAnalysis(c.frame, defaults());
    const tavisk::LegacyAnalysis actual = tavisk::prepareLegacyAnalysis(c.frame, defaults());
    // An infinity norm of 0 means that no single value differs. cv::norm throws if the sizes or
    // types differ, so those are checked as well.
    EXPECT_EQ(cv::norm(actual.colour, expected.colour, cv::NORM_INF), 0) << c.what;
    EXPECT_EQ(cv::norm(actual.plain, expected.plain, cv::NORM_INF), 0) << c.what;
    EXPECT_EQ(cv::norm(actual.plainSum, expected.plainSum, cv::NORM_INF), 0) << c.what;
    EXPECT_EQ(cv::norm(actual.otsu, expected.otsu, cv::NORM_INF), 0) << c.what;
    EXPECT_EQ(cv::norm(actual.gradient, expected.gradient, cv::NORM_INF), 0) << c.what;
    EXPECT_EQ(cv::norm(actual.edges, expected.edges, cv::NORM_INF), 0) << c.what;
  }
}

// Builds a candidate from an upright box, with corners clockwise from the top left and the contour
// equal to the quad. Scoring comes last because it is handed the candidate with its outline and
// area already set.
tavisk::LegacyQuadCandidate candidateOf(const tavisk::LegacyAnalysis& analysis, cv::Rect box) {
  tavisk::LegacyQuadCandidate candidate;
  candidate.quad = {box.tl(), {box.x + box.width, box.y}, box.br(), {box.x, box.y + box.height}};
  candidate.contour = candidate.quad;
  candidate.area = box.area();
  tavisk::scoreLegacyQuad(analysis, candidate);
  return candidate;
}

TEST(LegacyDetector, MergesSideBySideHalves) {
  const cv::Mat scene = deskScene({1280, 720}, {});
  const tavisk::LegacyAnalysis analysis = tavisk::prepareLegacyAnalysis(scene, defaults());
  // The first box spans x 300 to 600 and is 500 high. A second box at 640 leaves a gap of 40, one
  // at 720 a gap of 120, more than a third of 300. Heights of 500 and 320 have a ratio of 1.56,
  // just over 1.5, and a start at y 350 is 250 lower, half the height.
  struct Case {
    const char* what;
    cv::Rect second;
    bool merged;
  } cases[] = {
      {"touching halves", {600, 100, 300, 500}, true},
      {"small gap", {640, 110, 300, 480}, true},
      {"gap beyond a third of the width", {720, 100, 300, 500}, false},
      {"heights differ by more than 1.5", {600, 100, 300, 320}, false},
      {"shifted down by half", {600, 350, 300, 500}, false},
  };
  for (const Case& c : cases) {
    tavisk::LegacyQuadList candidates = {candidateOf(analysis, {300, 100, 300, 500}),
                                         candidateOf(analysis, c.second)};
    tavisk::mergeSideBySideQuads(analysis, 0.3, candidates);
    // A merge appends the joined quad and keeps both halves, so the list grows from two to three.
    ASSERT_EQ(candidates.size(), c.merged ? 3u : 2u) << c.what;
    if (c.merged) {
      const double largest =
          std::max_element(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
            return a.area < b.area;
          })->area;
      // Each half covers at most 300 * 500 = 150000 pixels, so a larger area can only come from
      // the joined quad.
      EXPECT_GT(largest, 300.0 * 500) << c.what;
    }
  }
}

TEST(LegacyDetector, OverlapSuppressionKeepsTheBetterCandidate) {
  const cv::Mat scene = deskScene({1280, 720}, {});
  const tavisk::LegacyAnalysis analysis = tavisk::prepareLegacyAnalysis(scene, defaults());
  tavisk::LegacyQuadCandidate big = candidateOf(analysis, {100, 100, 400, 400});
  // Lies wholly inside the big box and covers 129600 of its 160000 pixels, a share of 0.81. The
  // tiny box, also inside, covers only 2500.
  tavisk::LegacyQuadCandidate inner = candidateOf(analysis, {120, 120, 360, 360});
  tavisk::LegacyQuadCandidate apart = candidateOf(analysis, {700, 100, 300, 300});
  tavisk::LegacyQuadCandidate tiny = candidateOf(analysis, {150, 150, 50, 50});
  // Both on a dark surround and of similar size: the larger stays, whatever the scores.
  big.score = 1;
  inner.score = 2;
  // The inner box comes first and has the higher score, so the big one cannot survive by its
  // position or its score.
  tavisk::LegacyQuadList list = {inner, big, apart, tiny};
  tavisk::suppressOverlappingQuads(list, 0.5);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].area, big.area);
  EXPECT_EQ(list[1].area, apart.area);
  EXPECT_EQ(list[2].area, tiny.area);  // too different in size to compete
  // On a bright surround the better score stays.
  big.ringGray = inner.ringGray = 200;
  list = {inner, big};
  tavisk::suppressOverlappingQuads(list, 0.5);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].area, inner.area);
}

TEST(LegacyDetector, CornerOrderIsTopLeftFirstClockwise) {
  // The coordinate sums are 20, 122, 198 and 100: the smallest belongs to the top-left corner, the
  // largest to the bottom-right one.
  const std::vector<cv::Point> expected = {{10, 10}, {110, 12}, {108, 90}, {12, 88}};
  std::vector<cv::Point> shuffled = {expected[2], expected[0], expected[3], expected[1]};
  tavisk::orderQuadCorners(shuffled);
  EXPECT_EQ(shuffled, expected);
  // A diamond: equal sums keep their order, the later of the tied middle points comes second.
  std::vector<cv::Point> diamond = {{50, 0}, {100, 50}, {50, 100}, {0, 50}};
  // Here the sums are 50, 150, 150 and 50, so two points tie at each end. The order must come out
  // unchanged.
  tavisk::orderQuadCorners(diamond);
  EXPECT_EQ(diamond, (std::vector<cv::Point>{{50, 0}, {100, 50}, {50, 100}, {0, 50}}));
}

TEST(LegacyDetector, EdgeSnappingMovesSidesOntoThePaperEdge) {
  const Corners sheet = sheetCorners({640, 360}, 500, 400, 0);
  const cv::Mat scene = deskScene({1280, 720}, {sheet});
  const tavisk::LegacyAnalysis analysis = tavisk::prepareLegacyAnalysis(scene, defaults());
  // Each side 6 pixels inside the paper.
  std::vector<cv::Point> quad = {{396, 166}, {884, 166}, {884, 554}, {396, 554}};
  tavisk::snapQuadToEdges(quad, analysis);
  for (int i = 0; i < 4; ++i) {
    // The corners start about 8.5 pixels off, 6 in each direction, so a quad left where it was
    // would fail.
    EXPECT_LE(cv::norm(cv::Point2f(quad[i]) - sheet[i]), 2.5) << i;
  }
}

TEST(LegacyDetector, LineFitFollowsTheContour) {
  // Sides of a hull that bow slightly: the fitted corners are where the straight parts meet.
  const std::vector<cv::Point> contour = {{100, 100}, {200, 101}, {300, 100}, {301, 200},
                                          {300, 300}, {200, 299}, {100, 300}, {99, 200}};
  std::vector<cv::Point> quad = {{102, 102}, {298, 102}, {298, 298}, {102, 298}};
  // The start corners lie 2 pixels in on both axes, about 2.8 from the expected ones, which is
  // outside the tolerance of 2. The fit has to move them, and the 1-pixel bow at the middle of
  // each side must not pull it far.
  tavisk::fitQuadToContour(quad, contour, {640, 480});
  const std::vector<cv::Point> expected = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
  for (int i = 0; i < 4; ++i) EXPECT_LE(cv::norm(quad[i] - expected[i]), 2.0) << i;
}

}  // namespace
