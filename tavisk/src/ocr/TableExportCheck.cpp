/*
 * Checks that analysed pages are fit for export, from the request down to the single character.
 * checkTableExport goes through the pages in order and returns at the first problem, using
 * checkTableLayout for the table and checkTableText for each string. The layout check marks grid
 * positions as covered, which catches overlaps at once and gaps at the end. None of the functions
 * changes its input.
 */
#include "ocr/TableExportCheck.h"

#include <cstdint>

namespace tavisk {
namespace {

constexpr size_t kMaxPages = 1000;
constexpr uint32_t kMaxUtf16Units = 32767;

}  // namespace

bool checkTableText(const std::string& text) {
  uint32_t units = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length;
    uint32_t c;
    // The lead byte gives the sequence length and its payload bits. 0x80 to 0xC1 are stray
    // continuation bytes or overlong forms, and anything above 0xF4 would exceed 0x10FFFF, so both
    // fall through to the rejection.
    if (lead <= 0x7F) {
      length = 1;
      c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
      // 0x20AC.
      c = (c << 6) | (next & 0x3F);
    }
    // Indexed by sequence length, this rejects characters written with more bytes than needed,
    // such as E0 80 80, which decodes to 0 although three bytes start at 0x800.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE ||
        c == 0xFFFF) {
      return false;
    }
    if (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) return false;
    // Characters above 0xFFFF take a surrogate pair in UTF-16 and count twice.
    units += c > 0xFFFF ? 2 : 1;
    if (units > kMaxUtf16Units) return false;
    i += length;
  }
  return true;
}

bool checkTableLayout(const OcrTable& table) {
  if (table.rows < 2 || table.rows > 200 || table.columns < 2 || table.columns > 100) return false;
  std::vector<bool> covered(static_cast<size_t>(table.rows) * static_cast<size_t>(table.columns));
  for (const OcrTableCell& cell : table.cells) {
    // The spans are compared with the room that is left instead of adding row and span, which
    // could overflow for huge values. The start must be tested first, so that the subtraction
    // stays positive.
    if (cell.row < 0 || cell.column < 0 || cell.row >= table.rows || cell.column >= table.columns ||
        cell.row_span < 1 || cell.column_span < 1 || cell.row_span > table.rows - cell.row ||
        cell.column_span > table.columns - cell.column || !checkTableText(cell.text)) {
      return false;
    }
    for (int32_t r = cell.row; r < cell.row + cell.row_span; ++r) {
      for (int32_t c = cell.column; c < cell.column + cell.column_span; ++c) {
        const size_t index =
            static_cast<size_t>(r) * static_cast<size_t>(table.columns) + static_cast<size_t>(c);
        if (covered[index]) return false;
        covered[index] = true;
      }
    }
    for (const std::string& reason : cell.reasons) {
      if (!checkTableText(reason)) return false;
    }
  }
  for (const OcrWord& word : table.outside_words) {
    if (!checkTableText(word.text)) return false;
  }
  for (const std::string& warning : table.warnings) {
    if (!checkTableText(warning)) return false;
  }
  for (const bool position : covered) {
    if (!position) return false;
  }
  return true;
}

int checkTableExport(const std::vector<const tavisk_ocr_page*>& pages, const std::string& path) {
  if (pages.empty() || pages.size() > kMaxPages) return -1;
  if (path.empty() || path.find('\0') != std::string::npos) return -1;
  for (const tavisk_ocr_page* page : pages) {
    if (page == nullptr) return -1;
    // The first failing page decides the result, so an invalid page before one without a table
    // gives -1, and the other order gives -7003.
    if (!page->table) return -7003;
    if (!checkTableLayout(*page->table)) return -1;
    for (const std::string& warning : page->warnings) {
      if (!checkTableText(warning)) return -1;
    }
  }
  return -7000;
}

}  // namespace tavisk
