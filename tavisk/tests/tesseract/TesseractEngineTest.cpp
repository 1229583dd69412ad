// The SDK's OCR through its public header, over the Tesseract-backed engine library that the
// build places beside libtavisk.so, on pages drawn by tools/make_ocr_pages.py.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "TextErrors.h"
#include "tavisk/tavisk.h"

namespace {

// Lets a unique_ptr hand its image back through the library's own release call, so a test that
// stops early at a failed ASSERT still releases it. A null pointer never reaches this deleter.
struct ImageRelease {
  void operator()(tavisk_image* image) const { tavisk_image_release(image); }
};
using ImagePtr = std::unique_ptr<tavisk_image, ImageRelease>;

const std::filesystem::path kPages = TAVISK_TEST_PAGE_DIR;

// The page is always decoded as BGR, then at most one conversion runs, chosen by the requested
// format, so the pixels agree with the format stated in the view.
ImagePtr loadPage(const std::string& name, tavisk_image_format format = TAVISK_IMAGE_BGR) {
  cv::Mat pixels = cv::imread((kPages / name).string(), cv::IMREAD_COLOR);
  if (format == TAVISK_IMAGE_GRAY8) cv::cvtColor(pixels, pixels, cv::COLOR_BGR2GRAY);
  if (format == TAVISK_IMAGE_BGRA) cv::cvtColor(pixels, pixels, cv::COLOR_BGR2BGRA);
  if (format == TAVISK_IMAGE_RGB) cv::cvtColor(pixels, pixels, cv::COLOR_BGR2RGB);
  // The view only points into the matrix, which dies when this function returns, hence the copying
  // create call below. Freshly decoded or converted matrices have no row padding: a 100 x 50 BGR
  // page gives a stride of 300 and a size of 15000 bytes.
  const tavisk_image_view view{pixels.data,    pixels.total() * pixels.elemSize(),
                               pixels.step[0], pixels.cols,
                               pixels.rows,    format,
                               nullptr};
  tavisk_image* image = nullptr;
  // An ASSERT cannot be used here because it returns void from the enclosing function. After a
  // failure the test goes on with whatever pointer was stored.
  EXPECT_EQ(tavisk_image_create_copy(&view, &image), 0) << name;
  return ImagePtr(image);
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Latin text compares with single spaces between words; CJK text without any white space.
std::u32string normalised(const std::string& text, bool dropSpaces) {
  std::u32string kept;
  for (const char32_t c : utf8CodePoints(text)) {
    const bool space = c == U' ' || c == U'\n' || c == U'\t' || c == U'\r' || c == U'\f';
    if (!space) {
      // A space is kept only after a non-space character, which drops leading white space and
      // collapses runs: " a \n b " becomes "a b", or "ab" when dropSpaces is set.
      kept.push_back(c);
    } else if (!dropSpaces && !kept.empty() && kept.back() != U' ') {
      kept.push_back(U' ');
    }
  }
  while (!kept.empty() && kept.back() == U' ') kept.pop_back();
  return kept;
}

// Character error rate: edit distance over the length of the truth.
double characterErrorRate(const std::string& recognised, const std::string& truth, bool cjk) {
  const std::u32string a = normalised(recognised, cjk);
  const std::u32string b = normalised(truth, cjk);
  // Three edits against a truth of 200 code points give 0.015. The divisor is at least 1, so an
  // empty truth does not divide by zero, and surplus text can push the rate above 1.
  return static_cast<double>(editDistance(a, b)) /
         static_cast<double>(std::max<size_t>(b.size(), 1));
}

// Runs the reader script on the exported file and collects what it prints. Lines longer than the
// buffer arrive in pieces and are joined again; if popen fails, the text stays empty.
std::string officeText(const std::filesystem::path& path) {
  const std::string command =
      std::string(TAVISK_PYTHON) + " " + TAVISK_OFFICE_READER + " '" + path.string() + "'";
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
  std::string text;
  char buffer[4096];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get()) != nullptr) text += buffer;
  return text;
}

struct PageCase {
  const char* page;
  const char* language;
  bool cjk;
  // Exclusive limit: a rate equal to it fails.
  double maxErrorRate;
};

const PageCase kPageCases[] = {
    {"ocr_page_en", "English", false, 0.02},
    {"ocr_page_zh", "ChinesePRC", true, 0.05},
};

// TearDown runs after the test body has returned, so the ImagePtr locals are released before the
// library is uninitialised.
class TesseractEngineTest : public ::testing::Test {
 protected:
  void TearDown() override { tavisk_uninitialize(); }
};

TEST_F(TesseractEngineTest, EngineBesideTheLibraryOffersTheMappedLanguages) {
  ASSERT_EQ(tavisk_is_ocr_available(), 1);
  int count = 0;
  char** names = tavisk_get_ocr_languages(&count);
  // Copies the names into strings, so the library's array can be freed before the comparisons.
  std::vector<std::string> offered(names, names + count);
  tavisk_free_ocr_languages(names, count);
  for (const char* wanted : {"English", "ChinesePRC", "ChineseTaiwan", "Russian"}) {
    EXPECT_NE(std::find(offered.begin(), offered.end(), wanted), offered.end()) << wanted;
  }
}

TEST_F(TesseractEngineTest, DrawnPagesAreReadBackAlmostExactly) {
  for (const PageCase& c : kPageCases) {
    ImagePtr image = loadPage(std::string(c.page) + ".png");
    const tavisk_ocr_config config{c.language, TAVISK_OCR_FORMAT_TEXT, 1};
    tavisk_ocr_result* result = tavisk_ocr_image(image.get(), &config);
    // Must be fatal, since the following lines dereference the result.
    ASSERT_NE(result, nullptr) << c.page;
    EXPECT_EQ(result->success, 1);
    const std::string truth = fileText(kPages / (std::string(c.page) + ".txt"));
    // The failure message also prints the result's text, so the result is freed only after this
    // check.
    EXPECT_LT(characterErrorRate(result->text, truth, c.cjk), c.maxErrorRate) << c.page << ":\n"
                                                                              << result->text;
    tavisk_free_ocr_result(result);
  }
}

// Every pixel layout reaches the engine as a bitmap it reads (grey with its colour table).
TEST_F(TesseractEngineTest, EveryPixelLayoutIsRead) {
  const std::string truth = fileText(kPages / "ocr_page_en.txt");
  // BGR is left out because the drawn-pages test already loads its pages in that layout.
  for (const tavisk_image_format format :
       {TAVISK_IMAGE_GRAY8, TAVISK_IMAGE_BGRA, TAVISK_IMAGE_RGB}) {
    ImagePtr image = loadPage("ocr_page_en.png", format);
    const tavisk_ocr_config config{"English", TAVISK_OCR_FORMAT_TEXT, 1};
    tavisk_ocr_result* result = tavisk_ocr_image(image.get(), &config);
    ASSERT_NE(result, nullptr) << format;
    EXPECT_LT(characterErrorRate(result->text, truth, false), 0.02) << format;
    tavisk_free_ocr_result(result);
  }
}

TEST_F(TesseractEngineTest, WordAndExcelExportsHoldTheRecognisedText) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const auto folder =
      std::filesystem::temp_directory_path() / ("tavisk-office-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  ImagePtr english = loadPage("ocr_page_en.png");
  ImagePtr chinese = loadPage("ocr_page_zh.png");
  const std::string truth = fileText(kPages / "ocr_page_en.txt");
  for (const auto& [format, name] : {std::pair{TAVISK_OCR_FORMAT_WORD, "page.docx"},
                                     std::pair{TAVISK_OCR_FORMAT_EXCEL, "page.xlsx"}}) {
    const tavisk_ocr_config config{"English", format, 1};
    const auto path = folder / name;
    ASSERT_EQ(tavisk_ocr_to_file(english.get(), path.c_str(), &config), 0) << name;
    EXPECT_LT(characterErrorRate(officeText(path), truth, false), 0.02) << name;
  }
  // Two pages in one workbook, in order, each in its own language set.
  const tavisk_image* pages[] = {english.get(), chinese.get()};
  // One configuration serves both pages, so it names both languages, separated by a comma.
  const tavisk_ocr_config both{"ChinesePRC,English", TAVISK_OCR_FORMAT_EXCEL, 1};
  const auto batch = folder / "batch.xlsx";
  ASSERT_EQ(tavisk_ocr_batch_to_file(pages, 2, batch.c_str(), &both), 0);
  const std::string text = officeText(batch);
  EXPECT_LT(text.find("Document cameras"), text.find("学生们"));
  std::filesystem::remove_all(folder);
}

}  // namespace
