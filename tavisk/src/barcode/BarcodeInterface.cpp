// The barcode functions of the flat interface: a default configuration, the scan, the release
// of its results and the availability test. Nothing found is a null result, never an empty one.

#include <cstdlib>
#include <exception>

#include "barcode/BarcodeTextCopy.h"
#include "barcode/IBarcodeEngine.h"
#include "core/Image.h"
#include "tavisk/tavisk_barcode.h"

tavisk_barcode_config tavisk_create_default_barcode_config(void) {
  return tavisk_barcode_config{1, 0, 0};
}

tavisk_barcode_results* tavisk_scan_barcodes(const tavisk_image* image,
                                             const tavisk_barcode_config* config) {
  try {
    tavisk_image work;
    if (!tavisk::normalizeImage(image, work) || config == nullptr) return nullptr;
    tavisk::IBarcodeEngine* engine = tavisk::barcodeEngine();
    if (engine == nullptr || !engine->isAvailable()) return nullptr;
    const auto hits = engine->scan(&work, config->try_harder != 0, config->max_symbols);
    if (hits.empty()) return nullptr;
    // The library's own heap: released only by tavisk_free_barcode_results.
    auto* results =
        static_cast<tavisk_barcode_results*>(std::calloc(1, sizeof(tavisk_barcode_results)));
    if (results == nullptr) return nullptr;
    results->items = static_cast<tavisk_barcode_result*>(
        std::calloc(hits.size(), sizeof(tavisk_barcode_result)));
    if (results->items == nullptr) {
      std::free(results);
      return nullptr;
    }
    results->count = static_cast<int32_t>(hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
      tavisk_barcode_result& item = results->items[i];
      tavisk::copyUtf8Bounded(hits[i].text, item.text, sizeof(item.text));
      tavisk::copyUtf8Bounded(hits[i].format, item.format, sizeof(item.format));
      item.valid = hits[i].valid ? 1 : 0;
    }
    return results;
  } catch (const std::exception&) {
    // The library refuses images above 65535 pixels a side by throwing; out of memory too.
    return nullptr;
  }
}

void tavisk_free_barcode_results(tavisk_barcode_results* results) {
  if (results == nullptr) return;
  std::free(results->items);
  std::free(results);
}

int32_t tavisk_is_barcode_available(void) {
  try {
    const tavisk::IBarcodeEngine* engine = tavisk::barcodeEngine();
    return engine != nullptr && engine->isAvailable() ? 1 : 0;
  } catch (const std::exception&) {
    return 0;
  }
}
