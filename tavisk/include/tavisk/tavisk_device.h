/* Devices: the device list and its listener, opened cameras with preview, capture, rotation,
 * flip, camera properties, and the diagnostics of the video devices seen. */
#ifndef TAVISK_DEVICE_H
#define TAVISK_DEVICE_H

#include <stdint.h>

#include "tavisk/tavisk_export.h"
#include "tavisk/tavisk_image.h"

TAVISK_BEGIN_DECLS

/* Opaque device handle, owned by the SDK. A handle stays valid while its device is listed and
 * during the removal event that reports it; afterwards the functions answer with failure. */
typedef struct tavisk_device_internal tavisk_device_internal;

typedef enum tavisk_transport {
  TAVISK_TRANSPORT_USB = 1,
  TAVISK_TRANSPORT_WIFI = 2
} tavisk_transport;

/* Device events passed to the listener. */
#define TAVISK_DEVICE_ADDED 1
#define TAVISK_DEVICE_REMOVED 2

/* Called on an SDK thread (or, for the replayed arrivals, on the registering thread). It must
 * return promptly: every refresh and listener change waits for it. */
typedef void (*tavisk_device_listener)(int event, tavisk_device_internal* device, void* user_data);

/* One video capture device seen by the last enumeration, supported or not.
 * flags: 0x1 on USB, 0x2 vendor and product id read, 0x4 supported, 0x8 id text cut. */
typedef struct tavisk_probe_device_info {
  int32_t transport;
  uint32_t flags;
  uint16_t vid;
  uint16_t pid;
  int32_t bus;
  char id[512];
  char name[256];
  uint8_t reserved[32];
} tavisk_probe_device_info;

/* A delivered frame: BGRA, stride = width * 4, valid only during the call, holding no
 * reference. Runs on the camera's frame thread; it must not stop or close its own device. */
typedef void (*tavisk_frame_callback)(const tavisk_image_view* view, void* user_data);

typedef enum tavisk_property_id {
  TAVISK_PROP_BRIGHTNESS = 1,
  TAVISK_PROP_CONTRAST = 2,
  TAVISK_PROP_SATURATION = 3,
  TAVISK_PROP_SHARPNESS = 4,
  TAVISK_PROP_HUE = 5,
  TAVISK_PROP_GAMMA = 6,
  TAVISK_PROP_GAIN = 7,
  TAVISK_PROP_EXPOSURE_MODE = 10, /* 1 manual, 0 automatic */
  TAVISK_PROP_EXPOSURE = 11,
  TAVISK_PROP_FOCUS_MODE = 20,
  TAVISK_PROP_FOCUS = 21,
  TAVISK_PROP_WHITE_BALANCE_MODE = 30,
  TAVISK_PROP_WHITE_BALANCE = 31,
  TAVISK_PROP_BACKLIGHT_COMPENSATION = 40,
  TAVISK_PROP_POWERLINE_FREQUENCY = 41,
  TAVISK_PROP_ZOOM = 42,
  TAVISK_PROP_IRIS = 43,
  TAVISK_PROP_PAN = 44,
  TAVISK_PROP_TILT = 45,
  TAVISK_PROP_ROLL = 46,
  TAVISK_PROP_LED = 50,
  TAVISK_PROP_BATTERY = 51
} tavisk_property_id;

/* type: 0 range, 1 on/off, 2 choice among the range's values, 3 reported level.
 * access: 0x1 readable, 0x2 settable. */
typedef struct tavisk_property_info {
  int32_t id;
  int32_t type;
  int32_t access;
  double min;
  double max;
  double step;
  double defaultValue;
} tavisk_property_info;

/* The device list. Unlisted handles give null, -1 (resolutions) or 0 (transport, capability). */
TAVISK_API int tavisk_get_device_count(void);
TAVISK_API tavisk_device_internal* tavisk_get_device(int index);
TAVISK_API const char* tavisk_device_get_id(tavisk_device_internal* device);
TAVISK_API const char* tavisk_device_get_name(tavisk_device_internal* device);
TAVISK_API int tavisk_device_get_resolution_count(tavisk_device_internal* device);
TAVISK_API int tavisk_device_get_resolution(tavisk_device_internal* device, int index, int* width,
                                            int* height);
TAVISK_API int tavisk_device_get_transport(tavisk_device_internal* device);
/* 1 when the device's provider has any bit of `mask` (bits 0x01 to 0x10), else 0. */
TAVISK_API int tavisk_device_has_capability(tavisk_device_internal* device, int mask);

/* One listener at a time; registering replays an added event for every present device on the
 * calling thread before it returns. A null listener unregisters. */
TAVISK_API void tavisk_register_device_listener(tavisk_device_listener listener, void* user_data);
TAVISK_API void tavisk_unregister_device_listener(void);

/* Copies up to `count` records and returns how many exist; -1 bad arguments, -11 not yet
 * enumerated, -12 (or the enumerator's code) when the last enumeration failed. */
TAVISK_API int tavisk_diagnose_devices(tavisk_probe_device_info* out, int count);

/* Opened cameras: 0 on success; -1 unlisted handle, -4 camera not created, -5 open failed,
 * -6 not open, -9 preview did not start, -10 preview did not stop, -101 bad rotation. */
TAVISK_API int tavisk_open_device(tavisk_device_internal* device);
TAVISK_API int tavisk_close_device(tavisk_device_internal* device);
TAVISK_API void tavisk_close_all_devices(void);
TAVISK_API int tavisk_start_preview(tavisk_device_internal* device, int width, int height,
                                    tavisk_frame_callback callback, void* user_data);
TAVISK_API int tavisk_stop_preview(tavisk_device_internal* device);
/* A new image the caller releases, or null (not open, no frame yet). */
TAVISK_API tavisk_image* tavisk_capture_frame(tavisk_device_internal* device);
/* Clockwise degrees: 0, 90, 180 or 270. */
TAVISK_API int tavisk_set_rotation(tavisk_device_internal* device, int degrees);
TAVISK_API int tavisk_get_rotation(tavisk_device_internal* device, int* degrees);
/* 0x1 mirrors left to right, 0x2 top to bottom. */
TAVISK_API int tavisk_set_flip(tavisk_device_internal* device, int mode);
TAVISK_API int tavisk_get_flip(tavisk_device_internal* device, int* mode);

/* Camera properties: 0; -1 null pointer, -2 array too small, -6 not open, -100 unsupported,
 * -101 default out of range, -103 read failed, -104 write failed. `count` is the array's
 * capacity in and the number of described properties out; a null array only counts. */
TAVISK_API int tavisk_list_properties(tavisk_device_internal* device, tavisk_property_info* array,
                                      int* count);
TAVISK_API int tavisk_get_property_info(tavisk_device_internal* device, int id,
                                        tavisk_property_info* out);
TAVISK_API int tavisk_get_property(tavisk_device_internal* device, int id, double* value);
TAVISK_API int tavisk_set_property(tavisk_device_internal* device, int id, double value);
TAVISK_API int tavisk_reset_properties(tavisk_device_internal* device);

/* Wi-Fi cameras. A search fills the found list; a camera becomes a device only when added.
 * The callback runs on the search thread with texts valid during the call. Codes: 0; -1 bad
 * argument (or, for the search, no library); -7 not reachable; -100 library or function
 * missing; -104 the camera refused. */
typedef void (*tavisk_wifi_search_callback)(const char* ip, const char* ssid, void* user_data);

/* `targets`: addresses separated by ';', null or empty for the broadcast address. */
TAVISK_API int tavisk_wifi_search_start(const char* targets);
TAVISK_API int tavisk_wifi_search_stop(void);
TAVISK_API int tavisk_wifi_is_searching(void);
/* Once this returns, no call with the earlier callback starts or is still running. */
TAVISK_API void tavisk_wifi_set_search_callback(tavisk_wifi_search_callback callback,
                                                void* user_data);
TAVISK_API int tavisk_wifi_get_found_count(void);
TAVISK_API int tavisk_wifi_get_found_device(int index, char* ip, int ip_size, char* ssid,
                                            int ssid_size);
TAVISK_API int tavisk_wifi_add_device(const char* ip);
TAVISK_API int tavisk_wifi_refresh_resolutions(const char* ip);
/* Station (router) settings; the password goes to the camera and is neither kept nor logged.
 * `static_ip` may be null or empty. */
TAVISK_API int tavisk_wifi_set_sta_params(const char* ip, const char* ssid, const char* password,
                                          const char* static_ip);
TAVISK_API int tavisk_wifi_clear_sta_params(const char* ip);

TAVISK_END_DECLS

#endif
