/*
 * Builds the JSON text of an analysed page from the inside out: points become arrays, which go
 * into words and cells, these into the table, and all of it into one document. The page is only
 * read, so it has to be complete before the call.
 */
#include "ocr/OcrPageJson.h"

namespace tavisk {
namespace {

using nlohmann::json;

json cellToJson(const OcrTableCell& cell) {
  return json{
      {"box", pointsToJson(cell.box)},   {"column", cell.column},
      {"column_span", cell.column_span}, {"confidence", static_cast<double>(cell.confidence)},
      {"reasons", cell.reasons},         {"row", cell.row},
      {"row_span", cell.row_span},       {"text", cell.text}};
}

// Cells and outside words start as arrays, so a table without any gives [] and not null.
json tableToJson(const OcrTable& table) {
  json cells = json::array();
  for (const OcrTableCell& cell : table.cells) cells.push_back(cellToJson(cell));
  json outside = json::array();
  for (const OcrWord& word : table.outside_words) outside.push_back(wordToJson(word));
  return json{{"cells", std::move(cells)},
              {"column_widths", table.column_widths},
              {"columns", table.columns},
              {"corners", pointsToJson(table.corners)},
              {"outside_words", std::move(outside)},
              {"row_heights", table.row_heights},
              {"rows", table.rows},
              {"warnings", table.warnings}};
}

}  // namespace

// Gives four [x, y] pairs in the order of the points; a box starting at (0, 0) and (20, 0) begins
// [[0.0,0.0],[20.0,0.0].
json pointsToJson(const std::array<Point2, 4>& points) {
  json array = json::array();
  for (const Point2& point : points) array.push_back(json::array({point.x, point.y}));
  return array;
}

// A negative confidence is written as it is, so readers have to take it as "none given" and not as
// a low score.
json wordToJson(const OcrWord& word) {
  return json{{"block_id", word.block_id},
              {"box", pointsToJson(word.box)},
              {"confidence", static_cast<double>(word.confidence)},
              {"line_id", word.line_id},
              {"paragraph_id", word.paragraph_id},
              {"text", word.text}};
}

std::string pageToJson(const tavisk_ocr_page& page) {
  json timings = json::object();
  for (const auto& [name, milliseconds] : page.timings_ms) timings[name] = milliseconds;
  // Words and table get their empty forms here, so both members exist in every document: no words
  // gives [], no table gives null.
  json document{{"schema_version", 1},       {"width", page.width},
                {"height", page.height},     {"rotation_clockwise", page.rotation_clockwise},
                {"engine", page.engine},     {"language", page.language},
                {"status", page.status},     {"text", page.text},
                {"warnings", page.warnings}, {"timings_ms", std::move(timings)},
                {"words", json::array()},    {"table", nullptr}};
  for (const OcrWord& word : page.words) document["words"].push_back(wordToJson(word));
  if (page.table) document["table"] = tableToJson(*page.table);
  // The strict handler throws on invalid UTF-8 instead of replacing bytes. One such word therefore
  // fails the whole analysis, which tavisk_ocr_analyze_image reports as -7002.
  return document.dump(-1, ' ', false, json::error_handler_t::strict);
}

}  // namespace tavisk
