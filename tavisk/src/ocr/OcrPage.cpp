/*
 * Creates a page on the heap with the struct's default values.
 */
#include "ocr/OcrPage.h"

namespace tavisk {

std::unique_ptr<tavisk_ocr_page> createOcrPage() { return std::make_unique<tavisk_ocr_page>(); }

}  // namespace tavisk
