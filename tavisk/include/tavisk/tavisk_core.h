/* Life cycle, version, data directory, log output and hardware-encoder queries. */
#ifndef TAVISK_CORE_H
#define TAVISK_CORE_H

#include <stdint.h>

#include "tavisk/tavisk_export.h"

TAVISK_BEGIN_DECLS

typedef enum tavisk_log_level {
  TAVISK_LOG_DEBUG = 1,
  TAVISK_LOG_INFO = 2,
  TAVISK_LOG_WARN = 3,
  TAVISK_LOG_ERROR = 4,
  TAVISK_LOG_FATAL = 5 /* never emitted by the SDK */
} tavisk_log_level;

/* `message` holds at most 1023 characters and is valid only during the call. The callback
 * runs synchronously on whichever SDK thread logs, so it must be thread-safe and quick. */
typedef void (*tavisk_log_callback)(tavisk_log_level level, const char* module,
                                    const char* message, void* user_data);

typedef struct tavisk_hw_accel_caps {
  int32_t h264_available;
  int32_t hevc_available;
  int32_t accel_type; /* 3 NVENC, 4 QSV, 5 AMF, 7 Media Foundation; 0 none */
  int32_t max_width;
  int32_t max_height;
  char name[256];
} tavisk_hw_accel_caps;

TAVISK_API int tavisk_initialize(void);
TAVISK_API int tavisk_uninitialize(void);
/* 0, -1 (null buffer) or -2 (buffer too small; the buffer is left untouched). */
TAVISK_API int tavisk_get_version(char* buffer, int buffer_size);
/* UTF-8 folder searched first for the profile and models; null or "" restores the defaults.
 * 0; -1 when the path is not an existing folder or not shorter than PATH_MAX (4096) bytes,
 * and the folder in use stays. */
TAVISK_API int tavisk_set_data_directory(const char* path);
/* A null callback switches log output off. */
TAVISK_API void tavisk_set_log_callback(tavisk_log_callback callback, void* user_data);
TAVISK_API int tavisk_get_hw_accel_caps(tavisk_hw_accel_caps* caps);
/* 1 when encoders of the kind (0 software, 1..8 hardware families) work here; 0 otherwise and
 * for any other kind. */
TAVISK_API int tavisk_is_hw_accel_available(int kind);

TAVISK_END_DECLS

#endif
