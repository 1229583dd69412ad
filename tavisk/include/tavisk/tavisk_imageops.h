/* Image operations: geometry, crop edge repair, frame change and document detection.
 * Every operation returns a new image (or record) owned by the caller, or null on failure;
 * the input image is never changed. An RGB input gives an RGB result. */
#ifndef TAVISK_IMAGEOPS_H
#define TAVISK_IMAGEOPS_H

#include <stdint.h>

#include "tavisk/tavisk_export.h"
#include "tavisk/tavisk_image.h"

TAVISK_BEGIN_DECLS

typedef struct tavisk_point {
  float x;
  float y;
} tavisk_point;

/* Corners in source pixels, in the order top-left, top-right, bottom-right, bottom-left. */
typedef struct tavisk_quad {
  tavisk_point points[4];
} tavisk_quad;

/* Geometry. 1-bit images are refused except by the two merges (both must then be 1-bit). */
TAVISK_API tavisk_image* tavisk_crop_rect(const tavisk_image* image, int32_t x, int32_t y,
                                          int32_t width, int32_t height);
/* An output width or height below 1 sizes the result from the quad's longer edges. */
TAVISK_API tavisk_image* tavisk_crop_perspective(const tavisk_image* image, const tavisk_quad* quad,
                                                 int32_t width, int32_t height);
/* Positive angles turn counterclockwise; quarter turns are lossless. */
TAVISK_API tavisk_image* tavisk_rotate_image(const tavisk_image* image, double angle);
TAVISK_API tavisk_image* tavisk_zoom_image(const tavisk_image* image, float scale);
TAVISK_API tavisk_image* tavisk_merge_horizontal(const tavisk_image* first,
                                                 const tavisk_image* second);
TAVISK_API tavisk_image* tavisk_merge_vertical(const tavisk_image* first,
                                               const tavisk_image* second);

/* Paints thin dark bands along a cropped page's edges in the paper colour; null when the border
 * is too wide to paint safely (the caller keeps its image). */
TAVISK_API tavisk_image* tavisk_edge_repair(const tavisk_image* image);
/* Trims dark rows and columns from the outside; null when there is nothing to trim. */
TAVISK_API tavisk_image* tavisk_edge_restore(const tavisk_image* image);

typedef struct tavisk_frame_change_config {
  float similarity_threshold; /* changed only below this similarity (0.95) */
  int32_t min_changed_pixels; /* changed only from this many changed pixels (1000) */
  float pixel_threshold;      /* a pixel changed when its grey difference exceeds this (10) */
} tavisk_frame_change_config;

typedef struct tavisk_frame_change_result {
  int32_t changed;
  float similarity; /* 1 - changed pixels / pixels */
  int32_t changed_pixels;
  float mean_difference;
} tavisk_frame_change_result;

TAVISK_API tavisk_frame_change_config tavisk_create_default_frame_change_config(void);
/* Null for unusable images, images of different size or channel count, or null settings. */
TAVISK_API tavisk_frame_change_result* tavisk_detect_frame_change(
    const tavisk_image* previous, const tavisk_image* current,
    const tavisk_frame_change_config* config);
TAVISK_API void tavisk_free_frame_change_result(tavisk_frame_change_result* result);

typedef struct tavisk_rect_detect_config {
  int32_t canny_limit;     /* upper limit of the lower edge threshold (35) */
  int32_t close_kernel;    /* side of the closing square of the edge map (3) */
  float min_area_ratio;    /* smallest quad as a fraction of the image area (0.01) */
  float max_corner_cosine; /* largest |cos| of a corner angle (0.3) */
  int32_t max_results;     /* 1 = single document; at most 64 (1) */
  int32_t refine_edges;    /* non-zero: move corners onto the paper edges (0) */
  int32_t color_r;         /* outline colour and thickness, read only by drawing (0, 255, 0, 3) */
  int32_t color_g;
  int32_t color_b;
  int32_t thickness;
} tavisk_rect_detect_config;

typedef struct tavisk_detected_quad {
  float angle; /* direction of the edge from corner 0 to corner 3, in degrees */
  tavisk_point corners[4];
  int32_t point_count;
} tavisk_detected_quad;

typedef struct tavisk_detection_result {
  tavisk_detected_quad* quads; /* null when count is 0 */
  int32_t count;
} tavisk_detection_result;

TAVISK_API tavisk_rect_detect_config tavisk_create_default_rect_detect_config(void);
/* A run that finds nothing gives a result with count 0; null means unusable input or failure. */
TAVISK_API tavisk_detection_result* tavisk_detect_rects(const tavisk_image* image,
                                                        const tavisk_rect_detect_config* config);
TAVISK_API void tavisk_free_detection_result(tavisk_detection_result* result);
/* A copy of the image with each quad's outline drawn in the settings' colour and thickness. */
TAVISK_API tavisk_image* tavisk_draw_rects(const tavisk_image* image,
                                           const tavisk_detection_result* result,
                                           const tavisk_rect_detect_config* config);

TAVISK_END_DECLS

#endif
