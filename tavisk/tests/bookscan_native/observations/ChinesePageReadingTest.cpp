// The text observations on photographed Chinese pages, read with the real recognition model:
// pages drawn by tools/make_book_spreads.py --cjk apart from this code, scored against the
// text they were printed with.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>

#include "Refusal.h"
#include "bookscan/native/observations/FullPageTextObservations.h"
#include "bookscan/native/observations/GlyphGridObservations.h"
#include "bookscan/native/observations/ObservationDocuments.h"

namespace quendal::bookscan::native_observation {
namespace {

using tavisk::testing::failure;

struct PrintedPage {
  std::string name;
  cv::Mat gray;
  std::vector<std::string> rows;
};

std::vector<PrintedPage> flatPages(const std::filesystem::path& folder, int spreads) {
  std::vector<PrintedPage> pages;
  for (int s = 0; s < spreads; ++s) {
    const std::filesystem::path record = folder / ("spread_0" + std::to_string(s) + ".json");
    std::ifstream in(record);
    if (!in) ADD_FAILURE() << record << " is missing";
    const nlohmann::json spread = nlohmann::json::parse(in);
    for (const nlohmann::json& page : spread["pages"]) {
      const std::string name = page["flat_image"];
      pages.push_back({name, cv::imread((folder / name).string(), cv::IMREAD_GRAYSCALE),
                       page["text"].get<std::vector<std::string>>()});
    }
  }
  return pages;
}

std::unique_ptr<TextRecognizer> realRecognizer() {
  const std::filesystem::path model = TAVISK_RECOGNIZER_MODEL;
  if (!std::filesystem::exists(model)) {
    ADD_FAILURE() << model << " is missing: run scripts/bootstrap, then build "
                  << "tavisk_recognizer_model";
    return nullptr;
  }
  return std::make_unique<TextRecognizer>(model);
}

size_t editDistance(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  std::vector<size_t> previous(b.size() + 1), current(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (size_t j = 1; j <= b.size(); ++j)
      current[j] = std::min(
          {previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
    std::swap(previous, current);
  }
  return previous[b.size()];
}

struct Score {
  size_t truthRows = 0, foundRows = 0, truthCharacters = 0, errors = 0;
};

// Each printed row takes the observed row that reads closest to it (each observed row once); a
// row read with more than half its characters wrong, or not at all, counts as missed and all its
// characters as errors.
Score score(const std::vector<std::string>& printed, const TextObservations& observed) {
  Score s;
  std::vector<std::vector<uint32_t>> read;
  for (const ObservedTextRow& row : observed.rows) read.push_back(utf8CodePoints(rowText(row)));
  std::vector<bool> taken(read.size(), false);
  for (const std::string& text : printed) {
    const std::vector<uint32_t> truth = utf8CodePoints(text);
    s.truthRows += 1;
    s.truthCharacters += truth.size();
    size_t best = truth.size(), bestRow = read.size();
    for (size_t r = 0; r < read.size(); ++r) {
      if (taken[r]) continue;
      const size_t distance = editDistance(truth, read[r]);
      if (distance < best) {
        best = distance;
        bestRow = r;
      }
    }
    if (bestRow < read.size() && 2 * best <= truth.size()) {
      taken[bestRow] = true;
      s.foundRows += 1;
      s.errors += best;
    } else {
      s.errors += truth.size();
    }
  }
  return s;
}

TEST(ChinesePageReading, GlyphGridReadsPrintedRows) {
  const std::unique_ptr<TextRecognizer> recognizer = realRecognizer();
  ASSERT_TRUE(recognizer);
  Score total;
  for (const PrintedPage& page : flatPages(TAVISK_CJK_SPREAD_DIR, 2)) {
    ASSERT_FALSE(page.gray.empty()) << page.name;
    const TextObservations observed = observeGlyphGrid(page.gray, *recognizer);
    const Score s = score(page.rows, observed);
    std::cout << page.name << ": " << s.foundRows << " of " << s.truthRows << " rows, character "
              << "error " << static_cast<double>(s.errors) / s.truthCharacters << "\n";
    total.truthRows += s.truthRows;
    total.foundRows += s.foundRows;
    total.truthCharacters += s.truthCharacters;
    total.errors += s.errors;
  }
  ASSERT_EQ(total.truthRows > 0, true);
  const double found = static_cast<double>(total.foundRows) / total.truthRows;
  const double error = static_cast<double>(total.errors) / total.truthCharacters;
  RecordProperty("rows_found", std::to_string(found));
  RecordProperty("character_error", std::to_string(error));
  std::cout << "all pages: rows found " << found << ", character error " << error << "\n";
  EXPECT_GE(found, 0.9);
  EXPECT_LE(error, 0.10);
}

TEST(ChinesePageReading, SurfaceInputTakesChinesePagesAndRefusesLatinOnes) {
  const std::unique_ptr<TextRecognizer> recognizer = realRecognizer();
  ASSERT_TRUE(recognizer);
  const auto surfaceInput = [&](const cv::Mat& gray) {
    const cv::Mat coverage(gray.size(), CV_8UC1, cv::Scalar(255));
    const TextObservations observed = observeFullPageText(gray, coverage, *recognizer);
    cv::FileStorage document("surface-input.json", cv::FileStorage::WRITE |
                                                       cv::FileStorage::MEMORY |
                                                       cv::FileStorage::FORMAT_JSON);
    writeSurfaceInput(observed, 1, document);
  };
  for (const PrintedPage& page : flatPages(TAVISK_CJK_SPREAD_DIR, 2))
    EXPECT_EQ(failure([&] { surfaceInput(page.gray); }), "") << page.name;
  const std::vector<PrintedPage> latin = flatPages(TAVISK_REALISTIC_SPREAD_DIR, 1);
  ASSERT_FALSE(latin.empty());
  EXPECT_EQ(failure([&] { surfaceInput(latin[0].gray); }), "too little reliable body text");
}

}  // namespace
}  // namespace quendal::bookscan::native_observation
