/*
 * Checks the mapping from image points to coordinates on a curved page, and its inverse. A GcsPose
 * carries eight parameters with an image centre and a scale; makeCameraJets turns it into jets,
 * numbers that carry their eight partial derivatives. unwarpPointJets, unwarpPoints and
 * unwarpPointValues go from image to page, and projectInverseGrid goes back, taking its input from
 * a document in memory. The results are held against a flat page worked out by hand, against each
 * other, against a plain jet version bit for bit, and against a round trip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Refusal.h"
#include "bookscan/native/gcs/GcsCameraGrid.h"
#include "bookscan/native/gcs/GcsDocuments.h"

namespace quendal::bookscan::native_gcs {
namespace {

using tavisk::testing::failure;

GcsPose poseOf(std::array<double, 8> theta, double cx = 800, double cy = 600, double scale = 1600) {
  GcsPose pose;
  // The matrix header only points at the by-value array, which is gone after the return; clone
  // gives the pose its own copy.
  pose.theta = cv::Mat(8, 1, CV_64F, theta.data()).clone();
  pose.cx = cx;
  pose.cy = cy;
  pose.scale = scale;
  return pose;
}

// Builds the input of projectInverseGrid. An empty clamp list stands for no clamp, and theta is
// written at whatever length the pose has, so that invalid documents can be made too.
cv::FileStorage inverseGridDocument(const GcsPose& pose, const std::vector<double>& clamp,
                                    const std::vector<cv::Point2d>& uv) {
  return memoryDocument([&](cv::FileStorage& storage) {
    // Copied to a std::vector so that it is written as a plain number sequence and not as an
    // OpenCV matrix node.
    std::vector<double> theta(pose.theta.begin<double>(), pose.theta.end<double>());
    storage << "theta" << theta << "cx" << pose.cx << "cy" << pose.cy << "scale" << pose.scale;
    storage << "clamp" << clamp << "uv";
    writePointList(storage, uv);
  });
}

TEST(GcsCameraGrid, FlatUnrotatedPageMapsImagePointsOntoItself) {
  const GcsPose pose = poseOf({0, 0, 0, 0, 0, 0, 0, std::log(2000.0)});
  // Without rotation or curvature the result is the offset from the centre: (1000, 500) - (800,
  // 600) = (200, -100).
  const auto uv = unwarpPoints({{800, 600}, {1000, 500}}, pose, true);
  EXPECT_NEAR(uv[0].x, 0, 1e-12);
  EXPECT_NEAR(uv[0].y, 0, 1e-12);
  EXPECT_NEAR(uv[1].x, 200, 1e-9) << "a flat profile's arc length is X";
  EXPECT_NEAR(uv[1].y, -100, 1e-9);
  const GcsCameraJets camera = makeCameraJets(pose.theta, 800, 600, 1600);
  // On a flat profile the slope is 0, so a unit of X is a unit of arc whatever X is, and no
  // partial derivative remains.
  const GcsJet one = camera.arcIntegrand(GcsJet(300.0));
  EXPECT_EQ(one.v, 1);
  for (double d : one.d) EXPECT_EQ(d, 0);
  EXPECT_TRUE(unwarpPoints({}, pose, true).empty());
}

TEST(GcsCameraGrid, RayDepthsStartFromTheSetWhenSizedForIt) {
  const GcsPose pose = poseOf({0.2, -0.1, 0.05, 0, 0.1, -0.05, 0.02, std::log(1800.0)});
  const GcsCameraJets camera = makeCameraJets(pose.theta, pose.cx, pose.cy, pose.scale);
  // The depths start out empty; the call resizes them to one per point and leaves the solved
  // values there for the next call.
  GcsPointSet points{{{100, 200}, {900, 700}}, {}};
  const auto first = unwarpPointJets(camera, points, false, true);
  ASSERT_EQ(points.rayDepths.size(), 2u);
  const std::vector<double> converged = points.rayDepths;
  // Makes sure the solution is away from the starting depth 1, since otherwise a restart could not
  // be told from a warm start.
  EXPECT_NE(converged[0], 1.0);
  const auto again = unwarpPointJets(camera, points, false, true);
  EXPECT_NEAR(points.rayDepths[0], converged[0], 1e-12);
  EXPECT_NEAR(again[1].first.v, first[1].first.v, 1e-9);
  points.rayDepths = {5.0};  // wrong length: every point restarts at 1
  unwarpPointJets(camera, points, false, true);
  ASSERT_EQ(points.rayDepths.size(), 2u);
  EXPECT_NEAR(points.rayDepths[0], converged[0], 1e-9);
}

// The route without derivatives must agree with the jet route, though only to 1e-9, not bit for
// bit.
TEST(GcsCameraGrid, ValuesEqualTheJetsValues) {
  const GcsPose pose = poseOf({0.4, -0.3, 0.2, -0.1, 0.15, -0.08, 0.03, std::log(1900.0)});
  const std::vector<cv::Point2d> points = {{50, 60}, {800, 600}, {1500, 1100}, {1234.5, 77.25}};
  const auto jets = unwarpPoints(points, pose, true);
  const auto values = unwarpPointValues(points, pose);
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(values[i].x, jets[i].x, 1e-9);
    EXPECT_NEAR(values[i].y, jets[i].y, 1e-9);
  }
}

// The mapping written with the generic jet operations, step by step as the model states it.
std::vector<std::pair<GcsJet, GcsJet>> plainJetMapping(const GcsCameraJets& camera,
                                                       const std::vector<cv::Point2d>& points,
                                                       const std::vector<double>& depths,
                                                       bool implicit, bool arc) {
  const auto& r = camera.rotation;
  const GcsJet& f = camera.focal;
  // A ray through the image offset (dx, dy) is (dx, dy, f) turned by the rotation; a0, a1 and a2
  // are its focal part. Subtracting them below puts the origin where the centre ray has depth 1.
  const GcsJet a0 = f * r[6], a1 = f * r[7], a2 = f * r[8];
  std::vector<std::pair<GcsJet, GcsJet>> result;
  for (size_t j = 0; j < points.size(); ++j) {
    const double dx = points[j].x - camera.cx, dy = points[j].y - camera.cy, s = depths[j];
    // The order of operations is part of the expectation: regrouping these sums could change the
    // last bits and fail the comparison.
    const GcsJet t0 = dx * r[0] + dy * r[3] + a0;
    const GcsJet t1 = dx * r[1] + dy * r[4] + a1;
    const GcsJet t2 = dx * r[2] + dy * r[5] + a2;
    // The depth s is a plain number, so at this point the partials of x and y treat it as fixed.
    GcsJet x = s * t0 - a0;
    GcsJet y = s * t1 - a1;
    // The solved depth itself depends on the parameters. This branch adds that share through the
    // implicit function theorem; without it the partials hold the depth constant.
    if (implicit) {
      // Surface height minus ray height, which is close to zero at a solved depth. Its partials
      // say how far each parameter moves the two apart.
      const GcsJet condition = camera.surfaceHeight(x) - (s * t2 - a2);
      // The change of the condition with depth. Wrapping x.v in a new jet drops its partials, as
      // only the slope's value is needed.
      double derivative = camera.surfaceSlope(GcsJet(x.v)).v * t0.v - t2.v;
      // Keeps the division below finite where the ray runs along the surface.
      if (std::abs(derivative) < 1e-12) derivative = 1e-12;
      for (int i = 0; i < 8; ++i) {
        // If the condition stays zero, ds = -(partial by parameter) / (partial by depth). As x = s
        // * t0 - a0, a depth change of ds moves x by ds * t0, and y likewise by ds * t1.
        const double ds = -condition.d[i] / derivative;
        x.d[i] += ds * t0.v;
        y.d[i] += ds * t1.v;
      }
    }
    // Arc length comes after the correction, so that the chain rule carries the depth share into
    // it.
    result.emplace_back(arc ? camera.arcLength(x) : x, y);
  }
  return result;
}

// Stricter than ==, which takes 0.0 and -0.0 as equal, and unlike it accepts two NaNs with the
// same bits.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof(double)) == 0; }

TEST(GcsCameraGrid, JetsEqualTheGenericJetArithmeticBitForBit) {
  const std::array<double, 8> poses[] = {
      {0, 0, 0, 0, 0, 0, 0, std::log(2000.0)},
      {0.4, -0.3, 0.2, -0.1, 0.15, -0.08, 0.03, std::log(1900.0)},
      {-0.6, 0.1, 0.2, -0.1, -0.2, 0.15, -0.1, std::log(2500.0)},
  };
  // (800, 600) is the centre, where both offsets are 0, and (800, 20) has one zero offset; such
  // products bring out differences in the sign of zero.
  const std::vector<cv::Point2d> points = {{50, 60},        {800, 600}, {1500, 1100},
                                           {1234.5, 77.25}, {0, 0},     {800, 20}};
  for (const auto& theta : poses) {
    const GcsPose pose = poseOf(theta);
    const GcsCameraJets camera = makeCameraJets(pose.theta, pose.cx, pose.cy, pose.scale);
    for (const bool implicit : {false, true})
      for (const bool arc : {false, true}) {
        GcsPointSet set{points, {}};
        const auto mapped = unwarpPointJets(camera, set, implicit, arc);
        // Uses the depths that the call above has just stored in set, so the order matters: the
        // comparison covers the arithmetic after the depth solve, not the solve.
        const auto expected = plainJetMapping(camera, points, set.rayDepths, implicit, arc);
        for (size_t j = 0; j < points.size(); ++j)
          for (const auto& [got, want] : {std::pair{mapped[j].first, expected[j].first},
                                          std::pair{mapped[j].second, expected[j].second}}) {
            EXPECT_TRUE(sameBits(got.v, want.v)) << "point " << j << " theta[0] " << theta[0];
            for (int i = 0; i < 8; ++i)
              EXPECT_TRUE(sameBits(got.d[i], want.d[i]))
                  << "point " << j << " partial " << i << " implicit " << implicit << " arc " << arc
                  << " theta[0] " << theta[0];
          }
      }
  }
}

TEST(GcsCameraGrid, InverseGridReturnsToTheImage) {
  const std::array<double, 8> poses[] = {
      {0, 0, 0, 0, 0, 0, 0, std::log(2000.0)},
      {0.3, -0.2, 0.1, 0, 0, 0, 0, std::log(2000.0)},
      {0.5, 0.4, -0.3, 0.2, 0.12, -0.09, 0.05, std::log(1700.0)},
      {-0.6, 0.1, 0.2, -0.1, -0.2, 0.15, -0.1, std::log(2500.0)},
  };
  std::vector<cv::Point2d> image;
  // Gives 25 points: rows 100 to 1100 and columns 100 to 1300, as x = 1600 is excluded.
  for (int y = 100; y < 1200; y += 250)
    for (int x = 100; x < 1600; x += 300) image.emplace_back(x, y);
  for (const auto& theta : poses) {
    const GcsPose pose = poseOf(theta);
    const std::vector<cv::Point2d> uv = unwarpPointValues(image, pose);
    cv::FileStorage document = inverseGridDocument(pose, {}, uv);
    const std::vector<cv::Point2d> back = projectInverseGrid(document.root());
    // The way is image to page, back to the image and to the page again, so the error is measured
    // in page coordinates, where the tolerances below are stated.
    const std::vector<cv::Point2d> again = unwarpPointValues(back, pose);
    // The arc table interpolates linearly between 4001 samples: on a curved profile u comes back
    // within 1e-4 pixels, v within 1e-6.
    for (size_t i = 0; i < uv.size(); ++i) {
      EXPECT_NEAR(again[i].x, uv[i].x, 1e-4) << "theta[0] " << theta[0] << " point " << i;
      EXPECT_NEAR(again[i].y, uv[i].y, 1e-6) << "theta[0] " << theta[0] << " point " << i;
    }
  }
}

TEST(GcsCameraGrid, ClampContinuesAlongTheTangentBeyondIt) {
  const GcsPose pose = poseOf({0.5, 0.3, 0, 0, 0, 0, 0, std::log(2000.0)});
  const double hi = 200;
  const std::vector<cv::Point2d> uv = {{400, 10}, {700, 10}};
  cv::FileStorage document = inverseGridDocument(pose, {-hi, hi}, uv);
  const std::vector<cv::Point2d> image = projectInverseGrid(document.root());
  // Beyond the clamp the points lie on the tangent plane along X = hi: their image positions
  // move along a straight line in u.
  cv::FileStorage middle = inverseGridDocument(pose, {-hi, hi}, {{550, 10}});
  // u = 550 is halfway between 400 and 700. Perspective keeps lines straight but not midpoints, so
  // the test asks only that this point lies on the line through the other two.
  const cv::Point2d mid = projectInverseGrid(middle.root())[0];
  const cv::Point2d a = image[0], b = image[1];
  // Divided by the length of b - a, the cross product is the distance of mid from that line in
  // pixels.
  const double cross = (b.x - a.x) * (mid.y - a.y) - (b.y - a.y) * (mid.x - a.x);
  EXPECT_NEAR(cross / cv::norm(b - a), 0, 1e-6);
}

// Each refused document differs from a valid one in one respect: a clamp of zero width, a reversed
// clamp, no points, or seven parameters.
TEST(GcsCameraGrid, InvalidInverseGridDocuments) {
  const GcsPose pose = poseOf({0, 0, 0, 0, 0, 0, 0, 7});
  const std::vector<cv::Point2d> uv = {{1, 2}};
  EXPECT_EQ(failure([&] {
              cv::FileStorage d = inverseGridDocument(pose, {0, 0}, uv);
              projectInverseGrid(d.root());
            }),
            "Invalid GCS inverse grid");
  EXPECT_EQ(failure([&] {
              cv::FileStorage d = inverseGridDocument(pose, {1, 0}, uv);
              projectInverseGrid(d.root());
            }),
            "Invalid GCS inverse grid");
  EXPECT_EQ(failure([&] {
              cv::FileStorage d = inverseGridDocument(pose, {}, {});
              projectInverseGrid(d.root());
            }),
            "Invalid GCS inverse grid");
  EXPECT_EQ(failure([&] {
              // A changed copy, since pose needs all eight parameters for the valid document
              // below.
              GcsPose seven = pose;
              seven.theta = cv::Mat::zeros(7, 1, CV_64F);
              cv::FileStorage d = inverseGridDocument(seven, {}, uv);
              projectInverseGrid(d.root());
            }),
            "Invalid GCS inverse grid");
  // The same pose and point without a clamp are accepted, so the refusals above stem from what
  // each of them changed.
  cv::FileStorage valid = inverseGridDocument(pose, {}, uv);
  EXPECT_EQ(projectInverseGrid(valid.root()).size(), 1u);
  // A position so far out along the page that its image row overflows.
  EXPECT_EQ(failure([&] {
              // 1e308 is still a finite double, below the limit of about 1.8e308, so the input
              // passes and the result is what gets refused, under a different message.
              cv::FileStorage d = inverseGridDocument(pose, {}, {{0, 1e308}});
              projectInverseGrid(d.root());
            }),
            "Nonfinite GCS camera grid");
}

}  // namespace
}  // namespace quendal::bookscan::native_gcs
