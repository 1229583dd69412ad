#include "export/PdfWriter.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "export/ExportRaster.h"
#include "files/StagedFile.h"

namespace tavisk {
namespace {

struct DocumentFree {
  void operator()(HPDF_Doc document) const { HPDF_Free(document); }
};
using PdfDocument = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocumentFree>;

bool isA4(const tavisk_pdf_config& config) { return config.pageSize == 0; }
bool isLetter(const tavisk_pdf_config& config) { return config.pageSize == 1; }

HPDF_Image loadRaster(HPDF_Doc document, const tavisk_image& image) {
  std::vector<uint8_t> raster;
  int components = 0;
  if (exportRaster(image, false, raster, components) != kExportOk) return nullptr;
  const HPDF_UINT width = static_cast<HPDF_UINT>(image.width);
  const HPDF_UINT height = static_cast<HPDF_UINT>(image.height);
  if (image.format == TAVISK_IMAGE_BITONAL) {
    return HPDF_LoadRawImageFromMem(document, raster.data(), width, height, HPDF_CS_DEVICE_GRAY, 1);
  }
  return HPDF_LoadRawImageFromMem(document, raster.data(), width, height,
                                  components == 1 ? HPDF_CS_DEVICE_GRAY : HPDF_CS_DEVICE_RGB, 8);
}

}  // namespace

bool addPdfPage(HPDF_Doc document, const tavisk_image& image, const tavisk_pdf_config& config) {
  const HPDF_Image picture = loadRaster(document, image);
  if (picture == nullptr) return false;
  const HPDF_Page page = HPDF_AddPage(document);
  if (page == nullptr) return false;
  const float imageWidth = static_cast<float>(image.width);
  const float imageHeight = static_cast<float>(image.height);
  float pageWidth = 0;
  float pageHeight = 0;
  if (isA4(config)) {
    pageWidth = 595;
    pageHeight = 842;
  } else if (isLetter(config)) {
    pageWidth = 612;
    pageHeight = 792;
  } else {
    pageWidth = imageWidth * 72 / static_cast<float>(config.dpi);
    pageHeight = imageHeight * 72 / static_cast<float>(config.dpi);
  }
  if (HPDF_Page_SetWidth(page, pageWidth) != HPDF_OK ||
      HPDF_Page_SetHeight(page, pageHeight) != HPDF_OK) {
    return false;
  }
  if (config.fitToPage != 0) {
    const float scale = std::min(pageWidth / imageWidth, pageHeight / imageHeight);
    return HPDF_Page_DrawImage(page, picture, (pageWidth - imageWidth * scale) / 2,
                               (pageHeight - imageHeight * scale) / 2, imageWidth * scale,
                               imageHeight * scale) == HPDF_OK;
  }
  return HPDF_Page_DrawImage(page, picture, 0, 0, pageWidth, pageHeight) == HPDF_OK;
}

int writePdf(const tavisk_image* const* pages, int count, const std::string& path,
             const tavisk_pdf_config& config) {
  if (pages == nullptr || count <= 0 || path.empty()) return kExportBadArgument;
  for (int i = 0; i < count; ++i) {
    if (pages[i] == nullptr) return kExportBadArgument;
  }
  // Every page size but A4 and Letter comes from the image at dpi, so each needs a dpi.
  if (!isA4(config) && !isLetter(config) && config.dpi <= 0) return kExportBadArgument;

  PdfDocument document(HPDF_New(nullptr, nullptr));
  if (!document) return kExportCannotCreate;
  HPDF_SetCompressionMode(document.get(), HPDF_COMP_ALL);
  for (int i = 0; i < count; ++i) {
    if (!addPdfPage(document.get(), *pages[i], config)) return kExportBadArgument;
  }
  if (HPDF_SaveToStream(document.get()) != HPDF_OK) return kExportCannotCreate;
  HPDF_UINT32 size = HPDF_GetStreamSize(document.get());
  std::vector<uint8_t> bytes(size);
  const HPDF_STATUS read = HPDF_ReadFromStream(document.get(), bytes.data(), &size);
  if ((read != HPDF_OK && read != HPDF_STREAM_EOF) || size != bytes.size()) {
    return kExportCannotCreate;
  }
  return ::platform::files::writeFileBytes(path, bytes.data(), bytes.size()) ? kExportOk
                                                                             : kExportCannotCreate;
}

}  // namespace tavisk
