/* One book pipeline behind a flat interface: create an engine from a model folder, process one
 * photo of a book into a result, read its pages, maps and flags, and binarize a grey page.
 * Records cross by pointer; their field order and widths are fixed. Functions that can fail take
 * an error buffer and its size last: emptied on entry, on failure filled with the message cut to
 * size - 1 bytes and terminated. Status: 0 success, 1 invalid argument, 2 other failure.
 * Everything the library hands out is freed only by its destroy function (null is ignored). */
#ifndef TAVISK_BOOK_H
#define TAVISK_BOOK_H

#include <stddef.h>
#include <stdint.h>

#include "tavisk/tavisk_export.h"

TAVISK_BEGIN_DECLS

typedef struct qd_book_engine qd_book_engine;
typedef struct qd_book_result qd_book_result;
typedef struct qd_book_binary qd_book_binary;

/* Channel orders of qd_book_image: three 8-bit channels per pixel. */
#define QD_BOOK_BGR 0u
#define QD_BOOK_RGB 1u

/* Layouts: automatic, single page, two-page spread. */
#define QD_BOOK_LAYOUT_AUTOMATIC 0u
#define QD_BOOK_LAYOUT_SINGLE_PAGE 1u
#define QD_BOOK_LAYOUT_TWO_PAGE_SPREAD 2u

/* A colour image; 40 bytes. */
typedef struct qd_book_image {
  const uint8_t* data; /* first pixel of the first row */
  uint64_t length;     /* bytes available from data */
  int32_t width;
  int32_t height;
  uint64_t stride; /* bytes from one row to the next */
  uint32_t channel_order;
} qd_book_image;

/* One byte per pixel; 32 bytes. */
typedef struct qd_book_gray_image {
  const uint8_t* data;
  uint64_t length;
  int32_t width;
  int32_t height;
  uint64_t stride;
} qd_book_gray_image;

/* 32-bit floats per pixel; stride in bytes; 24 bytes. */
typedef struct qd_book_float_plane {
  const float* data;
  int32_t width;
  int32_t height;
  uint64_t stride;
} qd_book_float_plane;

/* Binarization strengths in [0, 1] (defaults 0.55, 0.65, 0.65) and stroke repair (default on). */
typedef struct qd_book_enhancement {
  float faint_ink_retention;
  float speckle_removal;
  float bleedthrough_suppression;
  uint8_t repair_strokes;
} qd_book_enhancement;

/* threads: 1..64. model_folder: UTF-8, may be null. Null on failure. */
TAVISK_API qd_book_engine* qd_book_create(const char* model_folder, uint32_t threads, char* error,
                                          size_t error_size);
/* No call on the engine may be running. */
TAVISK_API void qd_book_destroy(qd_book_engine* engine);

/* Runs on one engine are serialised. With channel order BGR the pixels are read in place and
 * must not change during the call. *result is set only on success. */
TAVISK_API int32_t qd_book_process(qd_book_engine* engine, const qd_book_image* image,
                                   uint32_t layout, qd_book_result** result, char* error,
                                   size_t error_size);
TAVISK_API void qd_book_result_destroy(qd_book_result* result);

/* Readers of a result; pointers they give stay valid until the result is destroyed. */
TAVISK_API int32_t qd_book_result_success(const qd_book_result* result);
TAVISK_API int32_t qd_book_result_used_fallback(const qd_book_result* result);
TAVISK_API int32_t qd_book_result_needs_review(const qd_book_result* result);
TAVISK_API int32_t qd_book_result_is_partial(const qd_book_result* result);
TAVISK_API const char* qd_book_result_message(const qd_book_result* result);
TAVISK_API double qd_book_result_elapsed_ms(const qd_book_result* result);
TAVISK_API int64_t qd_book_result_page_count(const qd_book_result* result);
/* The page's BGR pixels. */
TAVISK_API int32_t qd_book_result_page(const qd_book_result* result, int32_t page,
                                       qd_book_image* image);
TAVISK_API int32_t qd_book_result_coverage(const qd_book_result* result, int32_t page,
                                           qd_book_float_plane* coverage);
/* Two floats (source x, y) per grid node. */
TAVISK_API int32_t qd_book_result_grid(const qd_book_result* result, int32_t page,
                                       const float** data, int32_t* width, int32_t* height,
                                       uint64_t* stride);
/* index -1: the spine; otherwise a page. capacity counts points: points holds 2 x capacity
 * floats. Copies the (x, y) pairs only when capacity holds them all; returns the number of
 * points either way. */
TAVISK_API int64_t qd_book_result_outline(const qd_book_result* result, int32_t index,
                                          float* points, uint64_t capacity);
TAVISK_API int32_t qd_book_result_page_content_risk(const qd_book_result* result, int32_t page);
TAVISK_API double qd_book_result_page_invalid_fraction(const qd_book_result* result, int32_t page);
TAVISK_API int32_t qd_book_result_page_used_model(const qd_book_result* result, int32_t page);

/* coverage and enhancement may be null. */
TAVISK_API int32_t qd_book_binarize(const qd_book_gray_image* page,
                                    const qd_book_gray_image* coverage,
                                    const qd_book_enhancement* enhancement, qd_book_binary** binary,
                                    char* error, size_t error_size);
TAVISK_API int32_t qd_book_binary_image(const qd_book_binary* binary, qd_book_gray_image* image);
TAVISK_API void qd_book_binary_destroy(qd_book_binary* binary);

TAVISK_END_DECLS

#endif
