// The V5 fields on a flat Chinese page drawn by tools/make_book_spreads.py --cjk, bent through
// a known field, read with the real recogniser and straightened by the whole field stage; the
// result is measured from the pixels of the resampled page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "bookscan/native/observations/GlyphGridObservations.h"
#include "bookscan/native/v5/InkGuard.h"
#include "bookscan/native/v5/V5Composition.h"
#include "bookscan/native/v5/V5FieldBasis.h"
#include "bookscan/native/v5/V5FieldInput.h"
#include "bookscan/native/v5/V5FieldSolve.h"

namespace quendal::bookscan {
namespace {

cv::FileStorage memoryWriter(const char* name) {
  return cv::FileStorage(name, cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
}
cv::FileStorage reader(cv::FileStorage& written) {
  return cv::FileStorage(written.releaseAndGetString(),
                         cv::FileStorage::READ | cv::FileStorage::MEMORY);
}

struct Straightness {
  std::vector<double> bows;  // signed quadratic term of each full row, px
  double advance = 0.0;      // 90th percentile of |advance / pitch - 1|
  double lineHeight = 0.0;
};

// Rows are the bands of the ink's horizontal projection; a row's bow is the quadratic term of
// its ink centroids in 16 strips across the text. The advance comes from a fresh glyph-grid
// reading of the page: the x distance of glyphs in adjacent slots against the row's median.
Straightness measure(const cv::Mat& gray, native_observation::TextRecognizer& recognizer) {
  const cv::Mat ink = gray < 128;
  std::vector<std::pair<int, int>> bands;
  for (int r = 0; r < ink.rows; ++r) {
    if (cv::countNonZero(ink.row(r)) < 20) continue;
    if (bands.empty() || r > bands.back().second + 1) bands.push_back({r, r});
    bands.back().second = r;
  }
  Straightness s;
  std::vector<double> heights;
  for (const auto& b : bands) heights.push_back(b.second - b.first + 1.0);
  s.lineHeight = fieldQuantile(heights, 0.5);
  for (const auto& [top, bottom] : bands) {
    if (bottom - top + 1 < 0.6 * s.lineHeight) continue;
    const cv::Mat band = ink.rowRange(top, bottom + 1);
    cv::Rect text = cv::boundingRect(band);
    if (text.width < gray.cols / 2) continue;  // short last lines of paragraphs
    std::vector<double> u, y;
    for (int k = 0; k < 16; ++k) {
      const cv::Rect strip(text.x + k * text.width / 16, 0, text.width / 16, band.rows);
      const cv::Moments m = cv::moments(band(strip), true);
      if (m.m00 < 1) continue;
      u.push_back((k + 0.5) / 8.0 - 1.0);
      y.push_back(m.m01 / m.m00);
    }
    cv::Mat design(static_cast<int>(u.size()), 3, CV_64F), target(design.rows, 1, CV_64F), c;
    for (int k = 0; k < design.rows; ++k) {
      design.at<double>(k, 0) = 1;
      design.at<double>(k, 1) = u[k];
      design.at<double>(k, 2) = u[k] * u[k];
      target.at<double>(k) = y[k];
    }
    cv::solve(design, target, c, cv::DECOMP_SVD);
    s.bows.push_back(c.at<double>(2));
  }

  const native_observation::TextObservations o =
      native_observation::observeGlyphGrid(gray, recognizer);
  cv::FileStorage written = memoryWriter("fields.json");
  native_observation::writeFieldInput(o, written);
  cv::FileStorage doc = reader(written);
  std::map<int, std::map<int, double>> rows;
  for (const cv::FileNode& g : doc["glyphs"]) {
    if (static_cast<int>(g["slot"]) >= 0) {
      rows[static_cast<int>(g["row"])][static_cast<int>(g["slot"])] = static_cast<double>(g["x"]);
    }
  }
  std::vector<double> advances;
  for (const auto& [row, slots] : rows) {
    std::vector<double> gaps;
    for (auto it = slots.begin(); std::next(it) != slots.end(); ++it) {
      if (std::next(it)->first == it->first + 1) gaps.push_back(std::next(it)->second - it->second);
    }
    if (gaps.size() < 8) continue;
    const double pitch = fieldQuantile(gaps, 0.5);
    for (double g : gaps) advances.push_back(std::abs(g / pitch - 1.0));
  }
  s.advance = fieldQuantile(advances, 0.9);
  return s;
}

TEST(V5FieldsRealistic, BentChinesePageIsStraightenedByTheFieldStage) {
  const std::filesystem::path model = TAVISK_RECOGNIZER_MODEL;
  ASSERT_TRUE(std::filesystem::exists(model)) << model;
  native_observation::TextRecognizer recognizer(model);
  cv::Mat flat = cv::imread(std::string(TAVISK_CJK_SPREAD_DIR) + "/spread_00_page_0.png",
                            cv::IMREAD_GRAYSCALE);
  ASSERT_FALSE(flat.empty());
  cv::resize(flat, flat, {1600, flat.rows * 1600 / flat.cols}, 0, 0, cv::INTER_AREA);
  const int W = flat.cols, H = flat.rows;
  // Rows sag up to 12 px (a parabola across, times sin(pi y / H)); columns shift by
  // 30 px sin(2 pi x / W). The bent page samples the flat one at the point carried there.
  cv::Mat bendX(H, W, CV_32F), bendY(H, W, CV_32F);
  for (int r = 0; r < H; ++r) {
    for (int c = 0; c < W; ++c) {
      const double u = static_cast<double>(c) / (W - 1);
      bendX.at<float>(r, c) = static_cast<float>(c - 30.0 * std::sin(2 * CV_PI * u));
      bendY.at<float>(r, c) =
          static_cast<float>(r - 12.0 * 4 * u * (1 - u) * std::sin(CV_PI * r / (H - 1)));
    }
  }
  cv::Mat bent;
  cv::remap(flat, bent, bendX, bendY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, 255);

  const native_observation::TextObservations observed =
      native_observation::observeGlyphGrid(bent, recognizer);
  cv::FileStorage input = memoryWriter("fields.json");
  native_observation::writeFieldInput(observed, input);
  cv::FileStorage inputDoc = reader(input);
  cv::FileStorage fieldsOut = memoryWriter("v5-fields.json");
  solveV5Fields(inputDoc.root(), fieldsOut);
  cv::FileStorage fields = reader(fieldsOut);
  ASSERT_EQ(static_cast<int>(fields["x"]["applied"]), 1);
  ASSERT_EQ(static_cast<int>(fields["y"]["applied"]), 1);
  const native_observation::InkGuardInput guardInput =
      native_observation::buildInkGuardInput(observed, fields.root());
  cv::FileStorage guardOut = memoryWriter("guard.json");
  solveV5InkGuard(guardInput, guardOut);
  cv::FileStorage guard = reader(guardOut);
  EXPECT_EQ(static_cast<int>(guard["image_confidence_gate_passed"]), 1);

  cv::FileStorage compose = memoryWriter("compose.json");
  auto list = [&](const char* key, const cv::FileNode& node) {
    compose << key << "[";
    for (const cv::FileNode& v : node) compose << static_cast<double>(v);
    compose << "]";
  };
  compose << "width" << observed.frameWidth << "height" << observed.frameHeight;
  list("x_knots", fields["x_knots"]);
  list("y_knots", fields["y_knots"]);
  list("x", fields["x"]["coefficients"]);
  list("y", fields["y"]["coefficients"]);
  list("gain_knots", guard["gain_knots"]);
  list("gain_values", guard["gain_values"]);
  cv::FileStorage composition = reader(compose);
  cv::Mat identity(observed.frameHeight, observed.frameWidth, CV_32FC2);
  for (int r = 0; r < identity.rows; ++r) {
    for (int c = 0; c < identity.cols; ++c) identity.at<cv::Vec2f>(r, c) = {float(c), float(r)};
  }
  const cv::Mat map = composeV5Fields(composition.root(), identity);
  cv::Mat straightened;
  cv::remap(bent, straightened, map, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, 255);

  // The rows' bows against the same rows of the flat page: the glyph shapes' own share of the
  // strip centroids (about 0.6 px on the flat page) drops out.
  const Straightness flatPage = measure(flat, recognizer);
  const Straightness before = measure(bent, recognizer);
  const Straightness after = measure(straightened, recognizer);
  ASSERT_EQ(before.bows.size(), flatPage.bows.size());
  ASSERT_EQ(after.bows.size(), flatPage.bows.size());
  std::vector<double> bentSag, straightSag;
  for (size_t k = 0; k < flatPage.bows.size(); ++k) {
    bentSag.push_back(std::abs(before.bows[k] - flatPage.bows[k]));
    straightSag.push_back(std::abs(after.bows[k] - flatPage.bows[k]));
  }
  const double sagBefore = fieldQuantile(bentSag, 0.5);
  const double sagAfter = fieldQuantile(straightSag, 0.5);
  std::cout << "row sag " << sagBefore << " -> " << sagAfter << " px (line " << after.lineHeight
            << ", " << flatPage.bows.size() << " rows), advance p90 " << before.advance << " -> "
            << after.advance << " (flat page " << flatPage.advance << ")\n";
  EXPECT_LE(sagAfter, 0.25 * sagBefore);
  EXPECT_LE(sagAfter, 0.05 * after.lineHeight);
  EXPECT_LE(after.advance, 0.5 * before.advance);
}

}  // namespace
}  // namespace quendal::bookscan
