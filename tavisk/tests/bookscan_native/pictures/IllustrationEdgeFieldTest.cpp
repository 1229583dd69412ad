// Illustration edge field: its refusals (no single large picture, straight borders, strong ink
// in the transition collar), the shape of the field of a bent top border, composition with the
// current map and the held-out audit of the composed rendering.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <opencv2/imgproc.hpp>

#include "bookscan/native/pictures/IllustrationEdgeField.h"

namespace quendal::bookscan::native_spread {
namespace {

// Draws pages with one dark picture of known shape and checks the edge field against results
// worked out beforehand. The fit takes a rendering and a picture mask and returns a reason with a
// map from output to baseline pixels, and that map stays empty when the fit refuses. Composition
// reads the current map at the positions the field names. The audit test runs the whole chain in
// order: fit, compose, remap the rendering, then audit, which writes its reason and residuals into
// the field it is given.
const cv::Size kFieldPage(1000, 800);
const cv::Rect kPicture(300, 250, 400, 300);

// Both images cover the whole page at the same size, and a mask value of 255 marks a picture pixel
// of the render.
struct FieldPage {
  cv::Mat render;
  cv::Mat mask;
};

// Paper grey 230 with a dark picture (50) over kPicture whose top border bows `bow` pixels down
// in its middle; the mask is the picture.
FieldPage fieldPage(double bow) {
  FieldPage page{cv::Mat(kFieldPage, CV_8UC3, cv::Scalar::all(230)),
                 cv::Mat::zeros(kFieldPage, CV_8UC1)};
  for (int x = kPicture.x; x < kPicture.br().x; ++x) {
    // t runs from -1 at the left border to almost 1 at the right, so the bow is a parabola that
    // vanishes at both corners. With a bow of 8, the top is row 250 at x = 300, row 256 at x = 400
    // (t = -0.5, 8 * 0.75 = 6) and row 258 at x = 500.
    const double t = (x - kPicture.x - kPicture.width / 2.0) / (kPicture.width / 2.0);
    const int top = kPicture.y + static_cast<int>(std::lround(bow * (1 - t * t)));
    // The column gets shorter as its top sinks, so the bottom border stays straight at row 550 and
    // only the top one bends.
    const cv::Rect column(x, top, 1, kPicture.br().y - top);
    page.render(column).setTo(cv::Scalar::all(50));
    page.mask(column).setTo(255);
  }
  return page;
}

cv::Mat identityFieldMap(cv::Size size) {
  cv::Mat map(size, CV_32FC2);
  // The element at row y and column x holds (x, y), column first, as cv::remap expects it.
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) map.at<cv::Vec2f>(y, x) = cv::Vec2f(x, y);
  return map;
}

TEST(IllustrationEdgeField, RefusesWithoutOneLargePicture) {
  FieldPage two = fieldPage(8);
  // The second region exists in the mask alone; the rendering is still the page with one bent
  // picture.
  two.mask(cv::Rect(750, 300, 100, 100)).setTo(255);
  FieldPage small{cv::Mat(kFieldPage, CV_8UC3, cv::Scalar::all(230)),
                  cv::Mat::zeros(kFieldPage, CV_8UC1)};
  small.render(cv::Rect(300, 250, 199, 300)).setTo(cv::Scalar::all(50));
  small.mask(cv::Rect(300, 250, 199, 300)).setTo(255);
  // The same bent page is accepted with its mask in the tests below, so the refusal here comes
  // from the empty mask.
  const FieldPage bent = fieldPage(8);
  struct Case {
    const char* name;
    cv::Mat render, mask;
  } cases[] = {
      {"two pictures", two.render, two.mask},
      {"a 199-pixel box", small.render, small.mask},
      {"no mask", bent.render, cv::Mat()},
  };
  for (const Case& c : cases) {
    const IllustrationEdgeField field = fitIllustrationEdgeField(c.render, c.mask);
    EXPECT_EQ(field.reason, "insufficient reliable rectangular illustration evidence") << c.name;
    EXPECT_TRUE(field.outputToBaseline.empty()) << c.name;
  }
}

TEST(IllustrationEdgeField, StraightBordersProposeNothing) {
  const FieldPage page = fieldPage(0);
  const IllustrationEdgeField field = fitIllustrationEdgeField(page.render, page.mask);
  EXPECT_EQ(field.reason, "no illustration curvature above the measurement noise");
  EXPECT_TRUE(field.outputToBaseline.empty());
  for (int edge = 0; edge < 4; ++edge) {
    EXPECT_FALSE(field.edgeCurved[edge]);
    // The points are collected even though nothing is proposed, which shows that the borders were
    // measured and found straight, not missed.
    EXPECT_GE(field.heldOutEdges[edge].size(), 12u);
    EXPECT_LT(field.edgeResidualBefore[edge], 0.5);
  }
}

TEST(IllustrationEdgeField, BentTopMovesRowsOnlyVerticallyAboveTheBottom) {
  const FieldPage page = fieldPage(8);
  const IllustrationEdgeField field = fitIllustrationEdgeField(page.render, page.mask);
  // An assertion that stops the test, because a refusal leaves the map empty and the loop below
  // reads every pixel of it.
  ASSERT_EQ(field.reason, "bounded corner-retaining illustration residual proposed");
  // Index 0 is the top border; the audit test uses index 1 for the right one.
  EXPECT_EQ(field.edgeCurved, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_NEAR(field.maximumDisplacement, 8, 1);
  const double margin = 30;
  for (int y = 0; y < kFieldPage.height; ++y)
    for (int x = 0; x < kFieldPage.width; ++x) {
      const cv::Vec2f to = field.outputToBaseline.at<cv::Vec2f>(y, x);
      ASSERT_EQ(to[0], static_cast<float>(x)) << "only vertical, at " << x << "," << y;
      // The field may reach 30 pixels above and beside the picture but not below it. Rows 0 to
      // 219, rows from 550 on, columns 0 to 269 and columns from 730 on must be exact identity,
      // hence the comparison without a tolerance.
      const bool away = y >= kPicture.br().y || y < kPicture.y - margin ||
                        x < kPicture.x - margin || x >= kPicture.br().x + margin;
      if (away) {
        ASSERT_EQ(to[1], static_cast<float>(y)) << "unmoved at " << x << "," << y;
      }
    }
  // The chord's middle shows the bent border 8 rows below it; the corners stay put.
  EXPECT_NEAR(field.outputToBaseline.at<cv::Vec2f>(kPicture.y, 500)[1], kPicture.y + 8, 1);
  // The bow is zero at the corners, so half a pixel is all the movement allowed here, against 8
  // rows at the middle.
  EXPECT_NEAR(field.outputToBaseline.at<cv::Vec2f>(kPicture.y, kPicture.x)[1], kPicture.y, 0.5);
  EXPECT_NEAR(field.outputToBaseline.at<cv::Vec2f>(kPicture.y, kPicture.br().x - 1)[1], kPicture.y,
              0.5);
}

// Blobs of 3 x 3 pixels of grey 100, 12 apart, 20 rows above the picture: each leaves one pixel
// darker than three quarters of its closed background after the blur.
TEST(IllustrationEdgeField, StrongInkInTheCollarIsProtected) {
  // The two counts sit on either side of the limit: eight blobs are tolerated and the ninth makes
  // the fit refuse.
  for (const int blobs : {8, 9}) {
    FieldPage page = fieldPage(8);
    for (int i = 0; i < blobs; ++i)
      page.render(cv::Rect(400 + 12 * i, 229, 3, 3)).setTo(cv::Scalar::all(100));
    const IllustrationEdgeField field = fitIllustrationEdgeField(page.render, page.mask);
    EXPECT_EQ(field.reason, blobs > 8 ? "strong ink in illustration transition collar protected"
                                      : "bounded corner-retaining illustration residual proposed");
    EXPECT_EQ(field.outputToBaseline.empty(), blobs > 8);
  }
}

TEST(IllustrationEdgeField, IdentityFieldComposesBitForBit) {
  cv::Mat source(60, 80, CV_32FC2);
  cv::randu(source, cv::Scalar::all(-50), cv::Scalar::all(500));
  // NaN never compares equal to itself, so the check below compares bytes, which also shows that
  // an invalid map entry passes through unchanged.
  source.at<cv::Vec2f>(3, 4) = cv::Vec2f(NAN, 2);
  IllustrationEdgeField field;
  field.outputToBaseline = identityFieldMap(source.size());
  const cv::Mat composed = composeIllustrationEdgeField(source, field);
  ASSERT_EQ(composed.size(), source.size());
  EXPECT_EQ(std::memcmp(composed.data, source.data, source.total() * source.elemSize()), 0);
  // The result must own its pixels even when nothing moves, or a later write to it would change
  // the source map.
  EXPECT_NE(composed.data, source.data);

  // One entry now points between pixels, so the composed value has to be interpolated from columns
  // 20 and 21 of rows 10 and 11.
  field.outputToBaseline.at<cv::Vec2f>(10, 20) = cv::Vec2f(20.5f, 10.25f);
  const cv::Mat moved = composeIllustrationEdgeField(source, field);
  const cv::Point2d expected = sampleCameraMap(source, 20.5, 10.25);
  EXPECT_FLOAT_EQ(moved.at<cv::Vec2f>(10, 20)[0], static_cast<float>(expected.x));
  EXPECT_FLOAT_EQ(moved.at<cv::Vec2f>(10, 20)[1], static_cast<float>(expected.y));

  // The field is still 60 x 80 of CV_32FC2, so the first map fails on its type and the second on
  // its width.
  for (const cv::Mat& wrong : {cv::Mat(60, 80, CV_64FC2), cv::Mat(60, 81, CV_32FC2)}) {
    try {
      composeIllustrationEdgeField(wrong, field);
      ADD_FAILURE() << "accepted";
    } catch (const cv::Exception& error) {
      EXPECT_EQ(error.code, cv::Error::StsAssert);
      // The asserted expression is compared as text, so renaming a parameter or reordering the
      // conditions in the function breaks this test.
      EXPECT_EQ(error.err,
                "sourceMap.type()==CV_32FC2&&field.outputToBaseline.type()==CV_32FC2&&"
                "sourceMap.size()==field.outputToBaseline.size()");
      EXPECT_EQ(error.func, "quendal::bookscan::native_spread::composeIllustrationEdgeField");
    }
  }
}

TEST(IllustrationEdgeField, SampleCameraMapClampsAndInterpolates) {
  cv::Mat map(2, 3, CV_32FC2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) map.at<cv::Vec2f>(y, x) = cv::Vec2f(10 * x, 100 * y);
  // A column step is worth 10 in x and a row step 100 in y, so (0.5, 0.25) gives (5, 25).
  // Positions outside the map are clamped to its border: (-3, 7) reads column 0 of row 1, which
  // holds (0, 100).
  EXPECT_EQ(sampleCameraMap(map, 0.5, 0.25), cv::Point2d(5, 25));
  EXPECT_EQ(sampleCameraMap(map, -3, 7), cv::Point2d(0, 100));
  EXPECT_EQ(sampleCameraMap(map, 9, 1), cv::Point2d(20, 100));
  EXPECT_TRUE(std::isnan(sampleCameraMap(map, NAN, 0).x));
  EXPECT_NEAR(lineResidualRms({{0, 1}, {1, 2}, {2, 3}}), 0, 1e-12);
  // The best line through these points has slope 0.2 and leaves a squared residual sum of 0.8.
  // Divided by the four points that is 0.2, and the RMS is its root.
  EXPECT_NEAR(lineResidualRms({{0, 0}, {1, 1}, {2, 0}, {3, 1}}), std::sqrt(0.2), 1e-12);
}

TEST(IllustrationEdgeField, HeldOutAudit) {
  const FieldPage page = fieldPage(8);
  IllustrationEdgeField field = fitIllustrationEdgeField(page.render, page.mask);
  ASSERT_FALSE(field.outputToBaseline.empty());
  const cv::Mat composed = composeIllustrationEdgeField(identityFieldMap(kFieldPage), field);
  cv::Mat straightened;
  cv::remap(page.render, straightened, composed, cv::noArray(), cv::INTER_LINEAR,
            cv::BORDER_REPLICATE);
  // The audit writes into its argument, so each rendering is audited on its own copy and `field`
  // keeps the values from the fit for comparison.
  IllustrationEdgeField audited = field;
  EXPECT_TRUE(auditHeldOutIllustrationBorder(straightened, audited));
  EXPECT_EQ(audited.reason, "held-out illustration border improved without distant map changes");
  EXPECT_LT(audited.edgeResidualAfter[0], field.edgeResidualBefore[0] - 0.25);

  // A right border that was straight turns ragged by 6 pixels in bands of 8 rows.
  cv::Mat ragged = straightened.clone();
  for (int y = kPicture.y; y < kPicture.br().y; ++y)
    if ((y / 8) % 2 == 0) ragged(cv::Rect(kPicture.br().x, y, 6, 1)).setTo(cv::Scalar::all(50));
  IllustrationEdgeField regressed = field;
  EXPECT_FALSE(auditHeldOutIllustrationBorder(ragged, regressed));
  EXPECT_EQ(regressed.reason, "held-out illustration border regressed");
  EXPECT_GT(regressed.edgeResidualAfter[1], field.edgeResidualBefore[1] + 0.5);

  // Blank paper over a quarter of the top border's held-out points.
  cv::Mat lost = straightened.clone();
  // Columns 300 to 419 down to row 289 turn to paper, which hides the border at row 250 from the
  // audit.
  lost(cv::Rect(kPicture.x, 0, kPicture.width / 4 + 20, kPicture.y + 40))
      .setTo(cv::Scalar::all(230));
  IllustrationEdgeField missing = field;
  EXPECT_FALSE(auditHeldOutIllustrationBorder(lost, missing));
  EXPECT_EQ(missing.reason, "held-out illustration border lost");
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
