// The text observations on photographed Chinese pages, read with the real recognition model:
// pages drawn by tools/make_book_spreads.py --cjk apart from this code, scored against the
// text they were printed with.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "Refusal.h"
#include "bookscan/native/observations/FullPageTextObservations.h"
#include "bookscan/native/observations/GlyphGridObservations.h"
#include "bookscan/native/observations/ObservationDocuments.h"
#include "bookscan/native/observations/ReferenceResize.h"
#include "core/onnx/Session.h"

namespace quendal::bookscan::native_observation {
namespace {

using tavisk::testing::failure;

// A page of a spread without the camera's bending, with the UTF-8 text of its printed rows as
// ground truth.
struct PrintedPage {
  std::string name;
  cv::Mat gray;
  std::vector<std::string> rows;
};

std::vector<PrintedPage> flatPages(const std::filesystem::path& folder, int spreads) {
  std::vector<PrintedPage> pages;
  for (int s = 0; s < spreads; ++s) {
    // The zero in the name is fixed, so the spreads asked for must have one-digit numbers.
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

// ASSERT macros need a function returning void, so a missing model is recorded as a failure here
// and reported to the caller as null; each test stops on that before it uses the recogniser.
std::unique_ptr<TextRecognizer> realRecognizer() {
  const std::filesystem::path model = TAVISK_RECOGNIZER_MODEL;
  if (!std::filesystem::exists(model)) {
    ADD_FAILURE() << model << " is missing: run scripts/bootstrap, then build "
                  << "tavisk_recognizer_model";
    return nullptr;
  }
  return std::make_unique<TextRecognizer>(model);
}

// Levenshtein distance over code points, so that a wrong Chinese character costs one edit and not
// one for each of its UTF-8 bytes. Only two rows of the table are kept; previous[j] is the cost of
// turning the first i - 1 entries of a into the first j of b.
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
  // The last swap has moved the finished row into previous; with an empty a the loop never runs
  // and the answer is b's length.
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
    // The search starts from the cost of missing the row altogether, so an observed row counts
    // only if it is closer than that; bestRow equal to read.size() means none was. Rows are taken
    // greedily in printed order, and ties go to the earlier observed row.
    size_t best = truth.size(), bestRow = read.size();
    for (size_t r = 0; r < read.size(); ++r) {
      if (taken[r]) continue;
      const size_t distance = editDistance(truth, read[r]);
      if (distance < best) {
        best = distance;
        bestRow = r;
      }
    }
    // A row of 10 characters is found with up to 5 errors and missed with 6. The index check comes
    // first because an empty printed row finds no candidate yet would pass the second condition
    // with 0 <= 0.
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
    // Counts are summed and divided once at the end, so a page weighs by its rows and characters;
    // a mean of the pages' rates would let a short page count as much as a full one.
    total.truthRows += s.truthRows;
    total.foundRows += s.foundRows;
    total.truthCharacters += s.truthCharacters;
    total.errors += s.errors;
  }
  // Stops before the divisions below when no printed row was loaded.
  ASSERT_EQ(total.truthRows > 0, true);
  const double found = static_cast<double>(total.foundRows) / total.truthRows;
  const double error = static_cast<double>(total.errors) / total.truthCharacters;
  RecordProperty("rows_found", std::to_string(found));
  RecordProperty("character_error", std::to_string(error));
  std::cout << "all pages: rows found " << found << ", character error " << error << "\n";
  EXPECT_GE(found, 0.9);
  EXPECT_LE(error, 0.10);
}

// The greedy decoding's time steps and values of row k of a [N, steps, classes] output.
void decodedSteps(const float* scores, int64_t steps, int64_t classes, std::vector<int32_t>& at,
                  std::vector<float>& values) {
  // No class has the number -1, so the first step counts whenever it is not blank.
  int64_t previous = -1;
  for (int64_t t = 0; t < steps; ++t) {
    const float* step = scores + t * classes;
    const int64_t best = std::max_element(step, step + classes) - step;
    // Class 0 is the blank. A class is taken at the first step of its run only: best classes 0, 3,
    // 3, 0, 3 give the steps 1 and 4.
    if (best != 0 && best != previous) {
      at.push_back(static_cast<int32_t>(t));
      values.push_back(step[best]);
    }
    // Blanks are remembered too, which lets the same character follow itself once a blank has come
    // between.
    previous = best;
  }
}

// The recogniser reads each row alone in a tensor of its batch's width. That is the same as the
// batch in one run only while the runtime computes each row of a batch apart from the others:
// every batch of a page's rows in one run of the model, against what the recogniser reads.
TEST(ChinesePageReading, ARowAloneInItsBatchWidthReadsAsInItsBatch) {
  const std::unique_ptr<TextRecognizer> recognizer = realRecognizer();
  ASSERT_TRUE(recognizer);
  const PrintedPage page = flatPages(TAVISK_CJK_SPREAD_DIR, 1).at(0);
  const TextObservations observed = observeGlyphGrid(page.gray, *recognizer);
  cv::Mat colour;
  cv::cvtColor(observed.readingGray, colour, cv::COLOR_GRAY2BGR);
  std::vector<cv::Mat> rows;
  // These crops are views into colour, which must stay alive and unchanged as long as they are
  // used.
  for (const ObservedTextRow& row : observed.rows) rows.push_back(colour(row.crop));
  // Twelve rows make at least two batches of six.
  ASSERT_GE(rows.size(), 12u);
  const auto aspect = [](const cv::Mat& row) { return static_cast<double>(row.cols) / row.rows; };
  // Batches of six are cut from this order below, so each holds rows of similar aspect and little
  // padding. The sort comes before the recogniser's call because its results are compared by index
  // with the rows of this list.
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const cv::Mat& a, const cv::Mat& b) { return aspect(a) < aspect(b); });
  const std::vector<RecognizedTextRow> read = recognizer->recognize(rows);

  const tavisk::onnx::Environment environment(ORT_LOGGING_LEVEL_WARNING, "batch-check");
  tavisk::onnx::SessionSettings settings = tavisk::onnx::sequentialSettingsWithoutSpinning(1);
  settings.entriesAfterIntraOpThreads = false;
  tavisk::onnx::Session session(environment, TAVISK_RECOGNIZER_MODEL, settings);
  // The names are held as strings here because the pointer arrays below refer to their characters
  // until the last run.
  const std::string inputName = session.inputName(0), outputName = session.outputName(0);
  const char* inputNames[] = {inputName.c_str()};
  const char* outputNames[] = {outputName.c_str()};
  int paddedRows = 0;
  for (size_t begin = 0; begin < rows.size(); begin += 6) {
    // The last batch may be smaller: 14 rows make batches of 6, 6 and 2.
    const size_t count = std::min<size_t>(6, rows.size() - begin);
    // A batch is as wide as its widest row at height 48, but at least about 320: a widest aspect
    // of 10.5 gives 504.
    double widest = 320.0 / 48.0;
    for (size_t k = begin; k < begin + count; ++k) widest = std::max(widest, aspect(rows[k]));
    const int width = static_cast<int>(widest * 48);
    const size_t plane = size_t{48} * static_cast<size_t>(width);
    // Columns to the right of a row's own width keep this zero, the value a middle grey has after
    // the scaling below.
    std::vector<float> input(count * 3 * plane, 0.0f);
    for (size_t k = 0; k < count; ++k) {
      // The batch's width is cut down to a whole number while the row's own is rounded up, so the
      // widest row can exceed it by one: aspect 10.01 gives 480 against 481. The cap keeps the
      // copy below from running into the next line of the plane.
      const int own = std::min(static_cast<int>(std::ceil(aspect(rows[begin + k]) * 48)), width);
      // Counts the rows padded because of a wider neighbour; those of 320 or less would be padded
      // by the minimum width anyway.
      paddedRows += own < width && own > 320 ? 1 : 0;
      const cv::Mat resized = referenceTextResize(rows[begin + k], {own, 48});
      // Turns interleaved pixels into one plane for each channel, in the image's own channel
      // order, and maps 0..255 to -1..1.
      for (int y = 0; y < 48; ++y)
        for (int c = 0; c < 3; ++c)
          for (int x = 0; x < own; ++x)
            input[(k * 3 + static_cast<size_t>(c)) * plane + static_cast<size_t>(y) * width + x] =
                (static_cast<float>(resized.at<cv::Vec3b>(y, x)[c]) / 255.0f - 0.5f) / 0.5f;
    }
    const int64_t shape[] = {static_cast<int64_t>(count), 3, 48, width};
    const tavisk::onnx::Tensor tensor = tavisk::onnx::Tensor::overFloats(input, shape);
    const tavisk::onnx::Tensor* inputs[] = {&tensor};
    const std::vector<tavisk::onnx::Tensor> outputs = session.run(inputNames, inputs, outputNames);
    // The output is [rows, steps, classes], so row k starts at k * steps * classes.
    const int64_t steps = outputs.at(0).info().shape[1], classes = outputs[0].info().shape[2];
    for (size_t k = 0; k < count; ++k) {
      std::vector<int32_t> at;
      std::vector<float> values;
      decodedSteps(outputs[0].floatData() + static_cast<int64_t>(k) * steps * classes, steps,
                   classes, at, values);
      EXPECT_EQ(read[begin + k].steps, at) << "row " << begin + k;
      // Rows in which nothing was decoded are compared by their steps alone. The values must be
      // equal to the last bit, as any influence between a batch's rows would show there first.
      if (!values.empty()) {
        EXPECT_EQ(read[begin + k].probabilities, values) << "row " << begin + k;
      }
    }
  }
  // Without such a row the comparison would hold without ever having tested padding that comes
  // from the batch.
  EXPECT_GT(paddedRows, 0) << "no row of the page is padded by its batch";
}

TEST(ChinesePageReading, SurfaceInputTakesChinesePagesAndRefusesLatinOnes) {
  const std::unique_ptr<TextRecognizer> recognizer = realRecognizer();
  ASSERT_TRUE(recognizer);
  // Runs the observation and the writing as one step, with the whole page marked as covered, so a
  // refusal in either reaches the checks below as its message. An empty message means that nothing
  // was thrown.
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
  // A page in Latin script read with the same model must be turned down with this very message,
  // not merely fail in some way.
  const std::vector<PrintedPage> latin = flatPages(TAVISK_REALISTIC_SPREAD_DIR, 1);
  ASSERT_FALSE(latin.empty());
  EXPECT_EQ(failure([&] { surfaceInput(latin[0].gray); }), "too little reliable body text");
}

}  // namespace
}  // namespace quendal::bookscan::native_observation
