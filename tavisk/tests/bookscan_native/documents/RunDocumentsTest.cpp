/*
 * Checks how a run's documents are written and read back: JSON text, numeric arrays, stage times,
 * book controls, raw map bytes and PNG images. JSON cases are mostly built in an in-memory
 * cv::FileStorage, turned into text by finishJsonText or a file writer, and parsed with
 * nlohmann::json, so a strict parser judges the output rather than OpenCV's more lenient one.
 * Tests that touch the disk run on the RunFolder fixture, which gives each of them an empty
 * directory and removes it afterwards. Expected failures are caught as std::runtime_error and
 * compared by exact message, so rewording a message breaks these tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <sstream>

#include "bookscan/native/documents/RunArtefacts.h"
#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/documents/StageTimer.h"

namespace quendal::bookscan::native_spread {
namespace {

namespace fs = std::filesystem;

// OpenCV picks the format from the extension, so the name must end in .json; with the MEMORY flag
// no file of that name is created.
cv::FileStorage writer() {
  return cv::FileStorage("memory.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
}

std::string filtered(std::string_view text) {
  std::ostringstream out;
  filterJsonText(out, text);
  return out.str();
}

std::string readFile(const fs::path& path) {
  // Binary mode keeps line ends untranslated, so byte counts and memcmp against the file are
  // exact.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Owns one scratch directory per test. Derived tests refer to paths below it, and use the
// subfolder "missing", which nothing creates, to provoke write errors.
class RunFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name keeps the folders of different tests apart. The path is stored once, so
    // TearDown removes exactly what SetUp made.
    folder_ =
        fs::temp_directory_path() /
        ("run-documents-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of a run that ended before TearDown could satisfy an existence check; remove_all
    // accepts a path that does not exist.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST(JsonTextFilter, ReescapesWhatOpenCvLeavesInvalid) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"escaped quote loses its backslash", R"({"a": "a\'b"})", R"({"a": "a'b"})"},
      {"control byte inside a string", std::string("{\"a\": \"x\x01y\"}"), R"({"a": "x\u0001y"})"},
      {"escaped double quote keeps the string open", "{\"a\": \"q\\\"\x1f\"}",
       R"({"a": "q\"\u001f"})"},
      {"escaped backslash then a control byte", "{\"a\": \"\\\\\x1b\"}", R"({"a": "\\\u001b"})"},
      {"control bytes outside strings pass", "{\n\t\"a\": 1\n}", "{\n\t\"a\": 1\n}"},
      {"UTF-8 passes", "{\"a\": \"\xe4\xb9\xa6\"}", "{\"a\": \"\xe4\xb9\xa6\"}"},
      {"a final backslash stays", "\"\\", "\"\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(filtered(c.in), c.out) << c.name;
}

TEST(JsonTextFilter, FailedStreamIsAnError) {
  std::ostringstream out;
  // An ostringstream does not throw by default, so with badbit set the writes fail silently and
  // only a check of the stream state can raise the error.
  out.setstate(std::ios::badbit);
  try {
    filterJsonText(out, "{}");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Cannot write experiment JSON");
  }
}

TEST(JsonDocuments, TextsOfEveryKindSurviveAsStrictJson) {
  // A FileStorage reads a streamed string that starts with a bracket or brace as the start of a
  // structure, and drops a backslash in front of one. writeText must store such texts literally,
  // beside quotes, tabs, control bytes and UTF-8.
  const std::string texts[] = {"a'b",         "tab\there",  std::string("ctl\x01x"),
                               "[bracket",    "{brace",     "quote\"in",
                               "back\\slash", "\\[escaped", "\xe4\xb9\xa6"};
  cv::FileStorage document = writer();
  document << "list"
           << "[";
  for (const std::string& text : texts) writeText(document, {}, text);
  document << "]";
  // nlohmann's parse throws on invalid JSON, so an escape that only OpenCV understands would
  // already fail here.
  const nlohmann::json parsed = nlohmann::json::parse(finishJsonText(document));
  ASSERT_EQ(parsed["list"].size(), std::size(texts));
  for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(parsed["list"][i], texts[i]);
}

TEST(JsonDocuments, ReportNodesCopyWholeInOrder) {
  cv::FileStorage source = writer();
  source << "b" << 1 << "a" << 2.5;
  writeText(source, "t", "[x");
  source << "m"
         << "{"
         << "z"
         << "[" << 1 << "{"
         << "k" << -3 << "}"
         << "]"
         << "}";
  const std::string text = source.releaseAndGetString();
  // The nodes from parsed.root() refer to this storage, so it has to stay alive through all three
  // copies.
  cv::FileStorage parsed(text, cv::FileStorage::READ | cv::FileStorage::MEMORY);

  cv::FileStorage copy = writer();
  copy << "pages"
       << "[";
  // Copied twice as an unnamed sequence element and once below under the key "report", since a
  // FileStorage writes the two positions differently.
  copyReportNode(copy, parsed.root());
  copyReportNode(copy, parsed.root());
  copy << "]"
       << "report";
  copyReportNode(copy, parsed.root());
  // ordered_json keeps keys as they stand in the text; plain nlohmann::json sorts them, which
  // would put "a" before "b" and hide a wrong order.
  const nlohmann::ordered_json result = nlohmann::ordered_json::parse(finishJsonText(copy));
  const nlohmann::ordered_json expected =
      nlohmann::ordered_json::parse(R"({"b": 1, "a": 2.5, "t": "[x", "m": {"z": [1, {"k": -3}]}})");
  EXPECT_EQ(result["pages"][0], expected);
  EXPECT_EQ(result["pages"][1], expected);
  EXPECT_EQ(result["report"], expected);
  EXPECT_EQ(result["report"].begin().key(), "b");
}

TEST(JsonDocuments, NumericArraysHoldFiniteNumbersOnly) {
  const auto read = [](const std::string& array) {
    cv::FileStorage parsed("{\"a\": " + array + "}",
                           cv::FileStorage::READ | cv::FileStorage::MEMORY);
    return readNumericArray(parsed["a"]);
  };
  EXPECT_EQ(read("[1, 2.5, -3]"), (std::vector<double>{1, 2.5, -3}));
  EXPECT_TRUE(read("[]").empty());
  // .Inf and .Nan are OpenCV's spellings of nonfinite reals. They parse as numbers, so it is the
  // finite check that refuses them, not the type check that stops text and nested arrays. A lone 3
  // fails earlier, as it is no array.
  struct Case {
    const char* array;
    const char* message;
  } refused[] = {{"[1, \"x\"]", "Expected a numeric value"},
                 {"[1, [2]]", "Expected a numeric value"},
                 {"[1, .Inf]", "Expected a finite number"},
                 {"[.Nan]", "Expected a finite number"},
                 {"3", "Expected a numeric array"}};
  for (const Case& c : refused) {
    try {
      read(c.array);
      ADD_FAILURE() << c.array;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.message) << c.array;
    }
  }
}

TEST(JsonDocuments, PointPairsAreArraysOfTwoReals) {
  cv::FileStorage document = writer();
  document << "points";
  // 0.1f has no exact binary value, so the exact comparison below holds only if enough digits are
  // written to recover the same float.
  writePointPairs(document, {{1.5f, -2}, {0.1f, 3}});
  document << "none";
  // An empty list still has to appear as an empty array, not as null or a missing key.
  writePointPairs(document, {});
  const nlohmann::json parsed = nlohmann::json::parse(finishJsonText(document));
  ASSERT_EQ(parsed["points"].size(), 2u);
  EXPECT_EQ(parsed["points"][0][0].get<float>(), 1.5f);
  EXPECT_EQ(parsed["points"][1][0].get<float>(), 0.1f);
  EXPECT_TRUE(parsed["none"].is_array() && parsed["none"].empty());
}

TEST(StageTimerDocument, LapsInOrderRepeatsKept) {
  StageTimer timer;
  timer.lap("detect");
  timer.lap("prepare");
  timer.lap("detect");
  ASSERT_EQ(timer.laps.size(), 3u);
  // Two laps may fall on the same clock tick, so zero is allowed.
  for (const auto& lap : timer.laps) EXPECT_GE(lap.second, 0.0);
  cv::FileStorage document = writer();
  timer.write(document, "breakdown");
  const std::string text = finishJsonText(document);
  EXPECT_LT(text.find("\"detect\""), text.find("\"prepare\""));
  // The first and last positions differ only if "detect" was written twice. Searching the text
  // shows the repeat even where a parser would merge equal keys.
  EXPECT_NE(text.rfind("\"detect\""), text.find("\"detect\""));
  EXPECT_GE(secondsSince(timer.mark), 0.0);
}

TEST_F(RunFolder, JsonFileHoldsTheFilteredText) {
  cv::FileStorage document = writer();
  // OpenCV writes the apostrophe as \', which strict JSON refuses, so a successful parse shows
  // that the file holds filtered text.
  writeText(document, "source", "it's");
  writeJsonFile(folder_ / "process.json", document);
  EXPECT_EQ(nlohmann::json::parse(readFile(folder_ / "process.json"))["source"], "it's");

  cv::FileStorage other = writer();
  other << "a" << 1;
  try {
    // The parent directory does not exist, and the writer must report that instead of creating it.
    writeJsonFile(folder_ / "missing" / "process.json", other);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Cannot write experiment JSON");
  }
}

TEST_F(RunFolder, BookControlsAreReadFromTheWritersOwnText) {
  cv::FileStorage document = writer();
  writeText(document, "label", std::string("a\x01'b"));
  document << "weight" << 0.25;
  cv::FileStorage controls;
  writeBookControls(controls, document, folder_, "controls.json");
  ASSERT_TRUE(controls.isOpened());
  // The label has to survive on two routes: through OpenCV from the returned storage, and through
  // the strict parser from the file, where the control byte must be escaped.
  EXPECT_EQ(static_cast<std::string>(controls["label"]), std::string("a\x01'b"));
  EXPECT_EQ(static_cast<double>(controls["weight"]), 0.25);
  EXPECT_EQ(nlohmann::json::parse(readFile(folder_ / "controls.json"))["label"],
            std::string("a\x01'b"));

  cv::FileStorage inMemory = writer();
  inMemory << "weight" << 2;
  cv::FileStorage read;
  // With an empty folder the controls still come back readable, but no file is written. The check
  // below looks in the working directory, where an empty folder joined with the name would point.
  writeBookControls(read, inMemory, {}, "unused.json");
  EXPECT_EQ(static_cast<int>(read["weight"]), 2);
  EXPECT_FALSE(fs::exists("unused.json"));

  cv::FileStorage failing = writer();
  failing << "weight" << 2;
  try {
    writeBookControls(read, failing, folder_ / "missing", "controls.json");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Cannot write book controls");
  }
}

TEST_F(RunFolder, CameraMapIsTheRawCellBytes) {
  cv::Mat map(2, 3, CV_32FC2);
  // 2 rows of 3 cells with 2 floats each make 12 floats, or 48 bytes. A freshly created matrix is
  // continuous, so one pointer reaches them all.
  for (int i = 0; i < 12; ++i) map.ptr<float>()[i] = static_cast<float>(i) + 0.5f;
  writeCameraMap(folder_ / "map.f32", map);
  const std::string bytes = readFile(folder_ / "map.f32");
  ASSERT_EQ(bytes.size(), 48u);
  EXPECT_EQ(std::memcmp(bytes.data(), map.data, 48), 0);

  cv::Mat wide(2, 6, CV_32FC2, cv::Scalar(1, 2));
  try {
    // Each row of this view uses 24 of the parent's 48 bytes, so its rows are not adjacent in
    // memory and the map is refused.
    writeCameraMap(folder_ / "roi.f32", wide(cv::Rect(1, 0, 3, 2)));
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Cannot write camera map");
  }
}

TEST_F(RunFolder, PngImagesReadBackAsWritten) {
  SampledPage images;
  images.page.create(5, 7, CV_8UC3);
  // The upper bound of randu is exclusive, so this covers 0 to 255. PNG is lossless, which is why
  // the comparison below demands a difference of 0.
  cv::randu(images.page, 0, 256);
  images.gray.create(5, 7, CV_8UC1);
  cv::randu(images.gray, 0, 256);
  images.coverage = cv::Mat(5, 7, CV_8UC1, cv::Scalar(200));
  writePageImages(folder_, images);
  // IMREAD_UNCHANGED keeps the stored channel count; the default flag would expand the gray image
  // to three channels.
  const cv::Mat page = cv::imread((folder_ / "page.png").string(), cv::IMREAD_UNCHANGED);
  const cv::Mat gray = cv::imread((folder_ / "gray.png").string(), cv::IMREAD_UNCHANGED);
  ASSERT_EQ(page.type(), CV_8UC3);
  ASSERT_EQ(gray.type(), CV_8UC1);
  EXPECT_EQ(cv::norm(page, images.page, cv::NORM_INF), 0);
  EXPECT_EQ(cv::norm(gray, images.gray, cv::NORM_INF), 0);
  EXPECT_TRUE(fs::exists(folder_ / "coverage.png"));

  const fs::path floatImage = folder_ / "float.png";
  try {
    // PNG stores integer samples, so float pixels must be refused, with the path in the message,
    // rather than converted silently.
    writePng(floatImage, cv::Mat(2, 2, CV_32F));
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot encode: " + floatImage.string());
  }
  const fs::path unwritable = folder_ / "missing" / "page.png";
  try {
    // The same gray image was encoded above, so this failure can only come from the path and has
    // its own message.
    writePng(unwritable, images.gray);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot write: " + unwritable.string());
  }
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
