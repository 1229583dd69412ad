/* A plain C11 client of the device functions: list, open, preview, capture, rotate, flip, close. */
#define _POSIX_C_SOURCE 199309L
#include <stdatomic.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include "tavisk/tavisk.h"

static int failures = 0;
/* A failed condition is printed with its source text and counted, and the run goes on, so one run
   reports further failures too. main turns the count into the exit status at the end. */
#define CHECK(cond)                                              \
  do {                                                           \
    if (!(cond)) {                                               \
      fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #cond); \
      ++failures;                                                \
    }                                                            \
  } while (0)

/* main polls these fields while the preview is still delivering frames, so the callback and main
   touch them at the same time and they have to be atomic. */
typedef struct frame_state {
  atomic_int frames;
  atomic_int width;
  atomic_int height;
} frame_state;

static void on_frame(const tavisk_image_view* view, void* user) {
  frame_state* state = (frame_state*)user;
  atomic_store(&state->width, view->width);
  atomic_store(&state->height, view->height);
  /* The count goes up last: once main has seen three frames, a width and a height have already
     been stored. */
  atomic_fetch_add(&state->frames, 1);
}

static int added = 0;
static void on_device(int event, tavisk_device_internal* device, void* user) {
  (void)device;
  (void)user;
  if (event == TAVISK_DEVICE_ADDED) ++added;
}

static void pause_ms(long ms) {
  /* Splits the time because the nanosecond part must stay below one second: 1500 ms gives 1 s and
     500000000 ns. */
  struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&pause, NULL);
}

int main(void) {
  CHECK(tavisk_initialize() == 0);
  CHECK(tavisk_get_device_count() == 1);
  tavisk_device_internal* device = tavisk_get_device(0);
  CHECK(device != NULL);
  /* The calls below need a device, so the program stops here instead of counting on. */
  if (device == NULL) return 1;
  CHECK(strcmp(tavisk_device_get_name(device), "Fake Document Camera") == 0);
  CHECK(tavisk_device_get_transport(device) == TAVISK_TRANSPORT_USB);
  CHECK(tavisk_device_get_resolution_count(device) == 2);
  int width = 0, height = 0;
  CHECK(tavisk_device_get_resolution(device, 0, &width, &height) == 0);
  CHECK(width == 640 && height == 480);
  tavisk_probe_device_info info[2];
  CHECK(tavisk_diagnose_devices(info, 2) == 1);
  CHECK(info[0].flags == 0x7);

  tavisk_register_device_listener(on_device, NULL);
  /* The device that is already present is announced during registration: the count is read at
     once, with no wait. */
  CHECK(added == 1);

  /* Closing a device that is not open gives -6, here before the first open and again after the
     close near the end. */
  CHECK(tavisk_close_device(device) == -6);
  CHECK(tavisk_open_device(device) == 0);
  /* An open device has no frame to hand out until a preview runs. */
  CHECK(tavisk_capture_frame(device) == NULL);
  CHECK(tavisk_set_rotation(device, 90) == 0);
  /* The refused angle must leave the 90 degrees in force; the 480x640 frames below depend on it. */
  CHECK(tavisk_set_rotation(device, 45) == -101);
  CHECK(tavisk_set_flip(device, 1) == 0);
  int value = -1;
  CHECK(tavisk_get_flip(device, &value) == 0 && value == 1);
  CHECK(tavisk_get_rotation(device, NULL) == -1);

  frame_state state;
  atomic_init(&state.frames, 0);
  atomic_init(&state.width, 0);
  atomic_init(&state.height, 0);
  CHECK(tavisk_start_preview(device, 640, 480, on_frame, &state) == 0);
  /* Waits about 3 seconds at most (300 pauses of 10 ms) and ends early at the third frame. */
  for (int i = 0; i < 300 && atomic_load(&state.frames) < 3; ++i) pause_ms(10);
  CHECK(atomic_load(&state.frames) >= 3);
  CHECK(atomic_load(&state.width) == 480 &&
        atomic_load(&state.height) == 640); /* rotated a quarter turn */
  tavisk_image* frame = tavisk_capture_frame(device);
  CHECK(frame != NULL);
  tavisk_image_view view;
  memset(&view, 0, sizeof view);
  CHECK(tavisk_image_acquire_view(frame, &view) == 0);
  CHECK(view.width == 480 && view.height == 640 && view.format == TAVISK_IMAGE_BGRA);
  tavisk_image_release_view(&view);
  tavisk_image_release(frame);
  /* The callback writes into `state` on main's stack, so the preview has to end before main
     returns. */
  CHECK(tavisk_stop_preview(device) == 0);
  CHECK(tavisk_close_device(device) == 0);
  CHECK(tavisk_close_device(device) == -6);

  tavisk_unregister_device_listener();
  tavisk_close_all_devices();
  CHECK(tavisk_uninitialize() == 0);
  CHECK(tavisk_get_device_count() == 0);
  return failures == 0 ? 0 : 1;
}
