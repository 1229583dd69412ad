// Exported image-file, PDF and TIFF functions: arguments checked here, exceptions turned into
// status codes.

#include <new>
#include <stdexcept>
#include <vector>

#include "export/ExportRaster.h"
#include "export/ImageFileWriter.h"
#include "export/PdfWriter.h"
#include "export/TiffWriter.h"
#include "tavisk/tavisk_image_export.h"

using namespace tavisk;

namespace {

template <class Export>
int guarded(Export&& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return kExportNoMemory;
  } catch (const std::exception&) {
    return kExportBadArgument;
  }
}

std::vector<const tavisk_image*> pointersTo(const std::vector<tavisk_image>& pages) {
  std::vector<const tavisk_image*> pointers;
  for (const tavisk_image& page : pages) pointers.push_back(&page);
  return pointers;
}

}  // namespace

extern "C" {

TAVISK_API int tavisk_save_image(const tavisk_image* image, const char* path, int type,
                                 int quality) {
  return guarded([&] {
    tavisk_image work;
    if (path == nullptr || !describeExportImage(image, work)) return kExportBadArgument;
    if (work.format == TAVISK_IMAGE_BITONAL) return saveBitonalImage(work, path, type);
    return saveImageFile(work, path, type, quality);
  });
}

TAVISK_API tavisk_pdf_config tavisk_create_default_pdf_config(void) {
  return tavisk_pdf_config{300, 2, 1};
}

TAVISK_API int tavisk_export_pdf(const tavisk_image* image, const char* path,
                                 const tavisk_pdf_config* config) {
  const tavisk_image* pages[] = {image};
  return tavisk_export_multipage_pdf(pages, 1, path, config);
}

TAVISK_API int tavisk_export_multipage_pdf(const tavisk_image* const* images, int count,
                                           const char* path, const tavisk_pdf_config* config) {
  return guarded([&] {
    std::vector<tavisk_image> pages;
    if (path == nullptr || config == nullptr || !describeExportImages(images, count, pages)) {
      return kExportBadArgument;
    }
    const std::vector<const tavisk_image*> pointers = pointersTo(pages);
    return writePdf(pointers.data(), count, path, *config);
  });
}

TAVISK_API int tavisk_export_multipage_tiff(const tavisk_image* const* images, int count,
                                            const char* path, int compression) {
  return guarded([&] {
    std::vector<tavisk_image> pages;
    if (path == nullptr || !describeExportImages(images, count, pages)) return kExportBadArgument;
    const std::vector<const tavisk_image*> pointers = pointersTo(pages);
    return writeTiff(pointers.data(), count, path, compression);
  });
}

}  // extern "C"
