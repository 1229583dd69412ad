/* A plain C11 client: the public header alone, linked with libtavisk.so. */
#include <stdio.h>
#include <string.h>

#include "tavisk/tavisk.h"

/* The book records' widths are part of the interface. */
_Static_assert(sizeof(qd_book_image) == 40, "qd_book_image is 40 bytes");
_Static_assert(sizeof(qd_book_gray_image) == 32, "qd_book_gray_image is 32 bytes");

static int failures = 0;
#define CHECK(cond)                                          \
  do {                                                       \
    if (!(cond)) {                                           \
      fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #cond); \
      ++failures;                                            \
    }                                                        \
  } while (0)

static int logged = 0;
/* Counts through the user pointer, which main points at `logged`. */
static void on_log(tavisk_log_level level, const char* module, const char* message, void* user) {
  (void)level;
  (void)message;
  /* Only the life-cycle lines: the profile and device steps log under their own tags. */
  if (strcmp(module, "core") == 0) ++*(int*)user;
}

int main(void) {
  char version[128];
  CHECK(tavisk_get_version(version, (int)sizeof version) == 0);
  CHECK(strcmp(version, "TAVISK Version: 2.0.0, Platform: Linux, Architecture: x64") == 0);
  /* Five bytes cannot hold the version text, which gives -2; a null buffer gives -1 whatever size
     is passed with it. */
  CHECK(tavisk_get_version(version, 5) == -2);
  CHECK(tavisk_get_version(NULL, 100) == -1);

  tavisk_set_log_callback(on_log, &logged);
  CHECK(tavisk_initialize() == 0);
  CHECK(tavisk_set_data_directory("/tmp//") == 0);
  /* A directory that does not exist is refused, while the trailing slashes of the path before it
     are accepted. */
  CHECK(tavisk_set_data_directory("/nonexistent/tv_data") == -1);
  CHECK(tavisk_uninitialize() == 0);
  /* Four "core" lines are expected for the whole span from initialize to uninitialize, the two
     directory calls included. The callback is removed only after this check. */
  CHECK(logged == 4);
  tavisk_set_log_callback(NULL, NULL);

  tavisk_hw_accel_caps caps;
  CHECK(tavisk_get_hw_accel_caps(&caps) == 0);
  CHECK(tavisk_is_hw_accel_available(0) == 1);
  CHECK(tavisk_is_hw_accel_available(2) == 0);

  unsigned char pixels[2 * 3 * 4];
  memset(pixels, 7, sizeof pixels);
  /* Describes the caller's own memory: 2 pixels of 4 bytes make a stride of 8, and 3 rows make 24
     bytes. The last field is null because no image stands behind these pixels. */
  tavisk_image_view in = {pixels, sizeof pixels, 8, 2, 3, TAVISK_IMAGE_BGRA, NULL};
  tavisk_image* image = NULL;
  CHECK(tavisk_image_create_copy(&in, &image) == 0);
  tavisk_image_view view;
  memset(&view, 0, sizeof view);
  CHECK(tavisk_image_acquire_view(image, &view) == 0);
  CHECK(view.width == 2 && view.height == 3 && view.stride == 8 && view.size == 24);
  CHECK(view.format == TAVISK_IMAGE_BGRA && view.image == image);
  /* A view that is still held cannot be filled again. Releasing it clears its image and data
     pointers. */
  CHECK(tavisk_image_acquire_view(image, &view) == -1);
  tavisk_image_release_view(&view);
  CHECK(view.image == NULL && view.data == NULL);
  /* Retaining returns the same pointer and adds a reference, which is why the image is released
     twice further down. */
  CHECK(tavisk_image_retain(image) == image);

  tavisk_image* rotated = tavisk_rotate_image(image, 90.0);
  CHECK(rotated != NULL);
  tavisk_image_release(rotated);
  tavisk_frame_change_config change = tavisk_create_default_frame_change_config();
  /* Comparing an image with itself must give a result object that reports no change, not a null
     pointer. */
  tavisk_frame_change_result* same = tavisk_detect_frame_change(image, image, &change);
  CHECK(same != NULL && same->changed == 0);
  tavisk_free_frame_change_result(same);
  tavisk_rect_detect_config detect = tavisk_create_default_rect_detect_config();
  tavisk_detection_result* found = tavisk_detect_rects(image, &detect);
  /* Asks for a result object, whatever the number of rectangles found in this tiny even-coloured
     image. */
  CHECK(found != NULL);
  tavisk_free_detection_result(found);

  tavisk_image_release(image);
  tavisk_image_release(image);

  char book_error[32];
  /* Zero threads lies outside 1..64. The message has 21 characters and a terminator, so it fits
     the 32 bytes uncut. */
  CHECK(qd_book_create(NULL, 0, book_error, sizeof book_error) == NULL);
  CHECK(strcmp(book_error, "threads must be 1..64") == 0);
  CHECK(strcmp(qd_book_result_message(NULL), "Invalid result") == 0);

  return failures == 0 ? 0 : 1;
}
