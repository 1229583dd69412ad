/*
 * Exercises the C interface of the book engine, where calls return 0 for success and 1 for
 * refusal, write their reason into a caller's buffer and hand out results that the caller must
 * destroy. One group of tests covers creating engines, another runs small photos through a shared
 * engine and reads the results, and the last turns a grey page into a binary image. Error buffers
 * mostly start as "stale", so a test can tell a written or cleared text from an untouched one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "tavisk/tavisk.h"

namespace {

constexpr const char* kBadProcessArguments = "Invalid image, engine, layout or result argument";
constexpr const char* kShortBuffer = "Image buffer is too small for dimensions and stride";

// The engine is created once for the whole suite, while the photo, the result and the error buffer
// are new for each test. A test must therefore leave the engine usable for the next one.
class BookEngineInterfaceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char error[256];
    engine = qd_book_create(nullptr, 2, error, sizeof error);
    ASSERT_NE(engine, nullptr) << error;
  }
  static void TearDownTestSuite() {
    qd_book_destroy(engine);
    engine = nullptr;
  }

  static qd_book_engine* engine;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(64 * 48 * 3, 128);
  // Points into pixels, which must stay declared before it because members are initialised in
  // declaration order.
  qd_book_image image{pixels.data(), pixels.size(), 64, 48, 64 * 3, QD_BOOK_BGR};
  qd_book_result* result = nullptr;
  char error[256] = "stale";

  // Overwrites the result pointer without freeing what it held. A test that processes successfully
  // twice has to destroy the first result itself; TearDown frees just the last one.
  int32_t process(const qd_book_image& input, uint32_t layout) {
    return qd_book_process(engine, &input, layout, &result, error, sizeof error);
  }
  void TearDown() override { qd_book_result_destroy(result); }
};

qd_book_engine* BookEngineInterfaceTest::engine = nullptr;

TEST(BookEngineCreate, ThreadCountIsChecked) {
  // The values next to the allowed range on both sides; the upper limit of 64 itself is accepted
  // below.
  for (uint32_t threads : {0u, 65u}) {
    char error[64] = "stale";
    EXPECT_EQ(qd_book_create("", threads, error, sizeof error), nullptr) << threads;
    EXPECT_STREQ(error, "threads must be 1..64");
  }
  char shortBuffer[8];
  EXPECT_EQ(qd_book_create(nullptr, 0, shortBuffer, sizeof shortBuffer), nullptr);
  // Eight bytes hold seven characters and the terminator, so the text is cut off after "threads".
  EXPECT_STREQ(shortBuffer, "threads");
  EXPECT_EQ(qd_book_create(nullptr, 0, nullptr, 0), nullptr);
  char error[64] = "stale";
  qd_book_engine* engine = qd_book_create(nullptr, 64, error, sizeof error);
  EXPECT_NE(engine, nullptr);
  // Success clears the buffer, so a caller can tell an old error from a new one.
  EXPECT_STREQ(error, "");
  qd_book_destroy(engine);
  qd_book_destroy(nullptr);
}

TEST(BookEngineCreate, ModelFolderMustBeAFolder) {
  // The process id keeps test runs that happen at the same time out of each other's folders.
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                        ("book-engine-folders-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch / "models");
  std::ofstream(scratch / "detector.onnx") << "not a folder";
  const std::string missing = (scratch / "absent").string();
  const std::string file = (scratch / "detector.onnx").string();
  // These bytes cannot occur in UTF-8. The path does not exist either, so the expected text also
  // shows that the encoding is checked before the folder is looked up, and it leaves the name out.
  const std::string nonUtf8 = (scratch / "\xff\xfe").string();
  struct Case {
    std::string folder;
    std::string error;  // empty: an engine comes back
  } const cases[] = {
      {missing, "Model folder not found: " + missing},
      {file, "Model folder is not a folder: " + file},
      {"/dev/null", "Model folder is not a folder: /dev/null"},
      {nonUtf8, "Model folder is not valid UTF-8"},
      {(scratch / "models").string(), ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    char error[512] = "stale";
    qd_book_engine* engine = qd_book_create(c.folder.c_str(), 2, error, sizeof error);
    EXPECT_EQ(engine != nullptr, c.error.empty()) << c.folder;
    EXPECT_EQ(std::string(error), c.error) << c.folder;
    qd_book_destroy(engine);
  }
  std::filesystem::remove_all(scratch);
}

TEST_F(BookEngineInterfaceTest, BadArgumentsAreRefused) {
  struct Case {
    const char* name;
    qd_book_image image;
    uint32_t layout;
  };
  qd_book_image noData = image;
  noData.data = nullptr;
  qd_book_image narrow = image;
  narrow.width = 1;
  qd_book_image tall = image;
  // The buffer is far too short for this height as well, but the argument error must win:
  // dimensions are checked before the buffer's size.
  tall.height = 32767;
  qd_book_image order = image;
  order.channel_order = 2;
  const Case cases[] = {{"no data", noData, 0},
                        {"width 1", narrow, 0},
                        {"height 32767", tall, 0},
                        {"channel order 2", order, 0},
                        {"layout 3", image, 3}};
  for (const Case& c : cases) {
    // Reset for each case, so a text left by the previous one cannot pass the check.
    std::strcpy(error, "stale");
    EXPECT_EQ(process(c.image, c.layout), 1) << c.name;
    EXPECT_STREQ(error, kBadProcessArguments) << c.name;
    EXPECT_EQ(result, nullptr) << c.name;
  }
  EXPECT_EQ(qd_book_process(nullptr, &image, 0, &result, error, sizeof error), 1);
  EXPECT_EQ(qd_book_process(engine, nullptr, 0, &result, error, sizeof error), 1);
  EXPECT_EQ(qd_book_process(engine, &image, 0, nullptr, error, sizeof error), 1);
  EXPECT_STREQ(error, kBadProcessArguments);
}

TEST_F(BookEngineInterfaceTest, ShortBuffersAreRefused) {
  qd_book_image narrowStride = image;
  // A row needs 192 bytes, and a stride of 191 would make rows overlap.
  narrowStride.stride = 3 * 64 - 1;
  qd_book_image shortLength = image;
  // The last row needs no padding, so the minimum is 192 + 192 * 47 = 9216 bytes and this is one
  // less.
  shortLength.length = 3 * 64 + shortLength.stride * 47 - 1;
  qd_book_image overflowing = image;
  // 47 strides of this size exceed 64 bits. A product that wrapped around would seem to fit into
  // the huge length, so the check has to notice the overflow itself.
  overflowing.stride = std::numeric_limits<uint64_t>::max() / 4;
  overflowing.length = std::numeric_limits<uint64_t>::max();
  for (const qd_book_image& input : {narrowStride, shortLength, overflowing}) {
    std::strcpy(error, "stale");
    EXPECT_EQ(process(input, 0), 1);
    EXPECT_STREQ(error, kShortBuffer);
  }
  qd_book_image exact = image;
  exact.length = 3 * 64 + exact.stride * 47;
  EXPECT_EQ(process(exact, 0), 0) << error;
}

// A progress callback that runs its own engine again would wait for itself: it is refused.
TEST_F(BookEngineInterfaceTest, ProgressCallbackCannotRunItsOwnEngine) {
  // Carries the inner call's input and outcome through the callback's user pointer, since a lambda
  // passed as a C function pointer cannot capture anything.
  struct Nested {
    qd_book_image image;
    int32_t status = -1;
    qd_book_result* result = nullptr;
    char error[256] = "stale";
  } nested{image};
  const auto callback = [](const char*, void* user) {
    auto& call = *static_cast<Nested*>(user);
    // Progress is reported more than once; -1 means that the inner call has not been tried yet, so
    // just the first report makes it.
    if (call.status != -1) return;
    call.status =
        qd_book_process(engine, &call.image, 0, &call.result, call.error, sizeof call.error);
  };
  qd_bookscan_set_control(nullptr, 0, callback, &nested);
  const int32_t status = process(image, QD_BOOK_LAYOUT_AUTOMATIC);
  // Cleared before the second run below, which must not call back into the nested call again.
  qd_bookscan_clear_control();
  // The refusal concerns the inner call alone, and the outer run finishes normally.
  EXPECT_EQ(status, 0) << error;
  EXPECT_EQ(nested.status, 1);
  EXPECT_STREQ(nested.error,
               "The book engine is already processing on this thread: a progress callback cannot "
               "run it again");
  EXPECT_EQ(nested.result, nullptr);
  // The engine is free again afterwards.
  qd_book_result_destroy(result);
  result = nullptr;
  EXPECT_EQ(process(image, QD_BOOK_LAYOUT_AUTOMATIC), 0) << error;
}

TEST_F(BookEngineInterfaceTest, UnfoundPageKeepsThePhotoInTheResult) {
  for (int i = 0; i < 64 * 48; ++i) pixels[3 * i] = 10;  // blue channel
  // Read as RGB, the first byte of each pixel is red, so the value 10 must come out as the third
  // byte of the BGR page.
  image.channel_order = QD_BOOK_RGB;
  // The status says that the call worked. Whether a page was found is a separate answer, read from
  // the result below.
  ASSERT_EQ(process(image, QD_BOOK_LAYOUT_AUTOMATIC), 0) << error;
  ASSERT_NE(result, nullptr);
  EXPECT_STREQ(error, "");
  EXPECT_EQ(qd_book_result_success(result), 0);
  EXPECT_EQ(qd_book_result_used_fallback(result), 1);
  EXPECT_GT(std::strlen(qd_book_result_message(result)), 0u);
  ASSERT_EQ(qd_book_result_page_count(result), 1);
  qd_book_image page;
  ASSERT_EQ(qd_book_result_page(result, 0, &page), 0);
  EXPECT_EQ(page.width, 64);
  EXPECT_EQ(page.height, 48);
  EXPECT_EQ(page.channel_order, QD_BOOK_BGR);
  EXPECT_EQ(page.length, page.stride * 47 + 3 * 64);
  EXPECT_EQ(page.data[2], 10);  // red in, so the third byte of a BGR pixel
  EXPECT_EQ(page.data[0], 128);
  qd_book_float_plane coverage;
  ASSERT_EQ(qd_book_result_coverage(result, 0, &coverage), 0);
  EXPECT_EQ(coverage.width, 64);
  EXPECT_EQ(coverage.data[0], 1.0f);
  const float* grid = nullptr;
  int32_t width = 0, height = 0;
  uint64_t stride = 0;
  // The page did not come from the model, so there is no grid to hand out.
  EXPECT_EQ(qd_book_result_grid(result, 0, &grid, &width, &height, &stride), 1);
  EXPECT_EQ(qd_book_result_page(result, 1, &page), 1);
  // The earlier successful read had filled this pointer, so null shows that a refused read clears
  // the output.
  EXPECT_EQ(page.data, nullptr);
  EXPECT_EQ(qd_book_result_page_used_model(result, 0), 0);
}

// Without a result the answers lean to the cautious side: review needed, content at risk and the
// whole page invalid, but no success and no pages.
TEST(BookEngineResult, NullAndOutOfRangeReadsGiveTheirDefaults) {
  EXPECT_STREQ(qd_book_result_message(nullptr), "Invalid result");
  EXPECT_EQ(qd_book_result_needs_review(nullptr), 1);
  EXPECT_EQ(qd_book_result_used_fallback(nullptr), 1);
  EXPECT_EQ(qd_book_result_success(nullptr), 0);
  EXPECT_EQ(qd_book_result_is_partial(nullptr), 0);
  EXPECT_EQ(qd_book_result_elapsed_ms(nullptr), 0.0);
  EXPECT_EQ(qd_book_result_page_count(nullptr), 0);
  EXPECT_EQ(qd_book_result_page_invalid_fraction(nullptr, 0), 1.0);
  EXPECT_EQ(qd_book_result_page_content_risk(nullptr, 0), 1);
  EXPECT_EQ(qd_book_result_page_used_model(nullptr, 0), 0);
  EXPECT_EQ(qd_book_result_outline(nullptr, -1, nullptr, 0), 0);
  EXPECT_EQ(qd_book_result_page(nullptr, 0, nullptr), 1);
  qd_book_result_destroy(nullptr);
}

TEST_F(BookEngineInterfaceTest, PageIndicesAndOutlinesAreBounded) {
  ASSERT_EQ(process(image, QD_BOOK_LAYOUT_SINGLE_PAGE), 0) << error;
  // Taken from the result, so the index just past the end is tested however many pages come back.
  const auto count = static_cast<int32_t>(qd_book_result_page_count(result));
  for (int32_t index : {-1, count}) {
    EXPECT_EQ(qd_book_result_page_invalid_fraction(result, index), 1.0) << index;
    EXPECT_EQ(qd_book_result_page_content_risk(result, index), 1) << index;
  }
  EXPECT_EQ(qd_book_result_outline(result, -2, nullptr, 0), 0);
  EXPECT_EQ(qd_book_result_outline(result, count, nullptr, 0), 0);
}

class BookBinarizeTest : public ::testing::Test {
 protected:
  std::vector<uint8_t> grey = std::vector<uint8_t>(80 * 60, 230);
  qd_book_gray_image page{grey.data(), grey.size(), 80, 60, 80};
  qd_book_binary* binary = nullptr;
  char error[128] = "stale";

  void SetUp() override {
    // Draws a dark bar over rows 20 to 23 and columns 10 to 69 on the light page.
    for (int y = 20; y < 24; ++y) std::memset(&grey[y * 80 + 10], 20, 60);
  }
  void TearDown() override { qd_book_binary_destroy(binary); }
  // Frees the previous image and resets the pointer first, so repeated calls do not leak and a
  // refused call can be seen to leave it null.
  int32_t binarize(const qd_book_gray_image* coverage, const qd_book_enhancement* enhancement) {
    qd_book_binary_destroy(binary);
    binary = nullptr;
    return qd_book_binarize(&page, coverage, enhancement, &binary, error, sizeof error);
  }
};

TEST_F(BookBinarizeTest, StrengthsMustBeFiniteWithinOneUnit) {
  // NaN needs its own case because it compares false with both limits, so a plain range test would
  // let it pass.
  for (float strength : {std::nanf(""), -0.01f, 1.01f}) {
    const qd_book_enhancement enhancement{0.5f, strength, 0.5f, 1};
    EXPECT_EQ(binarize(nullptr, &enhancement), 1) << strength;
    EXPECT_STREQ(error, "Enhancement strengths must be finite [0,1]");
    EXPECT_EQ(binary, nullptr);
  }
  for (float strength : {0.0f, 1.0f}) {
    const qd_book_enhancement enhancement{strength, strength, strength, 0};
    EXPECT_EQ(binarize(nullptr, &enhancement), 0) << error;
  }
}

TEST_F(BookBinarizeTest, BinaryImageIsHandedOut) {
  ASSERT_EQ(binarize(nullptr, nullptr), 0) << error;
  qd_book_gray_image out;
  ASSERT_EQ(qd_book_binary_image(binary, &out), 0);
  EXPECT_EQ(out.width, 80);
  EXPECT_EQ(out.height, 60);
  EXPECT_EQ(out.length, out.stride * 59 + 80);
  // Row 22, column 40 lies inside the dark bar, and row 50 is well below it.
  EXPECT_EQ(out.data[22 * out.stride + 40], 0);    // ink
  EXPECT_EQ(out.data[50 * out.stride + 40], 255);  // paper
  EXPECT_EQ(qd_book_binary_image(nullptr, &out), 1);
  EXPECT_EQ(out.data, nullptr);
  EXPECT_EQ(qd_book_binary_image(binary, nullptr), 1);
}

TEST_F(BookBinarizeTest, CoverageMustMatchThePage) {
  std::vector<uint8_t> plane(80 * 60, 255);
  // The buffer itself is long enough; the height of 59 against the page's 60 is the one mismatch.
  const qd_book_gray_image shortCoverage{plane.data(), plane.size(), 80, 59, 80};
  EXPECT_EQ(binarize(&shortCoverage, nullptr), 1);
  EXPECT_STREQ(error, "Invalid grayscale image, coverage or result");
  const qd_book_gray_image coverage{plane.data(), plane.size(), 80, 60, 80};
  EXPECT_EQ(binarize(&coverage, nullptr), 0) << error;
  // Now the page is at fault: 4799 bytes are one too few for 80 x 60, and the refusal has the same
  // text.
  page.length -= 1;
  EXPECT_EQ(binarize(nullptr, nullptr), 1);
  EXPECT_STREQ(error, "Invalid grayscale image, coverage or result");
}

}  // namespace
