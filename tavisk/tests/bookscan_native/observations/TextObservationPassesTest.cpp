#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "Refusal.h"
#include "bookscan/native/gcs/SurfaceEvidenceError.h"
#include "bookscan/native/observations/FullPageTextObservations.h"
#include "bookscan/native/observations/GlyphGridObservations.h"
#include "bookscan/native/observations/ObservationPass.h"

namespace quendal::bookscan::native_observation {
namespace {

using tavisk::testing::failure;

std::filesystem::path colourModel() {
  return std::filesystem::path(TAVISK_TEST_MODEL_DIR) / "ctc_colour.onnx";
}

ObservedTextRow candidate(int top, int bottom, int left, int right) {
  ObservedTextRow row;
  row.top = top;
  row.bottom = bottom;
  row.left = left;
  row.right = right;
  row.centre = (top + bottom - 1) / 2.0;
  return row;
}

RecognizedTextRow reading(std::vector<std::string> characters, float probability) {
  RecognizedTextRow read;
  read.contentSteps = 10.0 * static_cast<double>(characters.size());
  for (size_t k = 0; k < characters.size(); ++k) {
    read.steps.push_back(static_cast<int32_t>(10 * k + 2));
    read.probabilities.push_back(probability);
  }
  read.characters = std::move(characters);
  read.confidence = probability;
  return read;
}

// A blank 1000 x 600 full-page scene with em 30.
TextObservations blankFullPage() {
  TextObservations o;
  o.page = cv::Mat(600, 1000, CV_8UC1, cv::Scalar(255));
  o.readingGray = o.page.clone();
  o.ink = cv::Mat::zeros(o.page.size(), CV_8UC1);
  o.em = 30.0;
  return o;
}

TEST(ObservationPass, FullPageFiltersRowsByTheirReading) {
  TextObservations o = blankFullPage();
  o.rows = {candidate(50, 80, 50, 900),  // the long row that fixes the column
            candidate(150, 180, 100, 160), candidate(250, 280, 100, 160),
            candidate(350, 380, 50, 850)};
  cropCandidateRows(o);
  const std::string one = "\xEF\xBC\x91", two = "\xEF\xBC\x92", han = "\xE4\xB8\x80";
  keepRecognizedRows(
      o,
      {reading({"a"}, 0.99f), reading({one, two}, 0.9f),    // full-width digits: numeric, kept
       reading({one, two}, 0.81f),                          // below 0.82: dropped
       reading(std::vector<std::string>(10, han), 0.99f)},  // 80 px a character
      0.0);
  ASSERT_EQ(o.rows.size(), 1u);
  EXPECT_EQ(o.rows[0].top, 150);
  EXPECT_TRUE(o.rows[0].numeric);
  EXPECT_TRUE(o.rows[0].glyphs.empty());
  EXPECT_EQ(o.rows[0].crop, cv::Rect(90, 140, 81, 51));
}

TEST(ObservationPass, FullPageNeedsALongRow) {
  TextObservations o = blankFullPage();
  o.rows = {candidate(150, 180, 100, 300)};
  EXPECT_THROW(cropCandidateRows(o), SurfaceEvidenceError);
  EXPECT_EQ(o.rows[0].crop, cv::Rect()) << "the observations stay as they were";
}

TEST(ObservationPass, CutsGlyphsAtTheEmptiestColumns) {
  TextObservations o = blankFullPage();
  // Three 24 x 26 ideographs 40 px apart, the recogniser's steps on their centres.
  for (int k = 0; k < 3; ++k) o.ink(cv::Rect(108 + 40 * k, 152, 24, 26)).setTo(255);
  o.rows = {candidate(50, 80, 50, 900), candidate(150, 180, 100, 220)};
  cropCandidateRows(o);
  const std::string han = "\xE4\xB8\x80";
  RecognizedTextRow read = reading({han, "x", han, han}, 0.97f);
  // x positions 120, 140, 160, 200: characters at the glyph centres, "x" between.
  const double width = o.rows[1].crop.width;
  read.contentSteps = width;
  read.steps = {static_cast<int32_t>(120 - o.rows[1].crop.x), 140 - o.rows[1].crop.x,
                160 - o.rows[1].crop.x, 200 - o.rows[1].crop.x};
  keepRecognizedRows(o, {reading({"a"}, 0.5f), read}, 0.0);
  ASSERT_EQ(o.rows.size(), 1u);
  const std::vector<ObservedGlyph>& glyphs = o.rows[0].glyphs;
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[0].box, cv::Rect(108, 152, 24, 26));
  EXPECT_EQ(glyphs[0].slot, 0);
  EXPECT_EQ(glyphs[1].slot, 2);
  EXPECT_EQ(glyphs[2].box, cv::Rect(188, 152, 24, 26));
  EXPECT_EQ(glyphs[2].character, 0x4E00);
}

// A glyph-grid scene: 1600 x 1000, the rows' ink drawn by the caller.
TextObservations blankGlyphGrid() {
  TextObservations o;
  o.legacy = true;
  o.page = cv::Mat(1000, 1600, CV_8UC1, cv::Scalar(255));
  o.readingGray = o.page.clone();
  o.ink = cv::Mat::zeros(o.page.size(), CV_8UC1);
  return o;
}

// Characters read at the page columns `x` of a row whose crop is known.
RecognizedTextRow readAt(const ObservedTextRow& row, const std::vector<int>& x,
                         float probability = 0.99f) {
  RecognizedTextRow read = reading(std::vector<std::string>(x.size(), "\xE4\xB8\x80"), probability);
  read.contentSteps = row.crop.width;
  for (size_t k = 0; k < x.size(); ++k) read.steps[k] = x[k] - row.crop.x;
  return read;
}

TEST(ObservationPass, DropsARowWhoseCutsFindNoRoom) {
  struct Case {
    std::vector<int> x;  // two characters 4 px apart: a search window of half-width 3
    bool kept;
  };
  // The first cut lies at left - 3 = 107; the next must lie 2 further on, at 109 or later.
  const Case cases[] = {{{100, 104}, false}, {{120, 124}, true}, {{104, 108}, true}};
  for (const Case& c : cases) {
    TextObservations o = blankGlyphGrid();
    o.rows = {candidate(100, 130, 110, 300)};
    cropCandidateRows(o);
    keepRecognizedRows(o, {readAt(o.rows[0], c.x)}, 0.0);
    ASSERT_EQ(o.rows.size(), c.kept ? 1u : 0u) << c.x[0];
    // A character whose cut holds no ink gives no glyph; its row stays.
    if (c.kept) {
      EXPECT_TRUE(o.rows[0].glyphs.empty() && o.rows[0].centredGlyphs.empty());
    }
  }
}

TEST(ObservationPass, GlyphGridFindsTwoColumnsOnSixLongRows) {
  for (const int rows : {5, 6}) {
    TextObservations o = blankGlyphGrid();
    std::vector<int> centres;
    for (int k = 0; k < 12; ++k)
      centres.push_back((k < 6 ? 200 + 40 * k : 1000 + 40 * (k - 6)) + 15);
    for (int r = 0; r < rows; ++r) {
      const int top = 100 + 120 * r;
      for (const int centre : centres) o.ink(cv::Rect(centre - 15, top, 30, 30)).setTo(255);
      o.rows.push_back(candidate(top, top + 30, 200, 1229));
    }
    cropCandidateRows(o);
    std::vector<RecognizedTextRow> read;
    for (const ObservedTextRow& row : o.rows) read.push_back(readAt(row, centres));
    keepRecognizedRows(o, read, 0.0);
    ASSERT_EQ(o.rows.size(), static_cast<size_t>(rows));
    ASSERT_EQ(o.rows[0].glyphs.size(), 12u);
    EXPECT_EQ(o.rows[0].glyphs[5].box, cv::Rect(400, 100, 30, 30));
    EXPECT_EQ(o.rows[0].glyphs[6].box, cv::Rect(1000, 100, 30, 30));
    EXPECT_EQ(o.rows[0].centredGlyphs.size(), 12u);
    EXPECT_EQ(o.multicolumn, rows == 6) << rows << " rows";
  }
}

TEST(GlyphGridObservations, WorksAtSixteenHundredColumns) {
  TextRecognizer recognizer(colourModel());
  const TextObservations o =
      observeGlyphGrid(cv::Mat(4000, 3200, CV_8UC1, cv::Scalar(230)), recognizer);
  EXPECT_EQ(o.page.size(), cv::Size(1600, 2000));
  EXPECT_EQ(o.readingGray.size(), cv::Size(1600, 2000));
  EXPECT_EQ(o.frameWidth, 3200);
  EXPECT_EQ(o.frameHeight, 4000);
  EXPECT_TRUE(o.legacy);
  EXPECT_TRUE(o.rows.empty());
  EXPECT_EQ(cv::countNonZero(o.readingGray != 240), 0) << "even paper reads 240";
  EXPECT_EQ(verticalStrokeLength(2000), 160);
  EXPECT_EQ(verticalStrokeLength(2400), 192);
  EXPECT_EQ(verticalStrokeLength(1000), 160);
}

TEST(GlyphGridObservations, RemovesOnlyLongVerticalStrokes) {
  TextObservations o;
  o.page = cv::Mat(2000, 1600, CV_8UC1);
  cv::Mat ink = cv::Mat::zeros(o.page.size(), CV_8UC1);
  ink(cv::Rect(400, 100, 2, 200)).setTo(255);   // a rule of 200 rows: goes
  ink(cv::Rect(800, 100, 2, 150)).setTo(255);   // 150 rows: stays
  ink(cv::Rect(1000, 100, 30, 30)).setTo(255);  // a glyph: stays
  removeVerticalStrokes(o, ink);
  EXPECT_EQ(cv::countNonZero(ink(cv::Rect(390, 90, 20, 220))), 0);
  EXPECT_EQ(cv::countNonZero(ink(cv::Rect(790, 90, 20, 170))), 300);
  EXPECT_EQ(cv::countNonZero(ink(cv::Rect(1000, 100, 30, 30))), 900);
}

// Rows of 30 x 30 blocks, 40 px apart, on a white page: crisp as a digital page, or with their
// edges softened as a camera would.
cv::Mat blockPage(int rows, bool soft = true) {
  cv::Mat page(1600, 1200, CV_8UC1, cv::Scalar(250));
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < 12; ++k) page(cv::Rect(200 + 40 * k, 300 + 100 * r, 30, 30)).setTo(20);
  if (soft) cv::GaussianBlur(page, page, {7, 7}, 1.5);
  return page;
}

TEST(FullPageTextObservations, RefusesPagesWithoutEnoughText) {
  TextRecognizer recognizer(colourModel());
  const cv::Mat covered(1600, 1200, CV_8UC1, cv::Scalar(255));
  struct Case {
    const char* name;
    cv::Mat page, coverage;
    const char* error;
  };
  cv::Mat marginsOnly(1600, 1200, CV_8UC1, cv::Scalar(255));
  marginsOnly(cv::Rect(96, 128, 1008, 1344)).setTo(249);
  const Case cases[] = {
      {"four rows", blockPage(4), covered, "Fewer than five reliable text rows"},
      // Two grey levels: Otsu's threshold is the ink's own level, which still counts as ink.
      {"four crisp rows", blockPage(4, false), covered, "Fewer than five reliable text rows"},
      {"no text", blockPage(0), covered, "Too little reliable text for row geometry"},
      {"paper only at the margins", blockPage(6), marginsOnly, "No supported central paper pixels"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(failure([&] { observeFullPageText(c.page, c.coverage, recognizer); }), c.error)
        << c.name;
}

// Six rows of 30-pixel blocks `spacing` apart, the first row at `top`.
cv::Mat spacedBlockPage(int spacing, int top = 300) {
  cv::Mat page(1600, 1200, CV_8UC1, cv::Scalar(250));
  for (int r = 0; r < 6; ++r)
    for (int k = 0; k < 12; ++k) page(cv::Rect(200 + 40 * k, top + spacing * r, 30, 30)).setTo(20);
  return page;
}

TEST(FullPageTextObservations, MeasuresEmAndPitchOfTheBodyRows) {
  TextRecognizer recognizer(colourModel());  // reads no text: the rows go, the measures stay
  const cv::Mat covered(1600, 1200, CV_8UC1, cv::Scalar(255));
  struct Case {
    int spacing;
    double pitch;
  };
  // em 30: steps of 40 (1.33 em) count, steps of 100 (3.3 em) do not.
  for (const Case& c : {Case{40, 40.0}, Case{60, 60.0}, Case{100, 0.0}}) {
    const cv::Mat page = spacedBlockPage(c.spacing);
    const TextObservations o = observeFullPageText(page, covered, recognizer);
    EXPECT_EQ(o.em, 30.0) << c.spacing;
    EXPECT_EQ(o.pitch, c.pitch) << c.spacing;
    EXPECT_EQ(o.threshold, 20.0) << "Otsu's threshold of a two-level page is its ink level";
    EXPECT_FALSE(o.legacy);
    EXPECT_EQ(o.page.data, page.data) << "the page is shared, not copied";
  }
  // The same rows starting inside the top 3.5 % lose their first row: five are still enough,
  // four are not.
  EXPECT_NO_THROW(observeFullPageText(spacedBlockPage(60, 40), covered, recognizer));
  cv::Mat five = spacedBlockPage(60, 40);
  five(cv::Rect(0, 340, 1200, 40)).setTo(250);  // the last row taken away
  EXPECT_EQ(failure([&] { observeFullPageText(five, covered, recognizer); }),
            "Fewer than five reliable text rows");
}

TEST(FullPageTextObservations, ReadingGrayChecksItsInputs) {
  const cv::Mat gray(20, 20, CV_8UC1, cv::Scalar(100));
  for (const cv::Mat& coverage :
       {cv::Mat(20, 21, CV_8UC1, cv::Scalar(255)), cv::Mat(20, 20, CV_8UC3)}) {
    try {
      readingGray(gray, coverage);
      ADD_FAILURE() << "accepted";
    } catch (const cv::Exception& error) {
      EXPECT_EQ(error.code, cv::Error::StsAssert);
      EXPECT_EQ(error.func, "native_observation::readingGray");
    }
  }
  cv::Mat coverage(20, 20, CV_8UC1, cv::Scalar(255));
  coverage(cv::Rect(0, 0, 10, 20)).setTo(249);
  const cv::Mat reading = readingGray(gray, coverage);
  EXPECT_EQ(reading.at<uint8_t>(5, 2), 255) << "unsupported paper";
  EXPECT_EQ(reading.at<uint8_t>(5, 15), 245) << "even paper reads 245";
}

}  // namespace
}  // namespace quendal::bookscan::native_observation
