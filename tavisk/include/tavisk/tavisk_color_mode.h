/* Colour modes of captured documents: clean grey, black and white, and black and white with
 * coloured stamps kept in colour. */
#ifndef TAVISK_COLOR_MODE_H
#define TAVISK_COLOR_MODE_H

#include "tavisk/tavisk_export.h"
#include "tavisk/tavisk_image.h"

TAVISK_BEGIN_DECLS

typedef enum tavisk_color_mode {
  TAVISK_COLOR_MODE_UNCHANGED = 0,         /* a deep copy, same format */
  TAVISK_COLOR_MODE_CLEAN_GRAY = 1,        /* GRAY8; printed pictures keep their grey */
  TAVISK_COLOR_MODE_BLACK_WHITE = 2,       /* GRAY8 of 0 and 255 */
  TAVISK_COLOR_MODE_BLACK_WHITE_STAMPS = 3 /* BGR: black and white, stamps in colour */
} tavisk_color_mode;

/* The whole image is one page; the input is never changed. On success (0) *out is a new image
 * to release with tavisk_image_release. -1: out null, *out not null, invalid image or mode above
 * 3; -400: no memory; -401: a 1-bit image in modes 1 to 3; -402: the stamp and picture detector
 * model is unavailable (mode 1 on images of at least 32 x 32, and mode 3); -403: any other
 * failure; -404: stopped by the calling thread's book run control (cancel or time limit). */
TAVISK_API int tavisk_apply_color_mode(const tavisk_image* image, tavisk_color_mode mode,
                                       tavisk_image** out);

TAVISK_END_DECLS

#endif
