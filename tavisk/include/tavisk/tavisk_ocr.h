/* OCR: recognition into text, Word or Excel files, the engine's languages, and the page
 * analysis (words, orientation, ruled table, page JSON). All functions but
 * tavisk_ocr_text_to_file and tavisk_ocr_pages_to_table_xlsx run one at a time per process. */
#ifndef TAVISK_OCR_H
#define TAVISK_OCR_H

#include <stdint.h>

#include "tavisk/tavisk_export.h"
#include "tavisk/tavisk_image.h"

TAVISK_BEGIN_DECLS

typedef enum tavisk_ocr_format {
  TAVISK_OCR_FORMAT_TEXT = 0,
  TAVISK_OCR_FORMAT_WORD = 1,
  TAVISK_OCR_FORMAT_EXCEL = 2
} tavisk_ocr_format;

typedef struct tavisk_ocr_config {
  const char* language; /* engine language names separated by commas; NULL means "eng" */
  int32_t format;       /* a tavisk_ocr_format */
  int32_t reserved;
} tavisk_ocr_config;

typedef struct tavisk_ocr_result {
  char* text;      /* recognised text, NUL-terminated */
  int32_t success; /* 1 when the text is not empty */
  char* reserved;
} tavisk_ocr_result;

TAVISK_API tavisk_ocr_config* tavisk_create_default_ocr_config(tavisk_ocr_config* config);
TAVISK_API int tavisk_is_ocr_available(void);
/* A list of *count language names, freed with tavisk_free_ocr_languages; NULL when none. */
TAVISK_API char** tavisk_get_ocr_languages(int* count);
TAVISK_API void tavisk_free_ocr_languages(char** languages, int count);
TAVISK_API tavisk_ocr_result* tavisk_ocr_image(const tavisk_image* image,
                                               const tavisk_ocr_config* config);
TAVISK_API void tavisk_free_ocr_result(tavisk_ocr_result* result);
/* 0 on success, -1 on failure. */
TAVISK_API int tavisk_ocr_to_file(const tavisk_image* image, const char* path,
                                  const tavisk_ocr_config* config);
/* 0 on success, -1 on failure, -400 when memory ran out. */
TAVISK_API int tavisk_ocr_batch_to_file(const tavisk_image* const* images, int count,
                                        const char* path, const tavisk_ocr_config* config);
TAVISK_API int tavisk_ocr_text_to_file(const char* const* texts, int count, const char* path,
                                       int format);
/* 0 with the clockwise rotation that makes the page upright, -1 when none was found. */
TAVISK_API int tavisk_ocr_detect_orientation(const tavisk_image* image, int* rotation,
                                             float* confidence);

/* An analysed page: opaque, freed with tavisk_free_ocr_page. */
typedef struct tavisk_ocr_page tavisk_ocr_page;

typedef struct tavisk_ocr_analysis_options {
  uint32_t struct_size; /* sizeof as the caller knows it, at least 24 */
  uint32_t version;     /* 1 */
  const char* language; /* must be set */
  uint32_t detect_table;
  uint32_t detect_orientation;
} tavisk_ocr_analysis_options;

TAVISK_API tavisk_ocr_analysis_options* tavisk_create_default_ocr_analysis_options(
    tavisk_ocr_analysis_options* options);
/* 0 with a new page in *page; -1 bad arguments, -7000 no engine or no word analysis,
 * -7002 analysis error, or the engine's own status. */
TAVISK_API int tavisk_ocr_analyze_image(const tavisk_image* image,
                                        const tavisk_ocr_analysis_options* options,
                                        tavisk_ocr_page** page);
TAVISK_API const char* tavisk_ocr_page_json(const tavisk_ocr_page* page);
TAVISK_API const char* tavisk_ocr_page_text(const tavisk_ocr_page* page);
TAVISK_API void tavisk_free_ocr_page(tavisk_ocr_page* page);
/* -1 invalid, -7003 a page without a table, -7000 every check passed (no workbook writer). */
TAVISK_API int tavisk_ocr_pages_to_table_xlsx(const tavisk_ocr_page* const* pages, int count,
                                              const char* path);

TAVISK_END_DECLS

#endif
