// The banded area reduction gives OpenCV's whole-image reduction byte for byte, whatever the
// ratio of the sizes (bands where whole rows line up, one call where none do).

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <ostream>
#include <string>

#include "bookscan/surface/AreaResizeInBands.h"

namespace quendal::bookscan {
namespace {

// The height ratio decides where bands can be cut: 3000 to 900 rows lines up 10 source rows with 3
// output rows again and again, while 1499 and 900 share no factor and line up only at the two
// ends. Sizes are width first, as cv::Size takes them.
struct Reduction {
  cv::Size source, output;
  int type;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Reduction; a failing case then prints its sizes and type instead of raw bytes.
void PrintTo(const Reduction& c, std::ostream* out) {
  *out << c.source << " to " << c.output << ", " << cv::typeToString(c.type);
}

class AreaResizeInBands : public ::testing::TestWithParam<Reduction> {};

TEST_P(AreaResizeInBands, MatchesTheWholeReduction) {
  const Reduction& c = GetParam();
  cv::Mat source(c.source, c.type);
  // The fixed seed gives the same pixels on each run. The upper bound of the uniform fill is
  // exclusive, so 256 lets bytes reach 255.
  cv::RNG random(7);
  random.fill(source, cv::RNG::UNIFORM, 0, 256);
  cv::Mat whole, banded;
  cv::resize(source, whole, c.output, 0, 0, cv::INTER_AREA);
  resizeAreaInBands(source, banded, c.output, 4);
  // Size and type are asserted first because cv::norm throws on images that differ in either.
  ASSERT_EQ(banded.size(), c.output);
  ASSERT_EQ(banded.type(), whole.type());
  // The infinity norm is the largest single difference over all pixels and channels, so 0 means
  // equal bytes.
  EXPECT_EQ(cv::norm(banded, whole, cv::NORM_INF), 0);
}

// The credible-ink working sizes of common photos, whole-number ratios, sizes sharing no
// factor, an enlargement and one row.
INSTANTIATE_TEST_SUITE_P(Sizes, AreaResizeInBands,
                         ::testing::Values(Reduction{{4000, 3000}, {1200, 900}, CV_8UC3},
                                           Reduction{{4032, 3024}, {1200, 900}, CV_8UC3},
                                           Reduction{{3200, 2400}, {1200, 900}, CV_8UC3},
                                           Reduction{{3000, 4000}, {900, 1200}, CV_8UC3},
                                           Reduction{{6000, 4000}, {1200, 800}, CV_8UC3},
                                           Reduction{{2400, 1200}, {1200, 600}, CV_8UC3},
                                           Reduction{{4000, 3000}, {1200, 900}, CV_8UC1},
                                           Reduction{{1999, 1499}, {1200, 900}, CV_8UC3},
                                           Reduction{{1001, 777}, {600, 466}, CV_8UC3},
                                           Reduction{{300, 200}, {600, 400}, CV_8UC3},
                                           Reduction{{400, 8}, {200, 1}, CV_8UC3}),
                         [](const ::testing::TestParamInfo<Reduction>& info) {
                           // Test names must be unique and hold only letters, digits and
                           // underscores. The type belongs in the name because 4000 x 3000 to 1200
                           // x 900 is listed both as CV_8UC3 and as CV_8UC1.
                           const Reduction& c = info.param;
                           return std::to_string(c.source.width) + "x" +
                                  std::to_string(c.source.height) + "_to_" +
                                  std::to_string(c.output.width) + "x" +
                                  std::to_string(c.output.height) + "_" + cv::typeToString(c.type);
                         });

TEST(AreaResizeInBandsOutput, AnExistingOutputOfAnotherSizeIsReplacedNotShared) {
  cv::Mat source(3000, 4000, CV_8UC3, cv::Scalar(10, 20, 30));
  cv::Mat reduced(5, 5, CV_8UC3, cv::Scalar::all(0));
  // Copying a cv::Mat copies the header only, so both names refer to the same 25 pixels until the
  // reduction needs a larger buffer.
  const cv::Mat earlier = reduced;
  resizeAreaInBands(source, reduced, {1200, 900}, 4);
  EXPECT_EQ(earlier.size(), cv::Size(5, 5));
  // Indices are row, then column, so this is the last pixel of the 1200 x 900 output. Averaging a
  // constant image gives the constant back, up to the far corner.
  EXPECT_EQ(reduced.at<cv::Vec3b>(899, 1199), cv::Vec3b(10, 20, 30));
}

}  // namespace
}  // namespace quendal::bookscan
