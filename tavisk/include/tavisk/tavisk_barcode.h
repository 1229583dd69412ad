/* Reading 1-D barcodes and 2-D codes from an image. */
#ifndef TAVISK_BARCODE_H
#define TAVISK_BARCODE_H

#include <stdint.h>

#include "tavisk/tavisk_export.h"
#include "tavisk/tavisk_image.h"

TAVISK_BEGIN_DECLS

typedef struct tavisk_barcode_config {
  int32_t try_harder;  /* non-zero: further stages and the scan-line fallback (default 1) */
  int32_t max_symbols; /* 1: a single code; 0 (default), negative or above 255: up to 255 */
  int32_t reserved;
} tavisk_barcode_config;

typedef struct tavisk_barcode_result {
  char text[4096]; /* UTF-8, NUL-terminated; longer texts end at the last whole character */
  char format[64]; /* "QRCode", "EAN-13", ... */
  int32_t valid;   /* 1 for a usable result */
} tavisk_barcode_result;

typedef struct tavisk_barcode_results {
  tavisk_barcode_result* items;
  int32_t count; /* at least 1 */
} tavisk_barcode_results;

TAVISK_API tavisk_barcode_config tavisk_create_default_barcode_config(void);
/* Null when nothing was found or the call failed; free with tavisk_free_barcode_results. */
TAVISK_API tavisk_barcode_results* tavisk_scan_barcodes(const tavisk_image* image,
                                                        const tavisk_barcode_config* config);
TAVISK_API void tavisk_free_barcode_results(tavisk_barcode_results* results);
TAVISK_API int32_t tavisk_is_barcode_available(void);

TAVISK_END_DECLS

#endif
