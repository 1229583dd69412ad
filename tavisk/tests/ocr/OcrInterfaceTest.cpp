// The OCR functions and the engine adapter over the scripted engine library.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <opencv2/core.hpp>

#include "OcrFixture.h"
#include "TestImages.h"
#include "core/Image.h"
#include "ocr/AbbyyEngine.h"
#include "ocr/OcrPage.h"
#include "ocr/OcrTempFolder.h"
#include "tavisk/tavisk_ocr.h"

namespace {

using tavisk::testing::FakeEngineTest;
using tavisk::testing::imageOf;

// Binary mode keeps line ends as written, so the comparisons see the exact bytes. A file that
// cannot be opened reads as an empty string.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Matches a whole line at any position, so unrelated lines around it do not matter.
bool logged(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

tavisk::testing::ImagePtr whitePage() {
  // cv::Mat takes rows first, so this page is 8 wide and 6 high, logged as 8x6.
  return imageOf(cv::Mat(6, 8, CV_8UC3, cv::Scalar::all(255)));
}

class OcrInterfaceTest : public FakeEngineTest {
 protected:
  tavisk_ocr_config config(const char* language, int format = 0) {
    // The struct keeps the language pointer as given, so the text must outlive the config; string
    // literals do.
    return tavisk_ocr_config{language, format, 1};
  }
};

TEST_F(OcrInterfaceTest, StartedEngineIsAvailableAndListsItsLanguages) {
  EXPECT_EQ(tavisk_is_ocr_available(), 1);
  const auto lines = log.messages("ocr");
  EXPECT_TRUE(logged(lines, "[abbyy_initialize] engine ready"));
  EXPECT_TRUE(logged(lines, "[factory] initialize=1 available=1"));
  EXPECT_EQ(lines.back(), "[tavisk_is_ocr_available] 1");

  int count = 0;
  char** names = tavisk_get_ocr_languages(&count);
  // Stops the test before names is indexed if the list came back null or short.
  ASSERT_EQ(count, 4);
  EXPECT_STREQ(names[0], "English");
  EXPECT_STREQ(names[1], "ChinesePRC");
  EXPECT_STREQ(names[3], "Russian");
  tavisk_free_ocr_languages(names, count);
  EXPECT_EQ(log.messages("ocr").back(), "[tavisk_get_ocr_languages] count=4");

  // The list is read from the engine again on each request: emptied after the start, it yields
  // null and a count of 0, replacing the 9.
  setLanguages("");
  count = 9;
  EXPECT_EQ(tavisk_get_ocr_languages(&count), nullptr);
  EXPECT_EQ(count, 0);
}

TEST_F(OcrInterfaceTest, EngineThatFailsToStartIsRetriedOnEveryCall) {
  // The status is a signed 32-bit number that the log prints as its unsigned bits: -2147467259
  // appears as 0x80004005.
  setInitialize(-2147467259, 0);
  EXPECT_EQ(tavisk_is_ocr_available(), 0);
  EXPECT_TRUE(logged(log.messages("ocr"), "[abbyy_initialize] failed hr=0x80004005"));
  // A start that fails is still followed by the engine's shutdown call.
  EXPECT_TRUE(called("DeinitializeEngine"));
  // Nothing is released in between, so the success below comes from retrying the engine object
  // already there.
  setInitialize(0, 1);
  log.clear();
  EXPECT_EQ(tavisk_is_ocr_available(), 1);
  EXPECT_TRUE(logged(log.messages("ocr"), "[factory] retry initialize=1"));
}

TEST_F(OcrInterfaceTest, RecognisesIntoTextWithTheDefaultLanguage) {
  setText("hello world\nsecond line");
  auto image = whitePage();
  // A null language stands for eng. That is handed over as the base language, but is not a name
  // the script mask knows, hence mask=2 below rather than the 32 of English.
  const tavisk_ocr_config defaults = config(nullptr);
  tavisk_ocr_result* result = tavisk_ocr_image(image.get(), &defaults);
  ASSERT_NE(result, nullptr);
  EXPECT_STREQ(result->text, "hello world\nsecond line");
  EXPECT_EQ(result->success, 1);
  EXPECT_EQ(result->reserved, nullptr);
  tavisk_free_ocr_result(result);
  EXPECT_TRUE(logged(log.messages("ocr"), "[tavisk_ocr_image] 8x6 lang=eng"));
  EXPECT_TRUE(called("recognise files=1 bases=eng mask=2"));
  EXPECT_TRUE(tempFolderEmpty());

  // No recognised text still gives a result object, with success 0, so the caller has to free it
  // as well.
  setText("");
  result = tavisk_ocr_image(image.get(), &defaults);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->success, 0);
  tavisk_free_ocr_result(result);
  EXPECT_TRUE(tempFolderEmpty());
}

TEST_F(OcrInterfaceTest, SeveralLanguagesBuildOneMergedLanguage) {
  auto image = whitePage();
  // The blank after the comma is trimmed before matching, so English is found. Its mask bit 32 and
  // the 16 of ChinesePRC make the 48 checked below.
  const tavisk_ocr_config merged = config("ChinesePRC, English");
  const auto path = output("识别结果.txt");  // UTF-8 paths reach the engine and the log as they are
  EXPECT_EQ(tavisk_ocr_to_file(image.get(), path.c_str(), &merged), 0);
  const auto lines = log.messages("ocr");
  EXPECT_TRUE(logged(lines, "[abbyy_language] requested=ChinesePRC matched=1 totalBases=1"));
  EXPECT_TRUE(logged(lines, "[abbyy_language] requested=English matched=1 totalBases=2"));
  EXPECT_TRUE(logged(lines, "[abbyy_stage] set_merged_language success hr=0x00000000"));
  EXPECT_TRUE(called("recognise files=1 bases=chi_sim+eng mask=48"));
  // The text comes from the fake engine's script as reset in SetUp; its 9 bytes are the size
  // logged in the next check.
  EXPECT_EQ(fileText(path), "fake text");
  EXPECT_TRUE(logged(lines, "[abbyy_output] verified format=0 size=9 path=" + path.string()));
}

TEST_F(OcrInterfaceTest, UnknownLanguageEndsTheRequestButClosesTheDocument) {
  auto image = whitePage();
  // English matches first and Klingon does not, so totalBases stays at 1. The request ends before
  // any image is added, yet the document already created must be closed and the temporary files
  // removed.
  const tavisk_ocr_config unknown = config("English,Klingon");
  EXPECT_EQ(tavisk_ocr_to_file(image.get(), output("x.txt").c_str(), &unknown), -1);
  EXPECT_TRUE(
      logged(log.messages("ocr"), "[abbyy_language] requested=Klingon matched=0 totalBases=1"));
  EXPECT_FALSE(called("addImageFile"));
  EXPECT_FALSE(called("process"));
  EXPECT_TRUE(called("close"));
  EXPECT_TRUE(tempFolderEmpty());

  // One name is handed over as it stands, blanks included.
  const tavisk_ocr_config padded = config(" English ");
  // A single name goes to the predefined-language stage instead of the merged one, so the failure
  // carries that stage's name and the engine's own error text.
  EXPECT_EQ(tavisk_ocr_to_file(image.get(), output("y.txt").c_str(), &padded), -1);
  EXPECT_TRUE(logged(log.messages("ocr"),
                     "[abbyy_stage] set_predefined_language failed hr=0x80070002 error=unknown "
                     "recognition language \" English \""));
}

TEST_F(OcrInterfaceTest, FailedStageNamesItselfAndTheBestExplanation) {
  struct Case {
    const char* operation;
    int32_t code;
    const char* description;
    std::string line;
  };
  // The explanation is chosen in order: the engine's description if it gives one, else the known
  // text for the status code, else a fixed phrase. The code -5 has neither, so it is logged as
  // 0xfffffffb with the phrase.
  const Case cases[] = {
      {"createDocument", -2147467259, "disk on fire",
       "[abbyy_stage] create_document failed hr=0x80004005 error=disk on fire"},
      {"createDocument", -2147467259, nullptr,
       "[abbyy_stage] create_document failed hr=0x80004005 error=Unspecified error"},
      {"loadPredefinedProfile", -5, nullptr,
       "[abbyy_stage] load_profile failed hr=0xfffffffb error=(no error information)"},
      {"process", -2147024882, nullptr,
       "[abbyy_stage] process_document failed hr=0x8007000e error=Not enough memory resources "
       "are available."},
      {"exportTo", -2147467259, "no room",
       "[abbyy_stage] export_document failed hr=0x80004005 error=no room"},
  };
  auto image = whitePage();
  const tavisk_ocr_config english = config("English");
  for (const Case& c : cases) {
    // Clears the failure scripted by the case before. A createDocument that still failed would end
    // the request before process or exportTo was reached.
    reset();
    log.clear();
    fail(c.operation, c.code, c.description);
    EXPECT_EQ(tavisk_ocr_to_file(image.get(), output("z.txt").c_str(), &english), -1) << c.line;
    EXPECT_TRUE(logged(log.messages("ocr"), c.line)) << c.line;
    EXPECT_TRUE(tempFolderEmpty());
  }
}

TEST_F(OcrInterfaceTest, ExportThatLeavesAnEmptyFileFails) {
  // The export itself reports no error here; the request fails because the finished file is
  // checked and has no bytes.
  setText("");
  auto image = whitePage();
  const tavisk_ocr_config english = config("English");
  const auto path = output("empty.txt");
  EXPECT_EQ(tavisk_ocr_to_file(image.get(), path.c_str(), &english), -1);
  EXPECT_TRUE(logged(log.messages("ocr"), "[abbyy_output] empty file path=" + path.string()));
  EXPECT_EQ(log.messages("ocr").back(), "[tavisk_ocr_to_file] success=0");
}

TEST_F(OcrInterfaceTest, WordAndExcelExportsArePackages) {
  auto image = whitePage();
  for (int format : {1, 2}) {
    const tavisk_ocr_config office = config("English", format);
    const auto path = output(format == 1 ? "out.docx" : "out.xlsx");
    ASSERT_EQ(tavisk_ocr_to_file(image.get(), path.c_str(), &office), 0);
    // Word and Excel files are ZIP archives, which begin with the letters PK; plain text written
    // under an office name would fail here.
    EXPECT_EQ(fileText(path).substr(0, 2), "PK");
  }
}

TEST_F(OcrInterfaceTest, ArgumentErrors) {
  auto image = whitePage();
  auto bitonal = tavisk::testing::ImagePtr(tavisk::createBitonalImage(16, 4));
  const tavisk_ocr_config english = config("English");
  // A bitonal image and a null image are both turned away without a log line, whereas the null
  // path further down is logged.
  EXPECT_EQ(tavisk_ocr_image(bitonal.get(), &english), nullptr);
  EXPECT_EQ(tavisk_ocr_to_file(nullptr, "/tmp/x.txt", &english), -1);
  EXPECT_TRUE(log.messages("ocr").empty());

  EXPECT_EQ(tavisk_ocr_to_file(image.get(), nullptr, &english), -1);
  // Only the start of the line is compared, since the values after it vary from run to run.
  EXPECT_EQ(log.messages("ocr").back().rfind("[tavisk_ocr_to_file] invalid args image=", 0), 0u);
  // The null sits between two usable images, so checking the first or last entry alone would not
  // find it.
  const tavisk_image* images[] = {image.get(), nullptr, image.get()};
  EXPECT_EQ(tavisk_ocr_batch_to_file(images, 0, "/tmp/x.txt", &english), -1);
  EXPECT_EQ(log.messages("ocr").back().rfind("[tavisk_ocr_batch_to_file] invalid args", 0), 0u);
  const auto path = output("batch.txt");
  EXPECT_EQ(tavisk_ocr_batch_to_file(images, 3, path.c_str(), &english), -1);
  // The request line is still the last one: the null entry ends the batch after that line is
  // logged but before a document is created.
  EXPECT_EQ(log.messages("ocr").back(),
            "[tavisk_ocr_batch_to_file] count=3 lang=English format=0 path=" + path.string());
  EXPECT_FALSE(called("createDocument"));
}

TEST_F(OcrInterfaceTest, BatchRecognisesEveryImageIntoOneFile) {
  auto first = whitePage();
  auto second = imageOf(cv::Mat(9, 7, CV_8UC1, cv::Scalar::all(200)));
  const tavisk_image* images[] = {first.get(), second.get()};
  const tavisk_ocr_config english = config("English");
  const auto path = output("batch.txt");
  EXPECT_EQ(tavisk_ocr_batch_to_file(images, 2, path.c_str(), &english), 0);
  // Both images go into one recognition run, not one run each, and a blank line separates their
  // texts in the file.
  EXPECT_TRUE(called("recognise files=2 bases=eng mask=32"));
  EXPECT_EQ(fileText(path), "fake text\n\nfake text");
  EXPECT_EQ(log.messages("ocr").back(), "[tavisk_ocr_batch_to_file] success=1");
  EXPECT_TRUE(tempFolderEmpty());
}

TEST_F(OcrInterfaceTest, BatchWhoseSecondBitmapCannotBeWrittenLeavesNothingBehind) {
  ASSERT_EQ(tavisk_is_ocr_available(), 1);
  auto good = whitePage();
  // Placed second, so that the first bitmap can already be written when this one fails. The
  // temporary folder must be empty again afterwards, and the engine must not have been given the
  // first image alone.
  tavisk_image empty;  // no pixels
  // An adapter of the test's own, apart from the one the factory keeps; it needs its own
  // initialize call before use.
  tavisk::AbbyyEngine engine;
  ASSERT_TRUE(engine.initialize());
  EXPECT_FALSE(engine.recognizeBatchToFile({good.get(), &empty, good.get()}, "English",
                                           output("b.txt").string(), 0));
  EXPECT_FALSE(called("addImageFile"));
  EXPECT_TRUE(tempFolderEmpty());
}

TEST_F(OcrInterfaceTest, AdapterHasNoWordAnalysisAndNoOrientation) {
  auto image = whitePage();
  int rotation = 5;
  float confidence = 5;
  EXPECT_EQ(tavisk_ocr_detect_orientation(image.get(), &rotation, &confidence), -1);
  // A refused orientation request leaves the caller's value untouched instead of clearing it.
  EXPECT_EQ(rotation, 5);
  tavisk::AbbyyEngine engine;
  tavisk_ocr_page page{};
  EXPECT_EQ(engine.analyzeWords(*image, "English", false, page), -7000);
}

TEST_F(OcrInterfaceTest, RequestWithoutInputOrOutputIsRefused) {
  tavisk::AbbyyEngine engine;
  // The arguments are complete here, so the refusal is due to the engine not being initialised
  // yet.
  EXPECT_FALSE(engine.runExportPipeline({"a.bmp"}, "English", "out.txt", 0));
  EXPECT_EQ(log.messages("ocr").back().rfind("[abbyy_export] invalid request engine=", 0), 0u);
  // With the engine started, the next two refusals can only come from the arguments. The logged
  // fields tell them apart: inputs=0 for the empty list, outputEmpty=1 for the empty path.
  ASSERT_TRUE(engine.initialize());
  EXPECT_FALSE(engine.runExportPipeline({}, "English", "out.txt", 0));
  EXPECT_NE(log.messages("ocr").back().find("inputs=0 outputEmpty=0"), std::string::npos);
  EXPECT_FALSE(engine.runExportPipeline({"a.bmp"}, "English", "", 0));
  EXPECT_NE(log.messages("ocr").back().find("inputs=1 outputEmpty=1"), std::string::npos);
}

TEST_F(OcrInterfaceTest, TextWriterTakesNullTextsAsEmpty) {
  const char* texts[] = {"a", nullptr, "b"};
  const auto path = output("texts.txt");
  EXPECT_EQ(tavisk_ocr_text_to_file(texts, 3, path.c_str(), 0), 0);
  // The null entry adds neither text nor a line of its own: three entries give two lines, while
  // the log still counts 3.
  EXPECT_EQ(fileText(path), "a\nb");
  EXPECT_EQ(log.messages("ocr").back(),
            "[tavisk_ocr_text_to_file] count=3 format=0 success=1 path=" + path.string());
  // A null array is refused even though the count says there is one text.
  EXPECT_EQ(tavisk_ocr_text_to_file(nullptr, 1, path.c_str(), 0), -1);
}

}  // namespace
