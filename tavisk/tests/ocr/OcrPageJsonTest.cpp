/*
 * Pins down the JSON a page object turns into, byte for byte where the values are fixed and by
 * searched fragments where the document gets long. Each test but the last builds a page in memory
 * with createOcrPage, changes a few fields and hands it to pageToJson, so no engine or image is
 * involved. The last one passes null to the C accessors instead.
 */
#include <gtest/gtest.h>

#include "ocr/OcrPageJson.h"
#include "tavisk/tavisk_ocr.h"

namespace {

TEST(OcrPageJsonTest, EmptyPageListsItsMembersInNameOrder) {
  auto page = tavisk::createOcrPage();
  page->width = 640;
  page->height = 480;
  // "total" goes in before "orientation" but is expected after it, so the output order comes from
  // the names and not from insertion.
  page->timings_ms["total"] = 12.5;
  page->timings_ms["orientation"] = 0.0;
  EXPECT_EQ(tavisk::pageToJson(*page),
            "{\"engine\":\"tesseract\",\"height\":480,\"language\":\"\",\"rotation_clockwise\":0,"
            "\"schema_version\":1,\"status\":\"ok\",\"table\":null,\"text\":\"\","
            "\"timings_ms\":{\"orientation\":0.0,\"total\":12.5},\"warnings\":[],\"width\":640,"
            "\"words\":[]}");
}

TEST(OcrPageJsonTest, WordsAndTableAreWrittenWithTheirNumbersAndRawUtf8) {
  auto page = tavisk::createOcrPage();
  tavisk::OcrWord word;
  word.text = "表格";
  word.confidence = 90.0f;
  word.block_id = 1;
  word.paragraph_id = 2;
  word.line_id = 3;
  word.box = {{{0, 0}, {10.5, 0}, {10.5, 4}, {0, 4}}};
  page->words.push_back(word);
  word.confidence = 0.9f;
  tavisk::OcrTable table;
  table.rows = 2;
  table.columns = 2;
  table.cells.push_back({});
  // The same word, now with confidence 0.9, goes only into outside_words, so the search for
  // 0.8999999761581421 below can match nothing but that list.
  table.outside_words.push_back(word);
  table.column_widths = {100.0, 50.25};
  table.warnings = {"largest_ruled_table_only_no_borderless_or_nested_tables"};
  page->table = table;
  const std::string json = tavisk::pageToJson(*page);
  EXPECT_NE(
      json.find("\"words\":[{\"block_id\":1,\"box\":[[0.0,0.0],[10.5,0.0],[10.5,4.0],[0.0,"
                "4.0]],\"confidence\":90.0,\"line_id\":3,\"paragraph_id\":2,\"text\":\"表格\"}]"),
      std::string::npos)
      << json;
  // 0.9f has no exact binary form, and widening it to double shows the digits of the float. 90.0f
  // is exact and stays 90.0.
  EXPECT_NE(json.find("\"confidence\":0.8999999761581421"), std::string::npos) << json;
  EXPECT_NE(
      json.find("\"table\":{\"cells\":[{\"box\":[[0.0,0.0],[0.0,0.0],[0.0,0.0],[0.0,0.0]],"
                "\"column\":0,\"column_span\":1,\"confidence\":-1.0,\"reasons\":[],\"row\":0,"
                "\"row_span\":1,\"text\":\"\"}],\"column_widths\":[100.0,50.25],\"columns\":2,"),
      std::string::npos)
      << json;
  EXPECT_NE(json.find("\"row_heights\":[],\"rows\":2,\"warnings\":[\"largest_ruled"),
            std::string::npos);
}

TEST(OcrPageJsonTest, TextThatIsNotUtf8FailsTheJson) {
  auto page = tavisk::createOcrPage();
  // C0 80 is an overlong encoding of NUL, which UTF-8 forbids, so the serializer throws instead of
  // writing a document.
  page->text = "\xC0\x80";
  EXPECT_THROW(tavisk::pageToJson(*page), nlohmann::json::exception);
}

TEST(OcrPageJsonTest, AccessorsOfANullPage) {
  EXPECT_EQ(tavisk_ocr_page_json(nullptr), nullptr);
  EXPECT_EQ(tavisk_ocr_page_text(nullptr), nullptr);
  tavisk_free_ocr_page(nullptr);
}

}  // namespace
