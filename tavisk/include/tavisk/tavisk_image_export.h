/* Writing images to image files, PDF documents and multi-page TIFF files. */
#ifndef TAVISK_IMAGE_EXPORT_H
#define TAVISK_IMAGE_EXPORT_H

#include <stdint.h>

#include "tavisk/tavisk_export.h"
#include "tavisk/tavisk_image.h"

TAVISK_BEGIN_DECLS

/* File types of tavisk_save_image. */
enum {
  TAVISK_FILE_BMP = 0,
  TAVISK_FILE_PNG = 1,
  TAVISK_FILE_JPEG = 2, /* 8-bit images only */
  TAVISK_FILE_TIFF = 3
};

/* Compression codes of tavisk_export_multipage_tiff. */
enum {
  TAVISK_TIFF_NONE = 0,
  TAVISK_TIFF_LZW = 1,
  TAVISK_TIFF_JPEG = 2, /* quality 85, alpha over white, no 1-bit pages */
  TAVISK_TIFF_DEFLATE = 3
};

typedef struct tavisk_pdf_config {
  int32_t dpi;       /* resolution of a page sized from its image */
  int32_t pageSize;  /* 0 A4, 1 Letter, other values: the image's own size at dpi */
  int32_t fitToPage; /* non-zero: scale uniformly and centre; 0: stretch over the page */
} tavisk_pdf_config;

/* Status codes: 0 success; -1 bad argument, image, type or failed write; -206 PDF document or
 * TIFF file cannot be made; -207 TIFF row or page cannot be written; -212 no memory for a
 * raster; -400 no memory; -401 1-bit page refused by the type or compression; -405 1-bit PNG
 * or BMP cannot be written. A failed write leaves any existing file at the path untouched. */

/* quality is used for JPEG only, taken into 1 to 100. */
TAVISK_API int tavisk_save_image(const tavisk_image* image, const char* path, int type,
                                 int quality);
TAVISK_API tavisk_pdf_config tavisk_create_default_pdf_config(void);
TAVISK_API int tavisk_export_pdf(const tavisk_image* image, const char* path,
                                 const tavisk_pdf_config* config);
TAVISK_API int tavisk_export_multipage_pdf(const tavisk_image* const* images, int count,
                                           const char* path, const tavisk_pdf_config* config);
TAVISK_API int tavisk_export_multipage_tiff(const tavisk_image* const* images, int count,
                                            const char* path, int compression);

TAVISK_END_DECLS

#endif
