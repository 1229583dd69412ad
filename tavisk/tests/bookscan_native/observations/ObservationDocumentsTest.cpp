/*
 * Builds small pages of made-up text rows and checks the two JSON documents written from them, the
 * surface input and the observations report. The helpers make rows and pages, and the result is
 * written to an in-memory OpenCV storage, finished as text and parsed again with nlohmann::json,
 * so a second parser judges the output. The surface input is also checked for refusing pages with
 * too little or too mixed text before it writes anything.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Refusal.h"
#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/observations/ObservationDocuments.h"

namespace quendal::bookscan::native_observation {
namespace {

using tavisk::testing::failure;

// The fixed confidence of 0.9 is the value the report test expects back as the row's score.
ObservedTextRow textRow(const std::vector<std::string>& characters, bool numeric = false) {
  ObservedTextRow row;
  row.recognition.characters = characters;
  row.recognition.confidence = 0.9;
  row.numeric = numeric;
  return row;
}

// Each entry is one whole character, U+4E2D in its three UTF-8 bytes, so the list's length is the
// row's character count.
std::vector<std::string> han(int count) {
  return std::vector<std::string>(static_cast<size_t>(count), "\xE4\xB8\xAD");
}

// Splits by byte, so the text has to be plain ASCII; a multi-byte character would be torn apart.
std::vector<std::string> latin(const std::string& text) {
  std::vector<std::string> characters;
  for (char c : text) characters.emplace_back(1, c);
  return characters;
}

// Rows of Chinese text, then `foreign` rows of Latin text, then `numeric` page numbers.
TextObservations page(int chinese, int foreign, int numeric = 0) {
  TextObservations o;
  // cv::Mat takes rows first, so this page is 80 wide and 100 high. Its pixels are left unset, as
  // the tests look only at its size.
  o.page = cv::Mat(100, 80, CV_8UC1);
  for (int k = 0; k < chinese; ++k) o.rows.push_back(textRow(han(12)));
  for (int k = 0; k < foreign; ++k) o.rows.push_back(textRow(latin("Table 12 of 2024 ab")));
  for (int k = 0; k < numeric; ++k) o.rows.push_back(textRow({"1", "2"}, true));
  return o;
}

nlohmann::json written(const std::function<void(cv::FileStorage&)>& write) {
  cv::FileStorage document("observations.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY |
                                                    cv::FileStorage::FORMAT_JSON);
  write(document);
  return nlohmann::json::parse(native_spread::finishJsonText(document));
}

TEST(ObservationDocuments, SurfaceInputNeedsChineseBodyText) {
  struct Case {
    int chinese, foreign, numeric;
    const char* error;
  };
  // Five rows of 12 characters, 60 in all, are enough, while four rows with 48 are not. Foreign
  // rows are refused once they make up a fifth of the page: 4 of 20 and 6 of 30 fail, 3 of 20 and
  // 5 of 30 pass.
  const Case cases[] = {
      {5, 0, 0, ""},
      {4, 0, 0, "too little reliable body text"},
      {4, 0, 3, "too little reliable body text"},  // page numbers are no body text
      {17, 3, 0, ""},
      {16, 4, 0, "mixed table/multiple-field layout requires a separate geometry model"},
      {25, 5, 0, ""},
      {24, 6, 0, "mixed table/multiple-field layout requires a separate geometry model"},
  };
  for (const Case& c : cases) {
    const TextObservations o = page(c.chinese, c.foreign, c.numeric);
    cv::FileStorage document("surface.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY |
                                                 cv::FileStorage::FORMAT_JSON);
    EXPECT_EQ(failure([&] { writeSurfaceInput(o, 2, document); }), c.error)
        << c.chinese << " + " << c.foreign << " + " << c.numeric;
    // The document must still be empty after a refusal, so the writer has to finish its checks
    // before its first output.
    if (*c.error != '\0') {
      EXPECT_EQ(nlohmann::json::parse(native_spread::finishJsonText(document)).size(), 0u)
          << "nothing written before a refusal";
    }
  }
}

TEST(ObservationDocuments, WritesTheSurfaceInput) {
  TextObservations o = page(5, 0, 1);
  o.threshold = 140.0;
  o.em = 31.5;
  o.rows[0].glyphs = {{0x4E2D, 0, cv::Rect(1, 2, 3, 4), 0.97}};
  o.rows[0].fontPoints = {{10.5, 20.25, cv::Rect(1, 2, 3, 4), 0x4E2D, {1, 0, 0, 1}}};
  const nlohmann::json doc = written([&](cv::FileStorage& d) { writeSurfaceInput(o, 1, d); });
  EXPECT_EQ(doc["threshold"], 140.0);
  EXPECT_EQ(doc["em"], 31.5);
  EXPECT_EQ(doc["side"], 1);
  EXPECT_EQ(doc["frozen_axes"], 1);
  EXPECT_EQ(doc["preserve_heading"], 0);
  // Asserted, not just expected, because row 5 is indexed next and reading past the end of a const
  // JSON array is undefined.
  ASSERT_EQ(doc["rows"].size(), 6u);
  EXPECT_EQ(doc["rows"][5]["numeric"], 1);
  EXPECT_EQ(doc["rows"][0]["ink_boxes"], nlohmann::json::parse("[[1, 2, 3, 4]]"));
  EXPECT_EQ(doc["rows"][0]["font_points"][0]["y"], 20.25);
  std::string twelve;
  for (const std::string& character : han(12)) twelve += character;
  EXPECT_EQ(doc["rows"][0]["text"], twelve);
}

TEST(ObservationDocuments, WritesTheObservationsReport) {
  TextObservations o = page(1, 0);
  // A quote, a backslash, a tab and a control byte each need care inside a JSON string, and all
  // must come back unchanged through both readers.
  o.rows[0].recognition.characters = {"\"", "\\", "\t", "a", "\x01"};
  o.rows[0].proposal = 3;
  o.rows[0].top = 10;
  o.rows[0].centre = 12.5;
  GlyphMeasurement m;
  m.codePoint = 0x4E2D;
  m.ncc = 0.95;
  m.affine = {1, 2, 3, 4, 5, 6};
  m.box = cv::Rect(5, 6, 7, 8);
  o.rows[0].measurements = {m};
  // A row with no characters, glyphs or measurements still has to appear, under its own row number
  // and with empty arrays.
  o.rows.push_back(textRow({}));
  // The solvers read the writer's own text back with OpenCV's reader, which takes no \u escapes.
  cv::FileStorage own("observations.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY |
                                               cv::FileStorage::FORMAT_JSON);
  writeObservations(o, own);
  // With the MEMORY flag the first argument is the document's text itself, not a file name.
  const cv::FileStorage reread(own.releaseAndGetString(),
                               cv::FileStorage::READ | cv::FileStorage::MEMORY);
  EXPECT_EQ(static_cast<std::string>(reread["rows"][0]["text"]), "\"\\\ta\x01");
  const nlohmann::json doc = written([&](cv::FileStorage& d) { writeObservations(o, d); });
  EXPECT_EQ(doc["width"], 80);
  EXPECT_EQ(doc["height"], 100);
  EXPECT_EQ(doc["multicolumn"], 0);
  const nlohmann::json& row = doc["rows"][0];
  EXPECT_EQ(row["row"], 0);
  EXPECT_EQ(row["proposal"], 3);
  EXPECT_EQ(row["centre"], 12.5);
  EXPECT_EQ(row["text"], "\"\\\ta\x01");
  EXPECT_EQ(row["score"], 0.9);
  EXPECT_EQ(row["measurements"][0]["pose"], nlohmann::json::parse("[1, 2, 3, 4, 5, 6]"));
  EXPECT_EQ(row["measurements"][0]["box"], nlohmann::json::parse("[5, 6, 7, 8]"));
  EXPECT_EQ(row["measurements"][0]["character"], 0x4E2D);
  const nlohmann::json& empty = doc["rows"][1];
  EXPECT_EQ(empty["row"], 1);
  for (const char* key : {"glyphs", "font_points", "measurements"})
    EXPECT_TRUE(empty[key].is_array() && empty[key].empty()) << key;
}

}  // namespace
}  // namespace quendal::bookscan::native_observation
