/* Reference-counted images and the views through which their pixels are read or handed in. */
#ifndef TAVISK_IMAGE_H
#define TAVISK_IMAGE_H

#include <stddef.h>
#include <stdint.h>

#include "tavisk/tavisk_export.h"

TAVISK_BEGIN_DECLS

typedef enum tavisk_image_format {
  TAVISK_IMAGE_BGRA = 1,
  TAVISK_IMAGE_BGR = 2,
  TAVISK_IMAGE_RGB = 3, /* turned to BGR for processing, given back as RGB */
  TAVISK_IMAGE_GRAY8 = 4,
  TAVISK_IMAGE_BITONAL = 5 /* 1 bit per pixel, MSB leftmost, set bit = white */
} tavisk_image_format;

/* Opaque: owned by the SDK, shared with tavisk_image_retain / tavisk_image_release. */
typedef struct tavisk_image tavisk_image;

/* A window on pixels. Filled by tavisk_image_acquire_view it holds one reference to `image`
 * until tavisk_image_release_view; filled by the caller it lends the caller's own pixels.
 * A zero-filled view is empty. */
typedef struct tavisk_image_view {
  const uint8_t* data;
  size_t size;
  size_t stride;
  int32_t width;
  int32_t height;
  int32_t format;
  tavisk_image* image;
} tavisk_image_view;

TAVISK_API tavisk_image* tavisk_image_retain(tavisk_image* image);
TAVISK_API void tavisk_image_release(tavisk_image* image);
/* 0, or -1 when a pointer is null or the view still holds a reference. */
TAVISK_API int tavisk_image_acquire_view(tavisk_image* image, tavisk_image_view* view);
TAVISK_API void tavisk_image_release_view(tavisk_image_view* view);
/* Copies the view's pixels into a new image: 0, -1 (bad view or out slot), -400 (no memory). */
TAVISK_API int tavisk_image_create_copy(const tavisk_image_view* view, tavisk_image** out_image);

TAVISK_END_DECLS

#endif
