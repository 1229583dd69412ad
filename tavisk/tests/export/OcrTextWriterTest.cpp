/*
 * Runs tavisk::ocr_text_writer on lists of page texts and checks its return value, the file's
 * bytes and the log. Each case builds its own LogCapture before the call, so the single expected
 * line belongs to that call alone. Success cases read the file back through readText; failure
 * cases must return false with the listed level and message, and leave the folder empty.
 */
#include <gtest/gtest.h>

#include "ExportTestSupport.h"
#include "LogCapture.h"
#include "export/OcrTextWriter.h"

namespace {

using exporttest::ExportFolder;

using tavisk::testing::LogCapture;

std::string readText(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = exporttest::readFile(path);
  return {bytes.begin(), bytes.end()};
}

// The expected texts fit one rule: a newline goes before each non-empty page except one at index
// 0. An empty first page therefore leaves a leading newline, while an empty middle page leaves no
// gap.
TEST_F(ExportFolder, OcrTextJoinsNonEmptyPages) {
  struct Case {
    std::vector<std::string> pages;
    std::string text;
  } cases[] = {
      {{"", "a", "b"}, "\na\nb"},
      {{"a", "", "b"}, "a\nb"},
      {{"第一页\r\n", "b"}, "第一页\r\n\nb"},
      {{"only"}, "only"},
  };
  for (const Case& c : cases) {
    const auto path = folder / "页.txt";
    LogCapture capture;
    ASSERT_TRUE(tavisk::ocr_text_writer(c.pages, path.string(), 0));
    EXPECT_EQ(readText(path), c.text);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, TAVISK_LOG_INFO);
    // size() counts bytes, not characters: the third text is 9 + 2 + 1 + 1 = 13 bytes in UTF-8.
    EXPECT_EQ(capture.lines()[0].message,
              "[ocr_text_writer_txt] ok=1 bytes=" + std::to_string(c.text.size()) +
                  " path=" + path.string());
  }
}

TEST_F(ExportFolder, OcrTextFailuresAreLogged) {
  const std::string path = (folder / "out.txt").string();
  // The subfolder is not created, so opening a file inside it fails.
  const std::string missing = (folder / "no" / "out.txt").string();
  struct Case {
    std::vector<std::string> pages;
    std::string path;
    int format;
    int level;
    std::string message;
  } cases[] = {
      {{}, path, 0, TAVISK_LOG_WARN, "[ocr_text_writer] empty text pages=0"},
      {{"", ""}, path, 0, TAVISK_LOG_WARN, "[ocr_text_writer] empty text pages=2"},
      {{"a"}, path, 1, TAVISK_LOG_ERROR, "[ocr_text_writer] DOCX export not compiled"},
      {{"a"}, path, 2, TAVISK_LOG_ERROR, "[ocr_text_writer] XLSX export not compiled"},
      {{"a"}, path, 7, TAVISK_LOG_ERROR, "[ocr_text_writer] unsupported output format 7"},
      {{"a"}, missing, 0, TAVISK_LOG_ERROR, "[ocr_text_writer_txt] open failed: " + missing},
  };
  for (const Case& c : cases) {
    LogCapture capture;
    EXPECT_FALSE(tavisk::ocr_text_writer(c.pages, c.path, c.format)) << c.message;
    ASSERT_EQ(capture.lines().size(), 1u) << c.message;
    EXPECT_EQ(capture.lines()[0].level, c.level);
    EXPECT_EQ(capture.lines()[0].message, c.message);
  }
  EXPECT_TRUE(entries().empty());
}

}  // namespace
