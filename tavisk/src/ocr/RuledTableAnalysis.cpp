/*
 * Turns one page image into at most one table. The image becomes grayscale, candidate quads come
 * back largest first, and the first one that passes both grid detection and cell building wins;
 * the page's words are then assigned to its cells. A rejected candidate only moves the search on,
 * while a failure outside that loop ends in the "no_table" state. The table moves into the page
 * last, after timings and status are set.
 */
#include "ocr/RuledTableAnalysis.h"

#include <chrono>
#include <optional>
#include <stdexcept>

#include "core/ElapsedTime.h"
#include "ocr/TableCells.h"
#include "ocr/TableGrid.h"
#include "ocr/TableImage.h"
#include "ocr/TableWords.h"

namespace tavisk {
namespace {

using Clock = std::chrono::steady_clock;

bool needsReview(const OcrTable& table) {
  if (!table.warnings.empty()) return true;
  for (const OcrTableCell& cell : table.cells) {
    if (!cell.reasons.empty()) return true;
  }
  return false;
}

void recordNoTable(tavisk_ocr_page& page, const char* warning, Clock::time_point start) {
  page.warnings.emplace_back(warning);
  page.timings_ms["grid"] = millisecondsSince(start);
  page.timings_ms["assignment"] = 0.0;
  page.status = "no_table";
  page.table.reset();
}

}  // namespace

bool analyzeRuledTable(const tavisk_image& image, tavisk_ocr_page& page) noexcept {
  page.table.reset();
  const Clock::time_point start = Clock::now();
  try {
    const cv::Mat gray = toTableGray(image);
    std::optional<TableAnalysis> found;
    for (const QuadF& candidate : findTableCandidates(gray)) {
      // A bad candidate is reported by exception. cv::Exception does not derive from
      // std::runtime_error, so both handlers are needed; other errors, such as running out of
      // memory, leave the loop and end the analysis.
      try {
        TableAnalysis analysis = detectRuledGrid(gray, candidate);
        buildTableCells(analysis);
        found = std::move(analysis);
        break;
      } catch (const cv::Exception&) {
        continue;
      } catch (const std::runtime_error&) {
        continue;
      }
    }
    if (!found) {
      recordNoTable(page, "no_credible_ruled_table_minimum_2x2", start);
      return false;
    }
    page.timings_ms["grid"] = millisecondsSince(start);
    const Clock::time_point assignment = Clock::now();
    assignWordsToCells(*found, page.words);
    page.timings_ms["assignment"] = millisecondsSince(assignment);
    // Must be decided before the next line adds its fixed warning, because needsReview treats a
    // table with warnings as doubtful and would then flag each table found.
    const bool review = needsReview(found->table);
    found->table.warnings.emplace_back("largest_ruled_table_only_no_borderless_or_nested_tables");
    page.status = review ? "needs_review" : "ok";
    page.table = std::move(found->table);
    return true;
  } catch (const std::exception& error) {
    // Recording the failure allocates memory and can throw again; an exception that left this
    // noexcept function would terminate the program.
    try {
      recordNoTable(page, error.what(), start);
    } catch (...) {
      page.status = "no_table";
      page.table.reset();
    }
    return false;
  }
}

}  // namespace tavisk
