// The analysed page's accessors and the table export call.

#include <chrono>
#include <vector>

#include "core/Log.h"
#include "ocr/OcrPage.h"
#include "ocr/TableExportCheck.h"
#include "tavisk/tavisk_ocr.h"

extern "C" {

// The string belongs to the page and must not be used after tavisk_free_ocr_page. It was built
// during the analysis, so reading it costs nothing more.
TAVISK_API const char* tavisk_ocr_page_json(const tavisk_ocr_page* page) {
  return page != nullptr ? page->json.c_str() : nullptr;
}

TAVISK_API const char* tavisk_ocr_page_text(const tavisk_ocr_page* page) {
  return page != nullptr ? page->text.c_str() : nullptr;
}

// Null is allowed, as deleting it does nothing.
TAVISK_API void tavisk_free_ocr_page(tavisk_ocr_page* page) { delete page; }

TAVISK_API int tavisk_ocr_pages_to_table_xlsx(const tavisk_ocr_page* const* pages, int count,
                                              const char* path) {
  try {
    if (pages == nullptr || count <= 0 || path == nullptr || *path == '\0') return -1;
    std::vector<const tavisk_ocr_page*> collected;
    collected.reserve(static_cast<size_t>(count));
    // The first unsuitable page decides the code: a page without a table followed by a null one
    // gives -7003, the reverse order -1. Nothing is exported in either case.
    for (int i = 0; i < count; ++i) {
      if (pages[i] == nullptr) return -1;
      if (!pages[i]->table) return -7003;
      collected.push_back(pages[i]);
    }
    const auto start = std::chrono::steady_clock::now();
    const int result = tavisk::checkTableExport(collected, path);
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    tavisk::writeLog(TAVISK_LOG_INFO, "ocr", "[table_export] pages=%d elapsed_ms=%.3f result=%d",
                     count, elapsed.count(), result);
    return result;
  } catch (...) {
    return -7004;
  }
}

}  // extern "C"
