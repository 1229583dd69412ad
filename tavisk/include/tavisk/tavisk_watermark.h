/* Text and picture watermarks stamped on a copy of an image. */
#ifndef TAVISK_WATERMARK_H
#define TAVISK_WATERMARK_H

#include <stdint.h>

#include "tavisk/tavisk_export.h"
#include "tavisk/tavisk_image.h"

TAVISK_BEGIN_DECLS

typedef struct tavisk_watermark_color {
  uint8_t r;
  uint8_t g;
  uint8_t b;
  uint8_t a; /* not used */
} tavisk_watermark_color;

/* Made by tavisk_create_default_watermark_config; the texts are borrowed during the call. */
typedef struct tavisk_watermark_config {
  int32_t kind;         /* 1 picture, any other value text */
  const char* text;     /* UTF-8 */
  const char* fontPath; /* TrueType file or collection; null: tavisk_get_default_font_path() */
  double fontSize;      /* text height in pixels on a 1920-pixel-wide image; <= 0 means 24 */
  tavisk_watermark_color color;
  int32_t semiTransparent; /* 1: opacity 0.5 */
  int32_t position;        /* 0 tiled; 1..9 top-left .. bottom-right; others like 1 */
  int32_t style;           /* text: 0 horizontal, 1 vertical, 2 slanted */
  int32_t margin;          /* pixels from the image edges */
  const char* imagePath;   /* picture file of kind 1 */
  double imageScale;       /* picture width as a fraction of the image width; <= 0 means 0.15 */
} tavisk_watermark_config;

TAVISK_API tavisk_watermark_config tavisk_create_default_watermark_config(const char* text);
/* A new image (release it) with the watermark, or null. The input is not changed. */
TAVISK_API tavisk_image* tavisk_watermark_image(const tavisk_image* image,
                                                const tavisk_watermark_config* config);
/* The system's default font able to show Chinese text (empty when there is none). */
TAVISK_API const char* tavisk_get_default_font_path(void);
/* 1 and the font file in `out` when an installed font's name contains `name` (any case). */
TAVISK_API int tavisk_resolve_font_path(const char* name, char* out, int outSize);

TAVISK_END_DECLS

#endif
