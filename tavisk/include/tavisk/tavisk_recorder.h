/* Recording video (with optional sound) into a container file. */
#ifndef TAVISK_RECORDER_H
#define TAVISK_RECORDER_H

#include <stdint.h>

#include "tavisk/tavisk_audio.h"
#include "tavisk/tavisk_device.h"
#include "tavisk/tavisk_export.h"
#include "tavisk/tavisk_image.h"

TAVISK_BEGIN_DECLS

/* 1, 2, 3 ... in creation order, never reused within the process; 0 means no recorder. */
typedef uint64_t tavisk_recorder_handle;

typedef struct tavisk_recorder_video_config {
  int32_t codec;       /* 0 H.264, 1 HEVC; other values H.264 */
  int32_t width;       /* > 0 */
  int32_t height;      /* > 0 */
  int32_t frame_rate;  /* > 0; also the video time base 1/frame_rate */
  int32_t bitrate;     /* kbit/s */
  int32_t reserved1;   /* not read */
  int32_t reserved2;   /* not read */
  int32_t profile;     /* H.264: 0 Baseline, 1 Main, other High */
  int32_t gop_seconds; /* key-frame interval; below 1 counts as 2 */
  int32_t reserved3;   /* not read */
  int32_t hw_accel;    /* 0 software, 1 automatic, 2..7 one accelerator */
} tavisk_recorder_video_config;

typedef struct tavisk_recorder_audio_config {
  int32_t codec;           /* 0 AAC, 1 MP3, 2 Opus; other values AAC (3 is refused) */
  int32_t sample_rate;     /* > 0 */
  int32_t channels;        /* 1 or 2 */
  int32_t bitrate;         /* kbit/s, > 0 */
  int32_t bits_per_sample; /* 16 */
} tavisk_recorder_audio_config;

typedef struct tavisk_recorder_config {
  const char* output_path; /* UTF-8; required */
  int32_t container;       /* 0 MP4, 1 MOV, 2 Matroska, 3 AVI, 4 FLV; other values MP4 */
  int32_t reserved;
  tavisk_recorder_video_config video;
  int32_t audio_enabled;
  tavisk_recorder_audio_config audio;
  /* Null: sound (when enabled) comes through tavisk_recorder_push_audio_data. */
  tavisk_audio_device* audio_device;
  const int32_t* fallback_resolutions; /* width, height pairs; may be null */
  int32_t fallback_resolution_count;
} tavisk_recorder_config;

typedef struct tavisk_recorder_stats {
  int64_t duration_ms; /* without paused time; 0 when idle */
  int64_t file_size;
  int32_t frames_written;
  int32_t frames_dropped;
  double fps;
  double bitrate_kbps;
  int32_t state;
  int32_t last_error;
} tavisk_recorder_stats;

typedef enum tavisk_recorder_state {
  TAVISK_RECORDER_IDLE = 0,
  TAVISK_RECORDER_RECORDING = 1,
  TAVISK_RECORDER_PAUSED = 2,
  TAVISK_RECORDER_STOPPING = 3
} tavisk_recorder_state;

typedef enum tavisk_recorder_event {
  TAVISK_RECORDER_EVENT_STARTED = 0,
  TAVISK_RECORDER_EVENT_STOPPED = 1,
  TAVISK_RECORDER_EVENT_PAUSED = 2,
  TAVISK_RECORDER_EVENT_RESUMED = 3,
  TAVISK_RECORDER_EVENT_ERROR = 4
} tavisk_recorder_event;

/* Runs on the recorder's event thread or on the thread that raised the event; `stats` is valid
 * only during the call. */
typedef void (*tavisk_recorder_callback)(int32_t event, const tavisk_recorder_stats* stats,
                                         void* user_data);

/* Status codes: 0 success, -1 bad argument, -200 unknown handle, -201 not idle, -202 wrong
 * state, -203 invalid audio settings, -204 video encoder, -205 muxer, -206 file or header,
 * -207 packet or trailer, -208 encoding, -211 sound, -212 threads or memory. */

TAVISK_API tavisk_recorder_handle tavisk_recorder_create(const tavisk_recorder_config* config);
TAVISK_API void tavisk_recorder_destroy(tavisk_recorder_handle handle);
TAVISK_API int32_t tavisk_recorder_start(tavisk_recorder_handle handle);
TAVISK_API int32_t tavisk_recorder_stop(tavisk_recorder_handle handle);
TAVISK_API int32_t tavisk_recorder_pause(tavisk_recorder_handle handle);
TAVISK_API int32_t tavisk_recorder_resume(tavisk_recorder_handle handle);
/* timestamp_ms 0: the recorder's clock. */
TAVISK_API int32_t tavisk_recorder_push_video_frame(tavisk_recorder_handle handle,
                                                    const tavisk_image* image,
                                                    int64_t timestamp_ms);
TAVISK_API int32_t tavisk_recorder_push_audio_data(tavisk_recorder_handle handle,
                                                   const uint8_t* data, int32_t size,
                                                   int64_t timestamp_ms);
TAVISK_API void tavisk_recorder_set_callback(tavisk_recorder_handle handle,
                                             tavisk_recorder_callback callback, void* user_data);
TAVISK_API int32_t tavisk_recorder_get_state(tavisk_recorder_handle handle);
TAVISK_API int64_t tavisk_recorder_get_duration(tavisk_recorder_handle handle);
TAVISK_API int32_t tavisk_recorder_get_stats(tavisk_recorder_handle handle,
                                             tavisk_recorder_stats* stats);
TAVISK_API int32_t tavisk_recorder_get_video_size(tavisk_recorder_handle handle, int32_t* width,
                                                  int32_t* height);
TAVISK_API int32_t tavisk_test_recorder_emit_event(tavisk_recorder_handle handle, int32_t event);
TAVISK_API tavisk_recorder_handle tavisk_start_recording(tavisk_device_internal* device,
                                                         const char* output_path,
                                                         tavisk_audio_device* audio_device);
TAVISK_API tavisk_recorder_handle tavisk_start_recording_ex(
    tavisk_device_internal* device, const char* output_path,
    const tavisk_recorder_video_config* video, tavisk_audio_device* audio_device);

TAVISK_END_DECLS

#endif
