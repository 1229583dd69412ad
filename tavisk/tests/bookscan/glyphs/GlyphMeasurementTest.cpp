/*
 * Checks the measurement path from finding text rows in an ink mask, through validating glyph
 * boxes, to registering a crop against an atlas glyph, along with the worker count and the numeric
 * helpers. Synthetic masks place ink right at the size limits, and the registration tests paint an
 * atlas glyph onto a white page so that the correct shift is known. Those tests need a font that
 * can draw 0x56FD.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <opencv2/core.hpp>
#include <optional>
#include <string>

#include "bookscan/glyphs/GlyphAtlas.h"
#include "bookscan/glyphs/GlyphMeasurement.h"
#include "bookscan/glyphs/GlyphRegistration.h"

namespace quendal::bookscan {
namespace {

// Sets or unsets the worker variable for one scope and puts the earlier state back on destruction.
// The optional keeps "was unset" apart from "was empty". The environment belongs to the whole
// process, so scopes must not overlap across threads.
class GlyphWorkersVariable {
 public:
  explicit GlyphWorkersVariable(const char* value) {
    // The text is copied before the variable changes, since setenv may invalidate the pointer from
    // getenv.
    if (const char* old = std::getenv(kName)) saved_ = old;
    if (value)
      setenv(kName, value, 1);
    else
      unsetenv(kName);
  }
  ~GlyphWorkersVariable() {
    if (saved_)
      setenv(kName, saved_->c_str(), 1);
    else
      unsetenv(kName);
  }

 private:
  static constexpr const char* kName = "QUENDAL_BOOKSCAN_GLYPH_WORKERS";
  std::optional<std::string> saved_;
};

TEST(GlyphMeasurementWorkers, DefaultIsAQuarterOfTheThreadsAndTheVariableOverrides) {
  struct Case {
    const char* value;
    unsigned threads;
    int workers;
  };
  // Without the variable, 12 threads give 3 workers, 0 and 3 threads still give 1, and both 16 and
  // 64 give 8. Leading space or a plus sign is accepted; trailing characters, an empty text and
  // numbers outside 1 to 8 fall back to the default. A valid value is not capped by the thread
  // count, as 8 workers on 3 threads shows.
  const Case cases[] = {{nullptr, 12, 3}, {nullptr, 3, 1}, {nullptr, 16, 8}, {nullptr, 64, 8},
                        {nullptr, 0, 1},  {"4", 12, 4},    {" 4", 12, 4},    {"+4", 12, 4},
                        {"0", 12, 3},     {"9", 12, 3},    {"4x", 12, 3},    {"", 12, 3},
                        {"4 ", 12, 3},    {"8", 3, 8},     {"-1", 16, 8}};
  for (const Case& c : cases) {
    GlyphWorkersVariable variable(c.value);
    EXPECT_EQ(glyphMeasurementWorkers(c.threads), c.workers)
        << (c.value ? c.value : "(unset)") << " at " << c.threads;
  }
}

TEST(FindGeometryRows, KeepsInkRunsOfSixteenToOneHundredRowsWiderThanOneHundredColumns) {
  struct Case {
    int runRows;
    int inkColumns;
    bool kept;
  };
  // The width test compares right - left with 100, so 101 ink columns are still too few and 102
  // are enough.
  for (const Case c : {Case{15, 300, false}, Case{16, 300, true}, Case{100, 300, true},
                       Case{101, 300, false}, Case{30, 101, false}, Case{30, 102, true}}) {
    cv::Mat ink = cv::Mat::zeros(800, 1000, CV_8UC1);
    ink(cv::Rect(100, 200, c.inkColumns, c.runRows)).setTo(255);
    const auto rows = findGeometryRows(ink);
    ASSERT_EQ(rows.size(), c.kept ? 1u : 0u) << c.runRows << " x " << c.inkColumns;
    if (!c.kept) continue;
    EXPECT_EQ(rows[0].top, 200);
    // bottom is exclusive while right is the last inked column: 16 rows from 200 give bottom 216,
    // and 300 columns from 100 give right 399.
    EXPECT_EQ(rows[0].bottom, 200 + c.runRows);
    EXPECT_EQ(rows[0].left, 100);
    EXPECT_EQ(rows[0].right, 100 + c.inkColumns - 1);
  }
}

TEST(FindGeometryRows, IgnoresRunsAtThePageEdgesAndInTheMargin) {
  cv::Mat ink = cv::Mat::zeros(100, 600, CV_8UC1);
  ink(cv::Rect(100, 2, 300, 20)).setTo(255);   // top 2 is not beyond 2.5 %
  // At 20 rows by 300 columns both runs pass the size limits, so only their position can rule them
  // out.
  ink(cv::Rect(100, 76, 300, 20)).setTo(255);  // ends at 96
  EXPECT_TRUE(findGeometryRows(ink).empty());
  cv::Mat margin = cv::Mat::zeros(800, 600, CV_8UC1);
  margin(cv::Rect(0, 300, 35, 30)).setTo(255);  // the 35-column margin alone is never inked
  EXPECT_TRUE(findGeometryRows(margin).empty());
}

TEST(GlyphMeasurementInput, WrongTypesAndOutsideBoxesAreClearErrors) {
  const cv::Mat colour(50, 50, CV_8UC3, cv::Scalar::all(255));
  // Caught by hand because the fields of the exception are checked. The expected text is the
  // asserted expression itself, so renaming the parameter in the function changes it.
  try {
    measureGeometryGlyphs(colour, {});
    FAIL() << "no error";
  } catch (const cv::Exception& e) {
    EXPECT_EQ(e.code, cv::Error::StsAssert);
    EXPECT_EQ(e.err, "gray.type() == CV_8UC1");
    EXPECT_EQ(e.func, "quendal::bookscan::measureGeometryGlyphs");
  }
  try {
    findGeometryRows(colour);
    FAIL() << "no error";
  } catch (const cv::Exception& e) {
    EXPECT_EQ(e.err, "ink.type() == CV_8UC1");
    EXPECT_EQ(e.func, "quendal::bookscan::findGeometryRows");
  }
  const cv::Mat gray(50, 80, CV_8UC1, cv::Scalar::all(255));
  // 60 + 20 = 80 touches the right edge exactly and is valid.
  EXPECT_NO_THROW(measureGeometryGlyphs(gray, {{0, 'A', {60, 10, 20, 20}}}));
  // In turn: one column past the right edge, zero width, a negative left edge and one row past the
  // bottom.
  for (const cv::Rect box : {cv::Rect(61, 10, 20, 20), cv::Rect(10, 10, 0, 5),
                             cv::Rect(-1, 0, 5, 5), cv::Rect(10, 31, 5, 20)}) {
    try {
      measureGeometryGlyphs(gray, {{0, 0x56FD, box}});
      ADD_FAILURE() << "accepted " << box;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Invalid guided glyph bounds");
    }
  }
}

TEST(MeasureGeometryGlyphs, RegistersAGlyphDrawnInTheAtlasFaceAndNotALatinOne) {
  const GlyphAtlas atlas = restrictedGlyphAtlas({0x56FD});
  ASSERT_FALSE(atlas.entries.empty());
  const cv::Mat glyph = atlas.entries[0].image;
  cv::Mat gray(200, 240, CV_8UC1, cv::Scalar::all(255));
  const cv::Rect box(70, 60, glyph.cols, glyph.rows);
  // The atlas stores ink as bright values and a page has dark ink on white, so the glyph is
  // inverted. The target view already has the right size and type, so the result lands in gray
  // itself.
  cv::subtract(cv::Scalar::all(255), glyph, gray(box));

  const auto results = measureGeometryGlyphs(gray, {{7, 0x56FD, box}, {3, 'A', box}});
  ASSERT_EQ(results.size(), 2u);
  const GeometryGlyphMeasurement& m = results[0];
  ASSERT_TRUE(m.found);
  EXPECT_EQ(m.id, 7);
  EXPECT_EQ(m.box, box);
  EXPECT_GE(m.ncc, 0.9);
  EXPECT_LE(m.mse, 0.04);
  EXPECT_EQ(m.entryIndex, 0);
  EXPECT_EQ(m.templateSize, glyph.size());
  // These terms are zero, not one, for a glyph drawn without distortion.
  EXPECT_NEAR(m.affine[0], 0.0, 0.1);
  EXPECT_NEAR(m.affine[3], 0.0, 0.1);

  const GeometryGlyphMeasurement& latin = results[1];
  EXPECT_FALSE(latin.found);
  // A glyph that is not measured keeps its place in the results but holds default values, even for
  // the id. Callers have to check found and match by position.
  EXPECT_EQ(latin.id, 0);
  EXPECT_EQ(latin.box, cv::Rect());
  EXPECT_EQ(latin.ncc, 0.0);
}

TEST(GlyphRegistration, RecoversAShiftedGlyph) {
  const GlyphAtlas atlas = restrictedGlyphAtlas({0x56FD});
  ASSERT_FALSE(atlas.entries.empty());
  const GlyphAtlasEntry& entry = atlas.entries[0];
  cv::Mat gray(entry.image.rows + 8, entry.image.cols + 8, CV_8UC1, cv::Scalar::all(255));
  cv::subtract(cv::Scalar::all(255), entry.image,
               gray(cv::Rect(6, 3, entry.image.cols, entry.image.rows)));
  // The crop is the glyph's box moved 2 columns left and 1 row down of where the ink lies.
  const cv::Mat crop = gray(cv::Rect(4, 4, entry.image.cols, entry.image.rows));
  const GlyphRegistration r = registerGlyph(crop, entry, prepareGlyphCrop(crop));
  // The ink starts at column 6, row 3 and the crop at column 4, row 4, so the shift is 6 - 4 = 2
  // across and 3 - 4 = -1 down.
  EXPECT_NEAR(r.tx, 2.0, 0.3);
  EXPECT_NEAR(r.ty, -1.0, 0.3);
  EXPECT_GE(r.ncc, 0.9);
}

TEST(GlyphRegistrationHelpers, PercentileAndInkNormalisation) {
  std::array<int, 256> histogram{};
  histogram[10] = 1;
  histogram[20] = 1;
  histogram[200] = 2;
  EXPECT_DOUBLE_EQ(histogramPercentile(histogram, 4, 0.0), 10.0);
  // The sorted samples are 10, 20, 200, 200. Position 0.5 * 3 = 1.5 lies midway between 20 and
  // 200, hence 110.
  EXPECT_DOUBLE_EQ(histogramPercentile(histogram, 4, 0.5), 110.0);
  EXPECT_DOUBLE_EQ(histogramPercentile(histogram, 4, 1.0), 200.0);

  cv::Mat crop(10, 10, CV_8UC1, cv::Scalar::all(240));
  crop(cv::Rect(0, 0, 10, 3)).setTo(40);
  // Paper is 240 and ink 40, so this pixel is 8 / 200 = 4 % dark and is cut to zero.
  crop.at<std::uint8_t>(5, 5) = 232;  // paper noise under 6 % of the range
  const cv::Mat ink = normalizeInk(crop);
  EXPECT_FLOAT_EQ(ink.at<float>(0, 0), 1.0f);
  EXPECT_FLOAT_EQ(ink.at<float>(9, 9), 0.0f);
  EXPECT_FLOAT_EQ(ink.at<float>(5, 5), 0.0f);
}

TEST(GlyphRegistrationHelpers, BilinearSamplesStayInsideTheImage) {
  const cv::Mat image = (cv::Mat_<float>(2, 2) << 0.0f, 1.0f, 2.0f, 3.0f);
  EXPECT_FLOAT_EQ(sampleBilinear(image, 0.5, 0.5), 1.5f);
  // Coordinates are clamped just inside the last pixel, at about 0.999: 0.999 + 2 * 0.999 = 2.997,
  // not quite the corner value 3.
  EXPECT_NEAR(sampleBilinear(image, 5.0, 5.0), 2.997f, 1e-4);
  EXPECT_FLOAT_EQ(sampleBilinear(image, -3.0, 0.0), 0.0f);
}

}  // namespace
}  // namespace quendal::bookscan
